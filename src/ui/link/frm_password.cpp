/*
 * Asks for the radio's programming password in a modal dialog with a masked box of at most
 * kMaxLength characters. EditRadioPassword serves the menu command and overwrites the caller's
 * string only on OK; PassWordPrompts::AskPassword serves a transfer and reports Cancel as no
 * value. Both read the answer through Password(), which CommandOK_Click sets just before it
 * accepts.
 */
#include "ui/link/frm_password.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "link/frames.h"
#include "ui/common/apply_language.h"
#include "ui/common/fit_screen.h"
#include "ui/common/key_filters.h"
#include "ui/common/twips.h"

namespace tr716 {

FrmPassWord::FrmPassWord(const tr716::LanguageState& lang, const std::string& current,
                         QWidget* parent)
    : QDialog(parent) {
  setObjectName("FrmPassWord");
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  tr716::TextId(this, 3100);

  label1_ = new QLabel(this);
  label1_->setObjectName("Label1");
  tr716::TextId(label1_, 3101);
  label1_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  text1_ = new QLineEdit(this);
  text1_->setObjectName("Text1");
  label1_->setBuddy(text1_);
  text1_->setMaxLength(kMaxLength);
  text1_->setEchoMode(QLineEdit::Password);
  // Every character shows as "*", whatever the style's own mask character is.
  text1_->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
  tr716::InstallTextBoxRules(text1_, tr716::CharSet::Any);
  // The radio keeps single-byte characters; the box takes what fits, at most four.
  text1_->setText(
      QString::fromLatin1(current.data(), static_cast<qsizetype>(current.size())).left(kMaxLength));

  auto* ok = new QPushButton(this);
  ok->setObjectName("CommandOK");
  ok->setDefault(true);
  auto* cancel = new QPushButton(this);
  cancel->setObjectName("CommandCancel");
  connect(ok, &QPushButton::clicked, this, &FrmPassWord::CommandOK_Click);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 18, 20, 14);
  layout->setSpacing(16);
  auto* row = new QHBoxLayout;
  // The label's right edge lies 50 twips left of the box.
  row->setSpacing(tr716::TwipsToPixels(50));
  row->addStretch(1);
  row->addWidget(label1_);
  row->addWidget(text1_);
  row->addStretch(1);
  layout->addLayout(row);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addStretch(1);
  layout->addLayout(buttons);

  ApplyLanguage(this, lang);
  SetOkCancelCaptions(this, lang);
  // Six wide characters plus 16 pixels leaves room around the four characters the box can hold.
  text1_->setFixedWidth(text1_->fontMetrics().horizontalAdvance(QStringLiteral("MMMMMM")) + 16);
  tr716::InstallEnterMovesFocus(this);
  text1_->setFocus();
  text1_->selectAll();
  setMinimumWidth(tr716::TwipsToPixels(4200));
  setFixedHeight(sizeHint().height());
  tr716::FitToScreen(this);
}

void FrmPassWord::CommandOK_Click() {
  // Converting back to Latin-1 gives one byte per character, matching how the constructor read the
  // stored password.
  const QByteArray bytes = text1_->text().toLatin1();
  password_ = tr716::TrimPassword(std::string_view(bytes.constData(), bytes.size()));
  accept();
}

bool EditRadioPassword(const tr716::LanguageState& lang, std::string& radioPassword,
                       QWidget* parent) {
  FrmPassWord dialog(lang, radioPassword, parent);
  // Cancel, Escape or closing the window leave radioPassword as it was.
  if (dialog.exec() != QDialog::Accepted) return false;
  radioPassword = dialog.Password();
  return true;
}

std::optional<std::string> PassWordPrompts::AskPassword(const std::string& current) {
  FrmPassWord dialog(lang_, current, parent_);
  // Returning no value tells Cancel apart from OK on an empty box, which returns an empty string.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Password();
}

}  // namespace tr716
