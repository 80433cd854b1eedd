#include "ui/common/key_filters.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QWidget>

namespace tr716 {

namespace {

constexpr const char* kTextBoxRulesName = "tr716TextBoxRules";
constexpr const char* kAdvanceName = "tr716AdvanceAfterChar";
constexpr const char* kEnterName = "tr716EnterMovesFocus";

// Ctrl+X/C/V and the older Shift+Del, Ctrl+Insert, Shift+Insert, whatever the desktop's
// own key bindings add to them, and the dedicated keys of some keyboards.
bool IsClipboardKey(const QKeyEvent* k) {
  if (k->matches(QKeySequence::Cut) || k->matches(QKeySequence::Copy) ||
      k->matches(QKeySequence::Paste)) {
    return true;
  }
  const auto mods = k->modifiers() & ~Qt::KeypadModifier;
  switch (k->key()) {
    case Qt::Key_X:
    case Qt::Key_C:
    case Qt::Key_V: return (mods & Qt::ControlModifier) != 0;
    case Qt::Key_Insert: return (mods & (Qt::ControlModifier | Qt::ShiftModifier)) != 0;
    case Qt::Key_Delete: return (mods & Qt::ShiftModifier) != 0;
    case Qt::Key_Cut:
    case Qt::Key_Copy:
    case Qt::Key_Paste: return true;
    default: return false;
  }
}

bool IsControlChar(QChar c) { return c.unicode() < 32 || c.unicode() == 127; }

// Gives the focus to the next field the way a Tab keystroke does.
void MoveFocusOn(QWidget* from) {
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  QCoreApplication::sendEvent(from, &tab);
}

class TextBoxRules : public QObject {
 public:
  TextBoxRules(QLineEdit* box, CharSet set, Clipboard clipboard)
      : QObject(box), box_(box), set_(set), clipboard_(clipboard) {
    setObjectName(kTextBoxRulesName);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != box_) return false;
    switch (event->type()) {
      case QEvent::ShortcutOverride: {
        auto* k = static_cast<QKeyEvent*>(event);
        if (IsClipboardKey(k) && clipboard_ == Clipboard::Refused) {
          // Claim the key so that no window shortcut fires, then drop it as a key press.
          k->accept();
          return true;
        }
        return false;
      }
      case QEvent::KeyPress: return FilterKey(static_cast<QKeyEvent*>(event));
      case QEvent::MouseButtonRelease: {
        const auto button = static_cast<QMouseEvent*>(event)->button();
        if (button == Qt::LeftButton) SelectAfterClick();
        // The middle button pastes the desktop's selection.
        return button == Qt::MiddleButton;
      }
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        return static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton;
      case QEvent::ContextMenu:
      case QEvent::InputMethod:
      case QEvent::DragEnter:
      case QEvent::DragMove:
      case QEvent::Drop: return true;
      case QEvent::FocusIn: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
            reason == Qt::ShortcutFocusReason || reason == Qt::OtherFocusReason) {
          box_->selectAll();
        } else if (reason == Qt::MouseFocusReason) {
          // The click that gives the focus goes on to place the caret; the text is selected
          // once that click is over.
          enteredByClick_ = true;
        }
        return false;
      }
      case QEvent::FocusOut: enteredByClick_ = false; return false;
      default: return false;
    }
  }

 private:
  // After a left click: a box just entered by that click takes its whole text as the
  // selection, so typing replaces it, unless the user dragged over a part of it. A box of
  // one character selects it at every click: a caret beside a full box accepts nothing.
  void SelectAfterClick() {
    const bool entered = enteredByClick_;
    enteredByClick_ = false;
    if (box_->hasSelectedText()) return;
    if (entered || box_->maxLength() == 1) box_->selectAll();
  }

  bool FilterKey(QKeyEvent* k) {
    if (resending_) return false;
    if (IsClipboardKey(k)) return clipboard_ == Clipboard::Refused || PasteAdmitted(k);
    const QString typed = k->text();
    if (typed.isEmpty()) return false;
    QString admitted;
    admitted.reserve(typed.size());
    for (QChar c : typed) {
      if (c.unicode() > 127) return true;
      if (IsControlChar(c)) {
        admitted.append(c);
        continue;
      }
      const QChar a = AdmitTypedChar(set_, c);
      if (a.isNull()) return true;
      admitted.append(a);
    }
    if (set_ == CharSet::Frequency && admitted.contains(QLatin1Char('.'))) {
      // One decimal point: the text that stays after typing over the selection may hold none.
      QString kept = box_->text();
      if (box_->hasSelectedText()) kept.remove(box_->selectionStart(), box_->selectedText().size());
      if (kept.contains(QLatin1Char('.')) || admitted.count(QLatin1Char('.')) > 1) return true;
    }
    if (admitted == typed) return false;
    // Upper-case forms go to the box as the key the user would have typed.
    QKeyEvent mapped(k->type(), k->key(), k->modifiers(), admitted, k->isAutoRepeat(),
                     static_cast<quint16>(k->count()));
    resending_ = true;
    QCoreApplication::sendEvent(box_, &mapped);
    resending_ = false;
    return true;
  }

  // A paste key: the clipboard's text goes in with only what the set admits. Cut and copy
  // stay the box's own (false).
  bool PasteAdmitted(const QKeyEvent* k) {
    const auto mods = k->modifiers();
    const bool paste = k->matches(QKeySequence::Paste) || k->key() == Qt::Key_Paste ||
                       (k->key() == Qt::Key_V && (mods & Qt::ControlModifier)) ||
                       (k->key() == Qt::Key_Insert && (mods & Qt::ShiftModifier));
    if (!paste) return false;
    QString admitted;
    for (QChar c : QGuiApplication::clipboard()->text()) {
      const QChar a = AdmitTypedChar(set_, c);
      if (!a.isNull()) admitted.append(a);
    }
    if (!box_->isReadOnly()) box_->insert(admitted);
    return true;
  }

  QLineEdit* box_;
  CharSet set_;
  Clipboard clipboard_;
  bool resending_ = false;
  bool enteredByClick_ = false;
};

class AdvanceAfterChar : public QObject {
 public:
  explicit AdvanceAfterChar(QLineEdit* box) : QObject(box), box_(box) {
    setObjectName(kAdvanceName);
    connect(box, &QLineEdit::textEdited, this, [this] {
      if (!typing_) return;
      typing_ = false;
      MoveFocusOn(box_);
    });
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == box_ && event->type() == QEvent::KeyPress) {
      // textEdited follows within the same key press only when the box took the key.
      const QString text = static_cast<QKeyEvent*>(event)->text();
      typing_ = !text.isEmpty() && !IsControlChar(text.front());
    }
    return false;
  }

 private:
  QLineEdit* box_;
  bool typing_ = false;
};

class EnterMovesFocus : public QObject {
 public:
  explicit EnterMovesFocus(QWidget* dialog) : QObject(dialog) { setObjectName(kEnterName); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(event);
    if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (w == nullptr) return false;
    MoveFocusOn(w);
    return true;
  }
};

// Ctrl+Tab on a grid that holds the focus itself (no cell editor open).
class CtrlTabLeavesGrid : public QObject {
 public:
  explicit CtrlTabLeavesGrid(QWidget* grid) : QObject(grid) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    return event->type() == QEvent::KeyPress &&
           LeaveGridOnCtrlTab(qobject_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event));
  }
};

bool IsField(QWidget* w) {
  if (qobject_cast<QPushButton*>(w) != nullptr) return false;
  return qobject_cast<QLineEdit*>(w) != nullptr || qobject_cast<QComboBox*>(w) != nullptr ||
         qobject_cast<QAbstractButton*>(w) != nullptr ||
         qobject_cast<QAbstractSpinBox*>(w) != nullptr;
}

}  // namespace

QChar AdmitTypedChar(CharSet set, QChar typed) {
  const char16_t u = typed.unicode();
  if (u < 32 || u > 126) return {};
  const bool digit = u >= u'0' && u <= u'9';
  switch (set) {
    case CharSet::Any: return typed;
    case CharSet::Digits: return digit ? typed : QChar();
    case CharSet::HexDigits:
      if (digit || (u >= u'A' && u <= u'F')) return typed;
      if (u >= u'a' && u <= u'f') return QChar(char16_t(u - u'a' + u'A'));
      return {};
    case CharSet::Frequency: return digit || u == u'.' ? typed : QChar();
    case CharSet::Dtmf:
      if (digit || (u >= u'A' && u <= u'D') || u == u'*' || u == u'#') return typed;
      if (u >= u'a' && u <= u'd') return QChar(char16_t(u - u'a' + u'A'));
      return {};
    case CharSet::Name: return u == u'\\' || u == u'~' ? QChar() : typed;
    case CharSet::BookName:
      if (digit || (u >= u'A' && u <= u'Z') || u == u' ') return typed;
      if (u >= u'a' && u <= u'z') return QChar(char16_t(u - u'a' + u'A'));
      return {};
    case CharSet::CalledId:
      if (digit || u == u'A') return typed;
      return u == u'a' ? QChar(u'A') : QChar();
    case CharSet::Alphanumeric:
      if (digit || (u >= u'A' && u <= u'Z')) return typed;
      if (u >= u'a' && u <= u'z') return QChar(char16_t(u - u'a' + u'A'));
      return {};
  }
  return {};
}

void InstallTextBoxRules(QLineEdit* box, CharSet set, Clipboard clipboard) {
  if (box == nullptr || box->findChild<QObject*>(kTextBoxRulesName, Qt::FindDirectChildrenOnly))
    return;
  box->setContextMenuPolicy(Qt::NoContextMenu);
  box->setAcceptDrops(false);
  box->setDragEnabled(false);
  box->setAttribute(Qt::WA_InputMethodEnabled, false);
  box->installEventFilter(new TextBoxRules(box, set, clipboard));
}

void InstallAdvanceAfterChar(QLineEdit* box) {
  if (box == nullptr || box->findChild<QObject*>(kAdvanceName, Qt::FindDirectChildrenOnly)) return;
  box->installEventFilter(new AdvanceAfterChar(box));
}

void InstallEnterMovesFocus(QWidget* dialog) {
  if (dialog == nullptr) return;
  QObject* filter = dialog->findChild<QObject*>(kEnterName, Qt::FindDirectChildrenOnly);
  if (filter == nullptr) filter = new EnterMovesFocus(dialog);
  for (QWidget* w : dialog->findChildren<QWidget*>()) {
    if (!IsField(w)) continue;
    // Installing again moves the filter to the front; it still runs once.
    w->removeEventFilter(filter);
    w->installEventFilter(filter);
  }
}

bool LeaveGridOnCtrlTab(QWidget* grid, const QKeyEvent* key) {
  if (!grid || !key) return false;
  const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
  if ((key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) ||
      !(mods & Qt::ControlModifier) || (mods & (Qt::AltModifier | Qt::MetaModifier)))
    return false;
  const bool forward = key->key() == Qt::Key_Tab && !(mods & Qt::ShiftModifier);
  // The next control the keyboard reaches that is not the grid or a part of it (its cell
  // editor, its scroll bars).
  QWidget* w = grid;
  for (int guard = 0; guard < 5000; ++guard) {
    w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
    if (w == grid) break;
    if (grid->isAncestorOf(w) || w->window() != grid->window() || w->focusProxy()) continue;
    if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) {
      w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return true;
    }
  }
  return true;  // nothing else takes the focus: the key still means nothing to the grid
}

void InstallCtrlTabLeavesGrid(QWidget* grid) {
  if (grid) grid->installEventFilter(new CtrlTabLeavesGrid(grid));
}

}  // namespace tr716
