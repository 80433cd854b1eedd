#include "ui/link/frm_progress.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "i18n/texts.h"
#include "ui/common/apply_language.h"
#include "ui/common/qt_text.h"
#include "ui/common/twips.h"

using namespace tr716;

using tr716::BuiltinText;
using tr716::LinkOperation;

FrmProgress::FrmProgress(const tr716::LanguageState& lang, LinkOperation operation, QWidget* parent)
    : QDialog(parent), operation_(operation) {
  setObjectName("FrmProgress");
  setModal(true);
  // A title bar without help or minimise buttons: the transfer is the only thing going on.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  const bool writing = operation == LinkOperation::Write;
  setWindowTitle(
      Q(tr716::Builtin(writing ? BuiltinText::WriteTitle : BuiltinText::ReadTitle, lang)));
  stopQuestionText_ = LangQ(lang, tr716::texts::kStopWriteQuestion);

  label1_ = new QLabel(Q(tr716::Builtin(BuiltinText::ProgressLabel, lang)), this);
  label1_->setObjectName("Label1");
  label1_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label2_ = new QLabel(QStringLiteral("0%"), this);
  label2_->setObjectName("Label2");
  label2_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  progressBar1_ = new QProgressBar(this);
  progressBar1_->setObjectName("ProgressBar1");
  progressBar1_->setRange(0, 100);
  progressBar1_->setValue(0);
  progressBar1_->setTextVisible(false);
  progressBar1_->setMinimumWidth(tr716::TwipsToPixels(5400));

  commandStop_ = new QPushButton(this);
  commandStop_->setObjectName("CommandStop");
  tr716::TextId(commandStop_, tr716::texts::kStopCaption);
  // Enter must not stop a transfer by accident; Space on the focused button and Escape do.
  commandStop_->setAutoDefault(false);
  commandStop_->setDefault(false);
  connect(commandStop_, &QPushButton::clicked, this, &FrmProgress::CommandStop_Click);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(18, 16, 18, 14);
  layout->setSpacing(10);
  auto* row = new QHBoxLayout;
  // The caption's right edge lies 10 twips left of the number.
  row->setSpacing(std::max(1, tr716::TwipsToPixels(10)));
  row->addStretch(1);
  row->addWidget(label1_);
  row->addWidget(label2_);
  row->addStretch(1);
  layout->addLayout(row);
  layout->addWidget(progressBar1_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(commandStop_);
  buttons->addStretch(1);
  layout->addLayout(buttons);

  ApplyLanguage(this, lang);  // the language's font and the Stop caption
  // The title is built in; ApplyLanguage leaves a window without a text number alone.
  // Wide enough for "100%", so that the caption beside it never moves.
  label2_->setMinimumWidth(label2_->fontMetrics().horizontalAdvance(QStringLiteral("100%")) + 2);
  commandStop_->setFocus();
  setFixedSize(sizeHint());
}

void FrmProgress::SetProgressValue(int rValue) {
  const int value = std::clamp(rValue, 0, 100);
  progressBar1_->setValue(value);
  label2_->setText(QString::number(value) + '%');
}

int FrmProgress::ProgressValue() const { return progressBar1_->value(); }

void FrmProgress::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (loaded_) return;
  loaded_ = true;
  SetProgressValue(0);
  // The first frame leaves once the dialog's own event loop runs, so that an answer or a
  // failure that ends the transfer at once can still unload it.
  QTimer::singleShot(0, this, [this] {
    if (!unloaded_ && onLoad_) onLoad_();
  });
}

void FrmProgress::Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  // A stop question still open has nothing left to stop.
  if (QMessageBox* box = stopQuestion_) {
    stopQuestion_ = nullptr;
    box->done(QMessageBox::No);
  }
  done(QDialog::Accepted);
}

void FrmProgress::CommandStop_Click() {
  if (unloaded_ || stopQuestion_) return;
  const bool ask = needsQuestion_ ? needsQuestion_() : operation_ == LinkOperation::Write;
  if (!ask) {
    StopNow();
    return;
  }
  // The transfer runs on while the question is open; Escape and the close button on the
  // question answer No.
  auto* box = new QMessageBox(QMessageBox::Question, windowTitle(), stopQuestionText_,
                              QMessageBox::Yes | QMessageBox::No, this);
  box->setObjectName("StopQuestion");
  box->setDefaultButton(QMessageBox::No);
  box->setEscapeButton(QMessageBox::No);
  box->setAttribute(Qt::WA_DeleteOnClose);
  stopQuestion_ = box;
  connect(box, &QMessageBox::finished, this, [this, box] {
    if (stopQuestion_ != box) return;  // closed by the end of the transfer
    stopQuestion_ = nullptr;
    if (box->clickedButton() == box->button(QMessageBox::Yes)) StopNow();
  });
  box->open();
}

void FrmProgress::StopNow() {
  if (unloaded_) return;
  if (onStop_) onStop_();
  // Whatever the handler did, the dialog does not stay behind a stopped transfer.
  Unload();
}

void FrmProgress::reject() {
  if (unloaded_) {
    QDialog::reject();
    return;
  }
  CommandStop_Click();
}

void FrmProgress::closeEvent(QCloseEvent* event) {
  if (!unloaded_) {
    event->ignore();
    CommandStop_Click();
    return;
  }
  QDialog::closeEvent(event);
}
