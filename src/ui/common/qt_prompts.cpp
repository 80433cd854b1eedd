/*
 * Answers the core's questions with Qt dialogs. Ask and AskWithCheckBoxes build one QMessageBox
 * over the parent given to the object or, when none was given, over the window active at the
 * moment of asking. The two ToQt overloads turn the prompt's icon and button set into Qt's, and
 * the pressed button is turned back into a PromptAnswer. Check boxes are read back into the
 * caller's vector after the box closes. AskPassword uses a masked input dialog and reports a
 * cancel as no value.
 */
#include "ui/common/qt_prompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace tr716 {

using tr716::Prompt;
using tr716::PromptAnswer;
using tr716::PromptButtons;
using tr716::PromptIcon;

namespace {

// The icon for the prompt; None, and any value the switch does not name, fall through to no icon.
QMessageBox::Icon ToQt(PromptIcon icon) {
  switch (icon) {
    case PromptIcon::Information: return QMessageBox::Information;
    case PromptIcon::Warning: return QMessageBox::Warning;
    case PromptIcon::Critical: return QMessageBox::Critical;
    case PromptIcon::Question: return QMessageBox::Question;
    case PromptIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

// The button set; a value the switch does not name gets a lone OK button.
QMessageBox::StandardButtons ToQt(PromptButtons buttons) {
  switch (buttons) {
    case PromptButtons::Ok: return QMessageBox::Ok;
    case PromptButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case PromptButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case PromptButtons::YesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case PromptButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

// Closing the box without a button (Escape, the close box) answers as nobody would.
PromptAnswer EscapeAnswer(PromptButtons buttons) { return NonInteractiveAnswer(buttons); }

}  // namespace

// With an empty list AskWithCheckBoxes adds no check box, so this is the plain message box.
PromptAnswer QtPrompts::Ask(const Prompt& prompt) {
  std::vector<PromptCheck> none;
  return AskWithCheckBoxes(prompt, none);
}

PromptAnswer QtPrompts::AskWithCheckBoxes(const Prompt& prompt, std::vector<PromptCheck>& checks) {
  QWidget* parent = parent_ ? parent_ : QApplication::activeWindow();
  QString text = QString::fromStdString(prompt.text);
  // Turns each Windows line end into one newline, so "a\r\nb" shows as two lines.
  text.replace("\r\n", "\n");
  const QString title =
      prompt.title.empty() ? QString(kApplicationTitle) : QString::fromStdString(prompt.title);
  QMessageBox box(ToQt(prompt.icon), title, text, ToQt(prompt.buttons), parent);
  // The first box is the message box's own; the others stand below it, in the same column.
  std::vector<QCheckBox*> boxes;
  for (std::size_t i = 0; i < checks.size(); ++i) {
    auto* check = new QCheckBox(QString::fromStdString(checks[i].text), &box);
    // Object names follow the index: "CheckBoxOption", then "CheckBoxOption1", "CheckBoxOption2"
    // and so on.
    check->setObjectName(i == 0 ? QString("CheckBoxOption") : QString("CheckBoxOption%1").arg(i));
    check->setChecked(checks[i].checked);
    if (i == 0) {
      box.setCheckBox(check);
    } else if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
      const int at = grid->indexOf(boxes.front());
      int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
      grid->getItemPosition(at, &row, &column, &rowSpan, &columnSpan);
      grid->addWidget(check, grid->rowCount(), column, 1, columnSpan);
    }
    boxes.push_back(check);
  }
  // exec returns the value of the standard button that was pressed.
  const int pressed = box.exec();
  // Whatever the answer, the boxes are kept as left: the next question shows them so again.
  for (std::size_t i = 0; i < boxes.size(); ++i) checks[i].checked = boxes[i]->isChecked();
  switch (pressed) {
    case QMessageBox::Ok: return PromptAnswer::Ok;
    case QMessageBox::Cancel: return PromptAnswer::Cancel;
    case QMessageBox::Yes: return PromptAnswer::Yes;
    case QMessageBox::No: return PromptAnswer::No;
    case QMessageBox::Retry: return PromptAnswer::Retry;
    default: return EscapeAnswer(prompt.buttons);
  }
}

// The current password is filled in and the typed characters are masked. Cancel or Escape leaves
// ok false and gives no value; OK on an empty box gives an empty string, not nullopt.
std::optional<std::string> QtPrompts::AskPassword(const std::string& current) {
  QWidget* parent = parent_ ? parent_ : QApplication::activeWindow();
  bool ok = false;
  const QString text =
      QInputDialog::getText(parent, kApplicationTitle, QString(), QLineEdit::Password,
                            QString::fromStdString(current), &ok);
  if (!ok) return std::nullopt;
  return text.toStdString();
}

}  // namespace tr716
