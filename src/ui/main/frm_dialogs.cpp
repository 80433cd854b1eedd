/*
 * Builds three small windows in code: the start splash, the about box and the language dialog.
 * Each names its widgets with setObjectName and tags captions with language text ids through
 * TextId. ApplyLanguage then fills in the texts, so it must run after the widgets exist. The
 * splash runs its done callback at most once, from its single-shot timer or a click, and then
 * closes. The language dialog writes the choice into the workspace and the settings file before
 * accepting.
 */
#include "ui/main/frm_dialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "files/settings_files.h"
#include "image/workspace.h"
#include "ui/common/apply_language.h"
#include "ui/common/fit_screen.h"
#include "ui/common/qt_prompts.h"

namespace tr716 {

namespace {
QString PathText(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }
}  // namespace

// ---- frmSplash ------------------------------------------------------------------------------

FrmSplash::FrmSplash(const Workspace& ws, std::function<void()> done, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), done_(std::move(done)) {
  setObjectName("frmSplash");
  // The splash is not deleted when it closes, so the caller's object, and Finished(), stay usable
  // after Finish.
  setAttribute(Qt::WA_DeleteOnClose, false);
  picLogo_ = new QLabel(this);
  picLogo_->setObjectName("picLogo");
  picLogo_->setAlignment(Qt::AlignCenter);
  // The picture chosen follows the workspace language, and both pictures are looked for in the
  // data folder.
  const char* picture = ws.Language.IsChinese() ? "StartC.jpg" : "StartE.jpg";
  const QPixmap logo(PathText(ws.Paths.DataDir / picture));
  if (!logo.isNull()) {
    picLogo_->setPixmap(logo);
    // The label takes the picture's exact size, and with zero layout margins adjustSize below fits
    // the window around it.
    picLogo_->setFixedSize(logo.size());
  } else {
    picLogo_->setFixedSize(480, 300);  // a missing picture leaves the splash empty
  }
  // The label fills the window, so a press lands on the label first; the filter turns that press
  // into Finish. mousePressEvent covers a press on the window itself.
  picLogo_->installEventFilter(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(picLogo_);
  adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    // Centres the splash on the primary screen's available area. With no screen the splash stays
    // where Qt places it.
    move(area.center() - rect().center());
  }

  timer1_ = new QTimer(this);
  timer1_->setObjectName("Timer1");
  // The timer fires once after kShowMs. Finish stops it anyway, because a click may come first.
  timer1_->setSingleShot(true);
  timer1_->setInterval(kShowMs);
  connect(timer1_, &QTimer::timeout, this, &FrmSplash::Finish);
  timer1_->start();
}

void FrmSplash::Finish() {
  // Stopping first keeps a pending timeout from reaching Finish after a click. finished_ then
  // makes any further call return before the callback.
  timer1_->stop();
  if (finished_) return;
  finished_ = true;
  // The main window appears before the splash goes, so the program never has no window.
  if (done_) done_();
  close();
}

bool FrmSplash::eventFilter(QObject* watched, QEvent* event) {
  if (watched == picLogo_ && event->type() == QEvent::MouseButtonPress) {
    Finish();
    // Returning true consumes the press, so the label does not handle it as well.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void FrmSplash::mousePressEvent(QMouseEvent* event) {
  Finish();
  event->accept();
}

// ---- frmAbout -------------------------------------------------------------------------------

FrmAbout::FrmAbout(const Workspace& ws, QWidget* parent) : QDialog(parent) {
  setObjectName("frmAbout");
  // The caption uses the same text id as the Help > About item (BuildMenus), and CaptionAsTitle
  // below turns that caption into a window title.
  TextId(this, 1052);

  auto* picIcon = new QLabel(this);
  picIcon->setObjectName("picIcon");
  const QPixmap icon(PathText(ws.Paths.DataDir / "tr716.png"));
  // A missing icon file leaves the label empty, and the label keeps its three-row cell in the
  // grid.
  if (!icon.isNull())
    picIcon->setPixmap(icon.scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));

  auto* lblTitle = new QLabel(kApplicationTitle, this);
  lblTitle->setObjectName("lblTitle");
  QFont titleFont = lblTitle->font();
  titleFont.setBold(true);
  // The title is bold and 1.5 times the label's default point size.
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
  lblTitle->setFont(titleFont);

  auto* lblVersion = new QLabel(this);
  lblVersion->setObjectName("lblVersion");
  auto* lblDescription = new QLabel(this);
  lblDescription->setObjectName("lblDescription");
  lblDescription->setWordWrap(true);
  TextId(lblDescription, 2101);
  auto* lblDisclaimer = new QLabel(this);
  lblDisclaimer->setObjectName("lblDisclaimer");
  lblDisclaimer->setWordWrap(true);
  TextId(lblDisclaimer, 2100);

  auto* cmdOK = new QPushButton(this);
  cmdOK->setObjectName("cmdOK");
  TextId(cmdOK, texts::kOk);
  cmdOK->setDefault(true);
  connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
  // There is no system-information tool to start on this platform; the button stays hidden.
  auto* cmdSysInfo = new QPushButton(this);
  cmdSysInfo->setObjectName("cmdSysInfo");
  cmdSysInfo->setVisible(false);

  auto* grid = new QGridLayout(this);
  // The icon spans rows 0 to 2 in column 0. The separator, the disclaimer and the button row below
  // span both columns.
  grid->addWidget(picIcon, 0, 0, 3, 1, Qt::AlignTop);
  grid->addWidget(lblTitle, 0, 1);
  grid->addWidget(lblVersion, 1, 1);
  grid->addWidget(lblDescription, 2, 1);
  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  grid->addWidget(line, 3, 0, 1, 2);
  grid->addWidget(lblDisclaimer, 4, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdSysInfo);
  buttons->addWidget(cmdOK);
  grid->addLayout(buttons, 5, 0, 1, 2);
  grid->setColumnStretch(1, 1);

  // ApplyLanguage fills every widget tagged with TextId. The version label has no id, so its text
  // is set afterwards: language text 2200, a space, then kProgramVersion.
  ApplyLanguage(this, ws.Language);
  setWindowTitle(CaptionAsTitle(windowTitle()));
  lblVersion->setText(LangQ(ws.Language, 2200) + ' ' + kProgramVersion);
  setMinimumWidth(420);
  tr716::FitToScreen(this);
}

// ---- FrmLanguage ----------------------------------------------------------------------------

FrmLanguage::FrmLanguage(Workspace& ws, QWidget* parent) : QDialog(parent), ws_(ws) {
  setObjectName("FrmLanguage");
  TextId(this, 1503);
  auto* label1 = new QLabel(this);
  label1->setObjectName("Label1");
  TextId(label1, 1503);
  auto* combo1 = new QComboBox(this);
  combo1->setObjectName("Combo1");
  combo1->addItem(LangQ(ws.Language, 1501));
  combo1->addItem(LangQ(ws.Language, 1502));
  // The current item follows IsChinese: index 1 when it is true, else 0. OK passes index + 1 to
  // SetLanguage, so the item order here must match the language numbering.
  combo1->setCurrentIndex(ws.Language.IsChinese() ? 1 : 0);

  auto* ok = new QPushButton(this);
  ok->setObjectName("CommandOK");
  ok->setDefault(true);
  auto* cancel = new QPushButton(this);
  cancel->setObjectName("CommandCancel");
  // OK goes through CommandOK_Click, which stores the choice before accepting. Cancel rejects and
  // leaves the workspace as it was.
  connect(ok, &QPushButton::clicked, this, &FrmLanguage::CommandOK_Click);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addWidget(label1);
  row->addWidget(combo1, 1);
  layout->addLayout(row);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);

  ApplyLanguage(this, ws.Language);
  // The OK and Cancel buttons carry no text id, so SetOkCancelCaptions gives them their captions.
  SetOkCancelCaptions(this, ws.Language);
  setMinimumWidth(320);
  tr716::FitToScreen(this);
}

void FrmLanguage::CommandOK_Click() {
  // The combo box is found by object name, so it must keep the name Combo1 for OK to work.
  const auto* combo1 = findChild<QComboBox*>("Combo1");
  // Index 0 becomes language 1 and index 1 becomes language 2. Setup.Language then copies the
  // index that SetLanguage settled on, and that index is what the file receives.
  ws_.Language.SetLanguage(combo1->currentIndex() + 1);
  ws_.Setup.Language = ws_.Language.LanguageIndex;
  // Kept for the next start; should the file refuse, this run still speaks the choice.
  WriteLanguageSetting(ws_.Paths.ConfigDir / kMySetupIniName, ws_.Setup.Language);
  accept();
}

}  // namespace tr716
