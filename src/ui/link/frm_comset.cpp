#include "ui/link/frm_comset.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include "link/port_choice.h"
#include "ui/common/apply_language.h"
#include "ui/common/fit_screen.h"
#include "ui/common/key_filters.h"
#include "ui/common/qt_text.h"
#include "ui/common/twips.h"
#include "ui/link/frm_port_doctor.h"

using namespace tr716;

bool tr716::DevicePresent(const std::string& path) {
  return QFileInfo::exists(QString::fromStdString(path));
}

FrmComSet::FrmComSet(const tr716::LanguageState& lang, const std::string& configured,
                     tr716::PortLister ports, QWidget* parent)
    : QDialog(parent),
      ports_(std::move(ports)),
      doctorView_([] { return tr716::ReadSystemView(); }),
      lang_(lang) {
  setObjectName("FrmComSet");
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  tr716::TextId(this, 1401);

  label1_ = new QLabel(this);
  label1_->setObjectName("Label1");
  tr716::TextId(label1_, 1402);
  label1_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  combo1_ = new QComboBox(this);
  combo1_->setObjectName("Combo1");
  combo1_->setEditable(true);
  combo1_->setInsertPolicy(QComboBox::NoInsert);
  combo1_->setMinimumWidth(tr716::TwipsToPixels(3000));
  combo1_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  tr716::InstallTextBoxRules(combo1_->lineEdit(), tr716::CharSet::Any);
  label1_->setBuddy(combo1_);

  auto* ok = new QPushButton(this);
  ok->setObjectName("CommandOK");
  ok->setDefault(true);
  auto* cancel = new QPushButton(this);
  cancel->setObjectName("CommandCancel");
  connect(ok, &QPushButton::clicked, this, &FrmComSet::CommandOK_Click);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* doctor = new QPushButton(this);
  doctor->setObjectName("CommandDoctor");
  doctor->setAutoDefault(false);
  tr716::TextId(doctor, 7240);
  connect(doctor, &QPushButton::clicked, this, &FrmComSet::CommandDoctor_Click);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 18, 20, 14);
  layout->setSpacing(16);
  auto* row = new QHBoxLayout;
  // The label's right edge lies 100 twips left of the list.
  row->setSpacing(tr716::TwipsToPixels(100));
  row->addWidget(label1_);
  row->addWidget(combo1_, 1);
  layout->addLayout(row);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(doctor);
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);

  ApplyLanguage(this, lang);
  SetOkCancelCaptions(this, lang);

  // The configured port is chosen when it is present; otherwise the first entry is.
  typed_ = false;
  FillCombo1(tr716::PortDisplayName(configured, lang_), false);

  connect(combo1_, &QComboBox::activated, this, [this] {
    typed_ = false;
    Combo1_Click();
  });
  connect(combo1_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
    typed_ = true;
    portId_ = text.trimmed();
  });

  reShowComPortTimer_ = new QTimer(this);
  reShowComPortTimer_->setObjectName("ReShowComPortTimer");
  reShowComPortTimer_->setInterval(kRefreshMs);
  connect(reShowComPortTimer_, &QTimer::timeout, this, &FrmComSet::ReShowComPortTimer_Timer);
  // Closing the dialog in any way stops the refresh.
  connect(this, &QDialog::finished, reShowComPortTimer_, &QTimer::stop);
  reShowComPortTimer_->start();

  setMinimumWidth(tr716::TwipsToPixels(5200));
  setFixedHeight(sizeHint().height());
  tr716::FitToScreen(this);
}

QStringList FrmComSet::Entries(const QString& current) const {
  const std::vector<std::string> listed = ports_ ? ports_() : std::vector<std::string>{};
  QStringList texts;
  for (const std::string& entry : tr716::PortListEntries(
           listed, tr716::PortNameFromDisplay(current, lang_), tr716::DevicePresent))
    texts << tr716::PortDisplayName(entry, lang_);
  return texts;
}

void FrmComSet::FillCombo1(const QString& select, bool keepTyped) {
  // A device path stays offered while it exists, so that the choice of an earlier session
  // shows again.
  const QStringList texts = Entries(select);
  QStringList shown;
  for (int i = 0; i < combo1_->count(); ++i) shown << combo1_->itemText(i);
  if (texts == shown && (keepTyped || combo1_->currentIndex() >= 0)) {
    // Nothing came or went: the list, the selection and the text being typed stay as they are.
    portId_ = combo1_->currentText().trimmed();
    return;
  }
  const QSignalBlocker block(combo1_);
  combo1_->clear();
  combo1_->addItems(texts);
  if (keepTyped) {
    // The user is typing a path: the refresh leaves the text alone.
    combo1_->setCurrentIndex(-1);
    combo1_->setEditText(select);
    portId_ = select;
    return;
  }
  const int at = combo1_->findText(select, Qt::MatchFixedString | Qt::MatchCaseSensitive);
  combo1_->setCurrentIndex(at >= 0 ? at : 0);
  portId_ = combo1_->currentText();
}

void FrmComSet::ReShowComPortTimer_Timer() {
  // Keep the user's choice while it is offered; a port that went away gives way to the
  // first entry, a typed path stays as typed.
  const QString current = typed_ ? combo1_->currentText().trimmed() : portId_;
  FillCombo1(current, typed_ && !Entries(QString()).contains(current));
}

void FrmComSet::Combo1_Click() { portId_ = combo1_->currentText().trimmed(); }

void FrmComSet::CommandOK_Click() {
  reShowComPortTimer_->stop();
  // Nothing chosen: no port for this session (the command stores nothing then).
  const QString chosen = combo1_->currentText().trimmed();
  choice_ = chosen.isEmpty() ? std::string() : tr716::PortNameFromDisplay(chosen, lang_);
  accept();
}

void FrmComSet::CommandDoctor_Click() {
  const QString chosen = combo1_->currentText().trimmed();
  const std::vector<std::string> ports =
      chosen.isEmpty() ? (ports_ ? ports_() : std::vector<std::string>{})
                       : std::vector<std::string>{tr716::PortNameFromDisplay(chosen, lang_)};
  FrmPortDoctor dialog(lang_, ports, doctorView_ ? doctorView_() : tr716::PortDoctorView{}, this);
  dialog.exec();
}
