#pragma once
// Window localisation. Every caption's text number lives on its widget or action as the
// dynamic property "textId" (tool tips: "toolTipId"); ApplyLanguage walks a window and sets
// each caption from the current language file, so a window can be localised again at any
// time, in either language.
#include <QString>
#include <string>

#include "i18n/language.h"
#include "i18n/texts.h"

class QAction;
class QObject;
class QWidget;

namespace tr716 {

inline constexpr const char* kTextIdProperty = "textId";
inline constexpr const char* kToolTipIdProperty = "toolTipId";

// Puts the text number n (section "OTHER") on a widget, action, menu or tab page.
void TextId(QObject* o, int n);
// Puts the tool-tip text number n on a widget or action.
void ToolTipId(QObject* o, int n);
// The same for a text of the catalogue (section "OTHER").
void TextId(QObject* o, const CatalogText& text);
void ToolTipId(QObject* o, const CatalogText& text);

// A tool-bar button that stands for a menu item: the item holds the shortcut (two actions with
// one shortcut would make it ambiguous), the button's tip names it: "New (Ctrl+N)".
void SetButtonCommand(QAction* button, QAction* item);
// The menu item a tool-bar button stands for; null for any other action.
QAction* ButtonCommand(const QAction* button);

// A menu caption as a tool tip: "&New" -> "New", "新建(&N)" -> "新建", "R&&D" -> "R&D".
QString WithoutAccelerator(QString text);

// A menu caption as a window title: "&About..." -> "About", "关于(&A)..." -> "关于".
QString CaptionAsTitle(QString caption);

// The name a screen reader gives an input whose caption is shared with another input or says
// nothing of its own: "<caption> – <part>", a row and a column caption ("PTT-ID Begin (BOT) –
// Standard") or a shared label and what this box is ("Offset – direction"). Access-key marks
// and a closing colon are left out.
QString PartName(const QString& caption, const QString& part);
// One box of a text edited a character a box, by its place (from 1): "Name – character 3".
QString CharacterBoxName(const LanguageState& lang, const QString& caption, int place);

// LangText(n) as a QString (the language files are UTF-8).
QString LangQ(const LanguageState& lang, int n);
QString LangQ(const LanguageState& lang, const char* section, const char* key);
// A text of the catalogue as a QString, its English where the language file lacks it.
QString LangQ(const LanguageState& lang, const CatalogText& text);

// Localises a window: its title from its own textId; its font from keys 20 (name) and 21
// (size; an empty or non-numeric size keeps the size); then every label, button, check box,
// radio button, group box, tab, menu and action by textId, and every tool tip by toolTipId.
// A menu item without a textId whose text is a number takes that number as its textId first,
// so a window localised twice keeps its numbers. Objects without numbers are left alone.
void ApplyLanguage(QWidget* window, const LanguageState& lang);

// The dialog's buttons named "CommandOK" and "CommandCancel" take texts 101 and 102.
void SetOkCancelCaptions(QWidget* dialog, const LanguageState& lang);
// The dialog's buttons named "CommandClose" and "CommandHelp" take the built-in
// "&Close"/"&Help" pair of the language.
void SetCloseHelpCaptions(QWidget* dialog, int languageIndex);

// Qt's own texts (message-box buttons, the file dialogs) follow the language: Chinese loads
// Qt's Chinese translation into the application, English removes it again. Calling it twice
// with the same language changes nothing. False when Chinese was asked for but Qt's
// translation is not installed (Qt's texts then stay English).
bool ApplyQtTranslations(const LanguageState& lang);

// The port list shows the simulated radio under a name of the language; the port is still
// stored and opened as kSimulatedRadioPort. Other ports show as they are named.
QString PortDisplayName(const std::string& port, const LanguageState& lang);
// The inverse: a shown or typed port text as the port name to store and open (the simulated
// radio's name is recognised in the current language and as kSimulatedRadioPort).
std::string PortNameFromDisplay(const QString& text, const LanguageState& lang);

}  // namespace tr716
