/*
 * Applies a language's catalog texts to Qt objects that carry text numbers in the textId and
 * tooltip-id properties. ApplyLanguage sets a window's title and font, then walks every
 * descendant: tab captions, menu items and other captions, and tooltips that show a shortcut. The
 * text helpers strip accelerator marks for tooltips, titles and accessible names.
 * ApplyQtTranslations installs or removes Qt's own translation. The port helpers swap the
 * simulated port's name for a catalog text and back.
 */
#include "ui/common/apply_language.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTranslator>
#include <QVariant>
#include <QWidget>
#include <memory>

#include "link/serial_port.h"

namespace tr716 {

namespace {

// The application's translator of Qt's own texts, found again by this name.
constexpr const char* kQtTranslatorName = "tr716QtTranslation";
// The property of a tool-bar button that holds its menu item.
constexpr const char* kButtonCommandProperty = "buttonCommand";

// The text number stored in property `name`; 0 when there is none or it is not a number.
int NumberProperty(const QObject* o, const char* name) {
  // Zero, a negative number or a value that is not a number all give 0, so callers can test the
  // result as a boolean.
  bool ok = false;
  const int n = o->property(name).toInt(&ok);
  return ok && n > 0 ? n : 0;
}

bool IsTabPage(const QWidget* w) {
  // A page sits in the tab widget's internal stack, whose parent is the tab widget.
  const QWidget* stack = w->parentWidget();
  const auto* tabs = stack ? qobject_cast<const QTabWidget*>(stack->parentWidget()) : nullptr;
  return tabs && tabs->indexOf(const_cast<QWidget*>(w)) >= 0;
}

// A menu's own action takes its text from the menu title, so ApplyLanguage must not treat it as a
// numbered menu item.
bool IsMenuTitleAction(const QAction* a) {
  const auto* menu = qobject_cast<const QMenu*>(a->parent());
  return menu && menu->menuAction() == a;
}

// QMenu is also a QWidget, so the specific types are tested first. A widget of none of these types
// gets a window title only if it is a window; anything else is left alone.
void ApplyText(QObject* o, const QString& text) {
  if (auto* menu = qobject_cast<QMenu*>(o)) {
    menu->setTitle(text);
  } else if (auto* action = qobject_cast<QAction*>(o)) {
    action->setText(text);
  } else if (auto* label = qobject_cast<QLabel*>(o)) {
    label->setText(text);
  } else if (auto* button = qobject_cast<QAbstractButton*>(o)) {
    button->setText(text);
  } else if (auto* group = qobject_cast<QGroupBox*>(o)) {
    group->setTitle(text);
  } else if (auto* w = qobject_cast<QWidget*>(o); w && w->isWindow()) {
    w->setWindowTitle(text);
  }
}

void ApplyToolTip(QObject* o, const QString& rawText) {
  const QString text = WithoutAccelerator(rawText);
  if (auto* action = qobject_cast<QAction*>(o)) {
    const QAction* command = ButtonCommand(action);
    // A tool-bar button shows its menu item's shortcut, for example "Open (Ctrl+O)". Without a
    // linked item its own shortcut is used, and with no shortcut only the text.
    const QKeySequence keys = (command ? command : action)->shortcut();
    action->setToolTip(keys.isEmpty()
                           ? text
                           : text + QStringLiteral(" (") + keys.toString(QKeySequence::NativeText) +
                                 QLatin1Char(')'));
  } else if (auto* w = qobject_cast<QWidget*>(o)) {
    w->setToolTip(text);
  }
}

}  // namespace

// Tool tips reuse menu captions; the accelerator mark belongs to the menu only:
// "&New" -> "New", "新建(&N)" -> "新建", "R&&D" -> "R&D".
QString WithoutAccelerator(QString text) {
  // Removes the one-character "(&N)" form used after captions that have no Latin letter, before
  // single marks are handled.
  static const QRegularExpression bracketed(QStringLiteral("\\(&[^)]\\)"));
  text.remove(bracketed);
  QString out;
  for (int i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('&')) {
      // "&&" becomes one literal "&". A lone "&", including a trailing one, is dropped.
      if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) out += text[++i];
      continue;
    }
    out += text[i];
  }
  return out.trimmed();
}

QString CaptionAsTitle(QString caption) {
  caption = WithoutAccelerator(caption);
  // The dots of a menu item promise a dialog; the dialog's own title has no use for them.
  if (caption.endsWith(QStringLiteral("...")))
    caption.chop(3);
  else if (caption.endsWith(QChar(0x2026)))
    caption.chop(1);
  return caption.trimmed();
}

void TextId(QObject* o, int n) {
  if (o) o->setProperty(kTextIdProperty, n);
}

void ToolTipId(QObject* o, int n) {
  if (o) o->setProperty(kToolTipIdProperty, n);
}

void SetButtonCommand(QAction* button, QAction* item) {
  // Stores the item as a QObject* property. ButtonCommand casts it back and gives null when the
  // property is missing or holds no action.
  if (button) button->setProperty(kButtonCommandProperty, QVariant::fromValue<QObject*>(item));
}

QAction* ButtonCommand(const QAction* button) {
  return button ? qobject_cast<QAction*>(button->property(kButtonCommandProperty).value<QObject*>())
                : nullptr;
}

QString PartName(const QString& caption, const QString& part) {
  const auto plain = [](const QString& text) {
    QString out = WithoutAccelerator(text);
    if (out.endsWith(QLatin1Char(':')) || out.endsWith(QChar(0xFF1A))) out.chop(1);
    return out.trimmed();
  };
  // "Name:" and "2" give "Name – 2"; a trailing full-width colon U+FF1A is stripped as well as
  // ':'.
  return plain(caption) + QStringLiteral(" \u2013 ") + plain(part);
}

QString CharacterBoxName(const LanguageState& lang, const QString& caption, int place) {
  // The place number is filled into the kCharacterPlace text, then joined to the caption by
  // PartName.
  return PartName(caption, QString::fromStdString(FillText(LangText(lang, texts::kCharacterPlace),
                                                           std::to_string(place))));
}

QString LangQ(const LanguageState& lang, int n) { return QString::fromStdString(lang.LangText(n)); }

QString LangQ(const LanguageState& lang, const CatalogText& text) {
  return QString::fromStdString(LangText(lang, text));
}

void TextId(QObject* o, const CatalogText& text) { TextId(o, text.number); }

void ToolTipId(QObject* o, const CatalogText& text) { ToolTipId(o, text.number); }

QString LangQ(const LanguageState& lang, const char* section, const char* key) {
  return QString::fromStdString(lang.LangText(section, key));
}

void ApplyLanguage(QWidget* window, const LanguageState& lang) {
  if (!window) return;
  if (const int n = NumberProperty(window, kTextIdProperty)) window->setWindowTitle(LangQ(lang, n));

  // Catalog texts 20 and 21 hold the font family and point size. The size is parsed with the C
  // locale, so it needs a dot. An empty family, or a size that is unreadable or not positive,
  // keeps the current value.
  QFont font = window->font();
  const QString family = LangQ(lang, 20);
  if (!family.isEmpty()) font.setFamily(family);
  bool sizeOk = false;
  const double size = QLocale::c().toDouble(LangQ(lang, 21), &sizeOk);
  if (sizeOk && size > 0) font.setPointSizeF(size);
  window->setFont(font);

  // findChildren is recursive, so nested widgets, menus and actions are all reached in this one
  // pass.
  for (QObject* o : window->findChildren<QObject*>()) {
    if (auto* menu = qobject_cast<QMenu*>(o)) menu->setFont(font);  // pop-ups do not inherit

    if (auto* tabs = qobject_cast<QTabWidget*>(o)) {
      for (int i = 0; i < tabs->count(); ++i) {
        QWidget* page = tabs->widget(i);
        if (const int n = NumberProperty(page, kTextIdProperty))
          tabs->setTabText(i, LangQ(lang, n));
        if (const int m = NumberProperty(page, kToolTipIdProperty))
          tabs->setTabToolTip(i, LangQ(lang, m));
      }
    }
    if (auto* w = qobject_cast<QWidget*>(o); w && IsTabPage(w)) continue;

    if (auto* action = qobject_cast<QAction*>(o);
        action && !IsMenuTitleAction(action) && NumberProperty(action, kTextIdProperty) == 0) {
      // A menu item still carrying its number as its caption: the number moves to textId.
      bool ok = false;
      const int n = action->text().trimmed().toInt(&ok);
      if (ok && n > 0) TextId(action, n);
    }
    if (const int n = NumberProperty(o, kTextIdProperty)) ApplyText(o, LangQ(lang, n));
    if (const int m = NumberProperty(o, kToolTipIdProperty)) ApplyToolTip(o, LangQ(lang, m));
  }
}

void SetOkCancelCaptions(QWidget* dialog, const LanguageState& lang) {
  if (!dialog) return;
  // Buttons are found by object name anywhere under the dialog; a dialog without them is left
  // unchanged.
  if (auto* ok = dialog->findChild<QAbstractButton*>("CommandOK"))
    ok->setText(LangQ(lang, texts::kOk));
  if (auto* cancel = dialog->findChild<QAbstractButton*>("CommandCancel"))
    cancel->setText(LangQ(lang, texts::kCancel));
}

void SetCloseHelpCaptions(QWidget* dialog, int languageIndex) {
  if (!dialog) return;
  // Close and Help come from built-in texts chosen by language index, not from the loaded catalog.
  const auto builtin = [&](BuiltinText t) {
    return QString::fromStdString(Builtin(t, languageIndex));
  };
  if (auto* close = dialog->findChild<QAbstractButton*>("CommandClose"))
    close->setText(builtin(BuiltinText::Close));
  if (auto* help = dialog->findChild<QAbstractButton*>("CommandHelp"))
    help->setText(builtin(BuiltinText::Help));
}

bool ApplyQtTranslations(const LanguageState& lang) {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) return false;
  // The translator is found as a direct child of the application by object name. A repeated call
  // for language 2 therefore installs nothing new, and a call for another language removes and
  // deletes it.
  auto* loaded = app->findChild<QTranslator*>(kQtTranslatorName, Qt::FindDirectChildrenOnly);
  if (lang.LanguageIndex != 2) {
    if (loaded != nullptr) {
      QCoreApplication::removeTranslator(loaded);
      delete loaded;
    }
    return true;
  }
  if (loaded != nullptr) return true;
  auto translator = std::make_unique<QTranslator>();
  // If loading fails, false is returned and unique_ptr frees the unused translator.
  if (!translator->load(QStringLiteral("qtbase_zh_CN"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return false;
  translator->setObjectName(kQtTranslatorName);
  translator->setParent(app);
  QCoreApplication::installTranslator(translator.release());
  return true;
}

QString PortDisplayName(const std::string& port, const LanguageState& lang) {
  if (port != kSimulatedRadioPort) return QString::fromStdString(port);
  return LangQ(lang, texts::kSimulatedRadioName);
}

std::string PortNameFromDisplay(const QString& text, const LanguageState& lang) {
  // Reverses PortDisplayName: only the simulated name maps back; any other text is taken as a real
  // port name.
  if (text == PortDisplayName(kSimulatedRadioPort, lang)) return kSimulatedRadioPort;
  return text.toStdString();
}

}  // namespace tr716
