#include "ui/common/qt_prompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace tr716 {

using tr716::Prompt;
using tr716::PromptAnswer;
using tr716::PromptButtons;
using tr716::PromptIcon;

namespace {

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

PromptAnswer QtPrompts::Ask(const Prompt& prompt) {
  bool unused = false;
  return AskWithCheckBox(prompt, {}, unused);
}

PromptAnswer QtPrompts::AskWithCheckBox(const Prompt& prompt, const std::string& checkText,
                                        bool& checked) {
  QWidget* parent = parent_ ? parent_ : QApplication::activeWindow();
  QString text = QString::fromStdString(prompt.text);
  text.replace("\r\n", "\n");
  const QString title =
      prompt.title.empty() ? QString(kApplicationTitle) : QString::fromStdString(prompt.title);
  QMessageBox box(ToQt(prompt.icon), title, text, ToQt(prompt.buttons), parent);
  QCheckBox* check = nullptr;
  if (!checkText.empty()) {
    check = new QCheckBox(QString::fromStdString(checkText), &box);
    check->setObjectName("CheckBoxOption");
    check->setChecked(checked);
    box.setCheckBox(check);
  }
  const int pressed = box.exec();
  // Whatever the answer, the box is kept as left: the next question shows it so again.
  if (check) checked = check->isChecked();
  switch (pressed) {
    case QMessageBox::Ok: return PromptAnswer::Ok;
    case QMessageBox::Cancel: return PromptAnswer::Cancel;
    case QMessageBox::Yes: return PromptAnswer::Yes;
    case QMessageBox::No: return PromptAnswer::No;
    case QMessageBox::Retry: return PromptAnswer::Retry;
    default: return EscapeAnswer(prompt.buttons);
  }
}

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
