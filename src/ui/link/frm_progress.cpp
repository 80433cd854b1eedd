#include "ui/link/frm_progress.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/common/apply_language.h"
#include "ui/main/main_window.h"

using tr716::BuiltinText;
using tr716::LinkOperation;

namespace {
QString BuiltinQ(BuiltinText text, int languageIndex) {
  return QString::fromStdString(tr716::Builtin(text, languageIndex));
}
}  // namespace

FrmProgress::FrmProgress(const tr716::LanguageState& lang, LinkOperation operation, QWidget* parent)
    : QDialog(parent) {
  setObjectName("FrmProgress");
  setModal(true);
  // A title bar without help or minimise buttons: the transfer is the only thing going on.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  ApplyLanguage(this, lang);  // the language's font; the captions are built in
  setWindowTitle(
      BuiltinQ(operation == LinkOperation::Write ? BuiltinText::WriteTitle : BuiltinText::ReadTitle,
               lang.LanguageIndex));

  label1_ = new QLabel(BuiltinQ(BuiltinText::ProgressLabel, lang.LanguageIndex), this);
  label1_->setObjectName("Label1");
  label1_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label2_ = new QLabel(QStringLiteral("0%"), this);
  label2_->setObjectName("Label2");
  label2_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Wide enough for "100%", so that the caption beside it never moves.
  label2_->setMinimumWidth(label2_->fontMetrics().horizontalAdvance(QStringLiteral("100%")) + 2);
  progressBar1_ = new QProgressBar(this);
  progressBar1_->setObjectName("ProgressBar1");
  progressBar1_->setRange(0, 100);
  progressBar1_->setValue(0);
  progressBar1_->setTextVisible(false);
  progressBar1_->setMinimumWidth(tr716::FrmMain::TwipsToPixels(5400));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(18, 16, 18, 18);
  layout->setSpacing(10);
  auto* row = new QHBoxLayout;
  // The caption's right edge lies 10 twips left of the number.
  row->setSpacing(std::max(1, tr716::FrmMain::TwipsToPixels(10)));
  row->addStretch(1);
  row->addWidget(label1_);
  row->addWidget(label2_);
  row->addStretch(1);
  layout->addLayout(row);
  layout->addWidget(progressBar1_);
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
  done(QDialog::Accepted);
}

void FrmProgress::GiveUp() {
  if (unloaded_) return;
  if (onGiveUp_) onGiveUp_();
  // Whatever the handler did, the dialog does not stay behind a transfer given up.
  Unload();
}

void FrmProgress::reject() {
  if (unloaded_) {
    QDialog::reject();
    return;
  }
  GiveUp();
}

void FrmProgress::closeEvent(QCloseEvent* event) {
  if (!unloaded_) {
    event->ignore();
    GiveUp();
    return;
  }
  QDialog::closeEvent(event);
}
