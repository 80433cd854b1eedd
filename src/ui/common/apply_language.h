#pragma once
// Window localisation. Every caption's text number lives on its widget or action as the
// dynamic property "textId" (tool tips: "toolTipId"); ApplyLanguage walks a window and sets
// each caption from the current language file, so a window can be localised again at any
// time, in either language.
#include <QString>

#include "i18n/language.h"

class QObject;
class QWidget;

inline constexpr const char* kTextIdProperty = "textId";
inline constexpr const char* kToolTipIdProperty = "toolTipId";

// Puts the text number n (section "OTHER") on a widget, action, menu or tab page.
void TextId(QObject* o, int n);
// Puts the tool-tip text number n on a widget or action.
void ToolTipId(QObject* o, int n);

// A menu caption as a tool tip: "&New" -> "New", "新建(&N)" -> "新建", "R&&D" -> "R&D".
QString WithoutAccelerator(QString text);

// LangText(n) as a QString (the language files are UTF-8).
QString LangQ(const tr716::LanguageState& lang, int n);
QString LangQ(const tr716::LanguageState& lang, const char* section, const char* key);

// Localises a window: its title from its own textId; its font from keys 20 (name) and 21
// (size; an empty or non-numeric size keeps the size); then every label, button, check box,
// radio button, group box, tab, menu and action by textId, and every tool tip by toolTipId.
// A menu item without a textId whose text is a number takes that number as its textId first,
// so a window localised twice keeps its numbers. Objects without numbers are left alone.
void ApplyLanguage(QWidget* window, const tr716::LanguageState& lang);

// The dialog's buttons named "CommandOK" and "CommandCancel" take texts 101 and 102.
void SetOkCancelCaptions(QWidget* dialog, const tr716::LanguageState& lang);
// The dialog's buttons named "CommandClose" and "CommandHelp" take the built-in
// "&Close"/"&Help" pair of the language.
void SetCloseHelpCaptions(QWidget* dialog, int languageIndex);

namespace tr716 {
using ::ApplyLanguage;
using ::LangQ;
using ::SetCloseHelpCaptions;
using ::SetOkCancelCaptions;
using ::TextId;
using ::ToolTipId;
}  // namespace tr716
