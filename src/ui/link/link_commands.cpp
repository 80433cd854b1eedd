#include "ui/link/link_commands.h"

#include <QAction>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "files/data_set_check.h"
#include "files/data_set_diff.h"
#include "files/user_data_dir.h"
#include "image/workspace.h"
#include "link/link_texts.h"
#include "link/port_choice.h"
#include "link/transfer.h"
#include "platform/qt_serial_port.h"
#include "sim/pty_runner.h"
#include "ui/common/apply_language.h"
#include "ui/common/qt_prompts.h"
#include "ui/common/qt_text.h"
#include "ui/fleet/frm_compare.h"
#include "ui/link/frm_emg.h"
#include "ui/link/frm_password.h"
#include "ui/link/frm_progress.h"
#include "ui/main/main_window.h"

namespace tr716 {

namespace {

// The prompts of a read made aside (the copy before a write, a compare): its success message
// would only stand in the way of what follows; everything else is told as usual.
class AsideReadPrompts : public UserPrompts {
 public:
  AsideReadPrompts(UserPrompts& inner, std::string readDone)
      : inner_(inner), readDone_(std::move(readDone)) {}
  PromptAnswer Ask(const Prompt& prompt) override {
    if (prompt.buttons == PromptButtons::Ok && prompt.text == readDone_) return PromptAnswer::Ok;
    return inner_.Ask(prompt);
  }

 private:
  UserPrompts& inner_;
  std::string readDone_;
};

// A transfer that failed or did not start: what went wrong, one message box each, as the link
// hands it back.
void TellFailure(UserPrompts& prompts, const LinkFailure& failure) {
  for (const Prompt& message : failure.Messages()) prompts.Ask(message);
}

std::string PathOfDataFile(const Workspace& ws) {
  if (ws.NeverSaved) return {};
  std::error_code ec;
  return std::filesystem::absolute(ws.DataFileName, ec).string();
}
}  // namespace

PortLister SystemPortLister() {
  return [] { return platform::ListSerialPorts(false); };
}

std::string CheckConfiguredPort(const std::string& configured, const PortLister& ports) {
  return StartupPort(configured, ports ? ports() : std::vector<std::string>{}, DevicePresent);
}

LinkCommands::LinkCommands(FrmMain* main, Workspace& ws, LinkDevices devices)
    : QObject(main),
      main_(main),
      ws_(ws),
      port_(std::move(devices.port)),
      timer_(std::move(devices.timer)),
      ports_(std::move(devices.ports)) {
  if (!port_) {
    simulatedRadio_ = std::make_unique<sim::SimulatedRadioHost>();
    port_ = std::make_unique<platform::QtSerialPort>(
        [radio = simulatedRadio_.get()] { return radio->Launch(); }, ws_.Texts());
  }
  if (!timer_) timer_ = std::make_unique<platform::QtResponseTimer>();
  if (!ports_) ports_ = SystemPortLister();
  fleetPort_ = std::move(devices.fleetPort);
  if (!fleetPort_)
    fleetPort_ = [this](const std::string&) -> std::unique_ptr<SerialPort> {
      if (!simulatedRadio_) simulatedRadio_ = std::make_unique<sim::SimulatedRadioHost>();
      return std::make_unique<platform::QtSerialPort>(
          [radio = simulatedRadio_.get()] { return radio->Launch(); }, ws_.Texts());
    };
  // Without a user data folder the transfers still run; they are just not recorded.
  if (const Result<std::filesystem::path> dir = UserDataDir(); dir) userDataDir_ = *dir;
}

TransferRecord LinkCommands::Record(std::string dataFile) const {
  TransferRecord record;
  record.userDataDir = userDataDir_;
  record.dataFile = std::move(dataFile);
  return record;
}

void LinkCommands::TellRecordProblem(const LinkOutcome& outcome) {
  if (outcome.recordProblem.empty()) return;
  ws_.Prompts->Tell(ws_.LangText(texts::kRecordFailed) + "\n" + outcome.recordProblem,
                    PromptIcon::Warning);
}

LinkCommands::~LinkCommands() {
  // A transfer still running when the window goes is dropped without a word; the session
  // closes the port behind it.
  session_.reset();
}

LinkEvents LinkCommands::CommonEvents() {
  LinkEvents events;
  QPointer<FrmMain> main = main_;
  // The identification raised feature flags: their menu items and tree nodes appear.
  events.flagsChanged = [main] {
    if (!main) return;
    main->ShowFeatureMenus();
    main->LoadShowTree();
  };
  // Questions are asked from the event loop, not from inside the link's handler.
  events.question = [this](const LinkQuestion& question) { AskLater(question); };
  return events;
}

void LinkCommands::AskLater(const LinkQuestion& question) {
  const int transfer = transfers_;
  QTimer::singleShot(0, this, [this, question, transfer] {
    const auto same = [&] { return session_ && transfers_ == transfer && session_->Asking(); };
    if (!same() || !prompts_) return;
    if (question.kind == LinkQuestion::Kind::Password) {
      const std::optional<std::string> entered = prompts_->AskPassword(question.currentPassword);
      if (same()) session_->AnswerPassword(entered);
    } else {
      const PromptAnswer answer = prompts_->Ask(question.prompt);
      if (same()) session_->Answer(answer);
    }
  });
}

LinkOutcome LinkCommands::RunWithProgress(Workspace& target, LinkOperation operation,
                                          TransferOptions options, UserPrompts& inner,
                                          std::unique_ptr<LinkSession>* keep) {
  const bool reading = operation == LinkOperation::Read;
  FrmProgress dialog(ws_.Language, operation, main_);
  prompts_ = std::make_unique<PassWordPrompts>(inner, ws_.Language, &dialog);

  LinkEvents events = CommonEvents();
  events.progress = [&dialog](int percent) { dialog.SetProgressValue(percent); };
  events.ending = [&dialog] { dialog.Unload(); };
  if (reading && &target == &ws_) {
    QPointer<FrmMain> main = main_;
    // The read replaced the data set as a new file does: it starts the undo history afresh,
    // which also keeps its change from being named after the next command.
    events.completed = [main] {
      if (!main) return;
      main->ForgetUndo();
      main->ShowListByData();
    };
  }

  options.prompts = prompts_.get();
  TransferStart start = reading ? BeginRead(target, *port_, *timer_, options, std::move(events))
                                : BeginWrite(target, *port_, *timer_, options, std::move(events));
  if (!start.session) {
    // Declined, the port failed, or the data did not encode: nothing sent.
    lastOutcome_ = LinkOutcome{true, false, start.error};
    lastOutcome_.failure = start.failure;
    TellFailure(inner, start.failure);
    prompts_.reset();
    return lastOutcome_;
  }
  session_ = std::move(start.session);
  ++transfers_;
  LinkSession* session = session_.get();
  dialog.SetOnLoad([session] { session->SendProgram(); });
  dialog.SetOnStop([session] { session->Stop(); });
  // A read stops without a word; a write asks once its blocks are going out.
  dialog.SetStopNeedsQuestion([session] { return session->RadioWritingStarted(); });

  progress_ = &dialog;
  dialog.exec();
  progress_ = nullptr;
  // The dialog only closes at the end of the transfer; should it have gone another way, the
  // transfer does not run on without it.
  if (session_->Active()) session_->Abort("the progress window was closed");
  lastOutcome_ = session_->Outcome();
  // Told once the progress window is gone.
  TellFailure(inner, lastOutcome_.failure);
  if (keep)
    *keep = std::move(session_);
  else
    session_.reset();
  prompts_.reset();
  return lastOutcome_;
}

bool LinkCommands::PortChosen() {
  if (ws_.Setup.ComPort.empty()) MnuSetCom_Click();
  return !ws_.Setup.ComPort.empty();
}

void LinkCommands::mnuProRead_Click() {
  if (Busy() || !PortChosen()) return;
  TransferOptions options;
  options.saveChanges = [this] { return main_->FileSave(); };
  options.record = Record({});  // the backup is the file the data went to
  TellRecordProblem(RunWithProgress(ws_, LinkOperation::Read, options, *ws_.Prompts));
}

void LinkCommands::MnuProWrite_Click() {
  if (Busy() || !PortChosen()) return;
  std::vector<PromptCheck> checks{{ws_.LangText(texts::kKeepCopy), keepCopyBeforeWrite_},
                                  {ws_.LangText(texts::kVerify), verifyAfterWrite_}};
  // What the check finds stands first: the dealer decides with it in view.
  const std::string findings = FindingsText(true);
  const PromptAnswer answer = ws_.Prompts->AskWithCheckBoxes(
      Prompt{findings.empty() ? ws_.Builtin(BuiltinText::ConfirmWrite)
                              : findings + "\n\n" + ws_.Builtin(BuiltinText::ConfirmWrite),
             PromptIcon::Question,
             PromptButtons::OkCancel,
             {}},
      checks);
  const bool keep = checks[0].checked;
  keepCopyBeforeWrite_ = keep;
  verifyAfterWrite_ = checks[1].checked;
  if (answer != PromptAnswer::Ok) {
    lastOutcome_ = LinkOutcome{true, false, "cancelled"};
    return;
  }
  if (keep) {
    // Data that does not encode would stop the write anyway: say so before half a minute of
    // reading, not after.
    if (const Status encoded = PrepareWriteImage(ws_); !encoded) {
      ws_.Prompts->Tell(encoded.error().TwoLines());
      lastOutcome_ = LinkOutcome{true, false, encoded.error().OneLine()};
      return;
    }
    if (!KeepCopyAndAsk()) return;
  }
  TransferOptions options;
  options.confirm = false;  // asked above
  options.record = Record(PathOfDataFile(ws_));
  if (verifyAfterWrite_) return WriteAndVerify(options);
  TellRecordProblem(RunWithProgress(ws_, LinkOperation::Write, options, *ws_.Prompts));
}

void LinkCommands::WriteAndVerify(TransferOptions options) {
  options.record.verifyAfter = true;
  // "Write completed" waits for the read-back's verdict.
  AsideReadPrompts quietWrite(*ws_.Prompts, ws_.LangText(texts::kWriteDone));
  std::unique_ptr<LinkSession> write;
  LinkOutcome outcome = RunWithProgress(ws_, LinkOperation::Write, options, quietWrite, &write);
  if (!write) return;  // never started: told, and logged when the port failed
  if (outcome.success) {
    std::unique_ptr<Workspace> aside = AsideWorkspace(ws_, ws_.Prompts);
    AsideReadPrompts quietRead(*ws_.Prompts, ws_.LangText(texts::kReadDone));
    TransferOptions readOptions;
    readOptions.confirm = false;
    readOptions.portName = options.portName;
    std::unique_ptr<LinkSession> read;
    const LinkOutcome readOutcome =
        RunWithProgress(*aside, LinkOperation::Read, readOptions, quietRead, &read);
    ws_.Flags = aside->Flags;
    const Status same =
        read ? CompareReadBack(ws_, *write, *aside, *read)
             : Status(MakeError("verify failed",
                                "the radio could not be read back: " + readOutcome.reason));
    if (same) {
      ws_.Prompts->Tell(ws_.LangText(texts::kVerified));
    } else {
      outcome.success = false;
      outcome.end = LinkEnd::Failed;
      outcome.reason = same.error().OneLine();
      ws_.Prompts->Tell(ws_.LangText(texts::kNotVerified) + "\n" + same.error().OneLine(),
                        PromptIcon::Critical);
    }
  }
  TransferRecord record = options.record;
  record.verified = outcome.success;
  RecordTransfer(ws_, *write, record, outcome);
  lastOutcome_ = outcome;
  TellRecordProblem(outcome);
}

std::unique_ptr<Workspace> LinkCommands::ReadAside(LinkOutcome& outcome) {
  std::unique_ptr<Workspace> aside = AsideWorkspace(ws_, ws_.Prompts);
  AsideReadPrompts quiet(*ws_.Prompts, ws_.LangText(texts::kReadDone));
  TransferOptions options;
  options.confirm = false;
  options.portName = ws_.Setup.ComPort;
  options.record = Record({});
  outcome = RunWithProgress(*aside, LinkOperation::Read, options, quiet);
  // What the radio said of itself raises the feature flags, as any read does.
  ws_.Flags = aside->Flags;
  if (!outcome.success) return nullptr;
  return aside;
}

bool LinkCommands::KeepCopyAndAsk() {
  LinkOutcome read;
  std::unique_ptr<Workspace> radio = ReadAside(read);
  if (!radio) return false;  // the read's failure was told; nothing is written
  if (read.backupFile.empty()) {
    ws_.Prompts->Tell(ws_.LangText(texts::kCopyFailed) + "\n" + read.recordProblem,
                      PromptIcon::Critical);
    lastOutcome_ = LinkOutcome{true, false, "the copy of the radio could not be kept"};
    return false;
  }
  TellRecordProblem(read);  // a job log that failed does not stop the write

  const RadioDataSet before = DataSetWithBand(*radio);
  const RadioDataSet after = DataSetWithBand(ws_);
  const std::size_t changes = DiffDataSets(before, after).size();
  QMessageBox box(QMessageBox::Question, kApplicationTitle,
                  LangQ(ws_.Language, texts::kCopyKept) + "\n" + Q(read.backupFile) + "\n\n" +
                      LangQ(ws_.Language, texts::kDifferences).arg(static_cast<qsizetype>(changes)),
                  QMessageBox::NoButton, main_);
  box.setObjectName("WriteChangesQuestion");
  QPushButton* write = box.addButton(LangQ(ws_.Language, texts::kWrite), QMessageBox::AcceptRole);
  write->setObjectName("CommandWrite");
  QPushButton* show =
      box.addButton(LangQ(ws_.Language, texts::kWhatWillChangeButton), QMessageBox::ActionRole);
  show->setObjectName("CommandChanges");
  show->setEnabled(changes > 0);
  QPushButton* cancel = box.addButton(LangQ(ws_.Language, texts::kCancel), QMessageBox::RejectRole);
  cancel->setObjectName("CommandCancel");
  box.setDefaultButton(write);
  box.setEscapeButton(cancel);
  for (;;) {
    box.exec();
    if (box.clickedButton() != show) break;
    const QString radioName = LangQ(ws_.Language, texts::kRadio) + " (" +
                              PortDisplayName(ws_.Setup.ComPort, ws_.Language) + ")";
    FrmCompare compare(ws_.Language, LangQ(ws_.Language, texts::kWhatWillChange), before, radioName,
                       after, LangQ(ws_.Language, 7152), main_);
    compare.exec();
  }
  if (box.clickedButton() == write) return true;
  lastOutcome_ = LinkOutcome{true, false, "cancelled after the copy was kept"};
  return false;
}

void LinkCommands::MnuProCompare_Click() {
  if (Busy() || !PortChosen()) return;
  LinkOutcome read;
  std::unique_ptr<Workspace> radio = ReadAside(read);
  if (!radio) return;
  TellRecordProblem(read);
  const QString radioName = LangQ(ws_.Language, texts::kRadio) + " (" +
                            PortDisplayName(ws_.Setup.ComPort, ws_.Language) + ")";
  FrmCompare compare(ws_.Language, CaptionAsTitle(LangQ(ws_.Language, 7162)) + " - " + radioName,
                     DataSetWithBand(ws_), LangQ(ws_.Language, 7152), DataSetWithBand(*radio),
                     radioName, main_);
  compare.exec();
}

std::string LinkCommands::FindingsText(bool asQuestion) const {
  const TextLookup text = ws_.Texts();
  // Program > Check asks nothing: the head line without its question.
  return FindingsMessage(CheckDataSet(ws_.Data, ws_.Identity, ws_.Flags, text), text, asQuestion);
}

void LinkCommands::MnuProCheck_Click() {
  const std::string findings = FindingsText(false);
  ws_.Prompts->Ask(Prompt{findings.empty() ? ws_.LangText(texts::kCheckNothingFound) : findings,
                          findings.empty() ? PromptIcon::Information : PromptIcon::Warning,
                          PromptButtons::Ok,
                          CaptionAsTitle(LangQ(ws_.Language, 7200)).toStdString()});
}

void LinkCommands::MnuProFleet_Click() {
  if (Busy()) return;
  std::vector<std::string> ports = ports_ ? ports_() : std::vector<std::string>{};
  // A typed device path is offered too, and the demonstration radio, so the dialog can be
  // tried without hardware.
  for (const std::string& extra : {ws_.Setup.ComPort, std::string(kSimulatedRadioPort)})
    if (!extra.empty() && std::find(ports.begin(), ports.end(), extra) == ports.end())
      ports.push_back(extra);
  FrmFleet fleet(ws_, ports, fleetPort_, Record(PathOfDataFile(ws_)), main_);
  fleet.exec();
  main_->ShowFeatureMenus();
  main_->LoadShowTree();
}

void LinkCommands::MnuProPassWord_Click() {
  EditRadioPassword(ws_.Language, ws_.RadioPassword, main_);
}

void LinkCommands::MnuSetCom_Click() {
  FrmComSet dialog(ws_.Language, ws_.Setup.ComPort, ports_, main_);
  if (dialog.exec() != QDialog::Accepted) return;
  if (const Status kept = KeepPortChoice(ws_, dialog.Choice()); !kept)
    ws_.Prompts->Tell(kept.error().TwoLines(), PromptIcon::Warning);
}

void LinkCommands::ReadRMGDataFromRadio() {
  if (Busy() || !PortChosen()) return;
  prompts_ = std::make_unique<PassWordPrompts>(*ws_.Prompts, ws_.Language, main_);
  LinkEvents events = CommonEvents();
  // The session may not be destroyed from inside its own callback: the viewer and the
  // clean-up follow once the link's handler has returned.
  events.finished = [this](const LinkOutcome&) {
    QTimer::singleShot(0, this, [this] { EndIdentityRead(); });
  };
  TransferOptions options;
  options.prompts = prompts_.get();
  options.record = Record({});
  TransferStart start = BeginIdentityRead(ws_, *port_, *timer_, options, std::move(events));
  if (!start.session) {
    lastOutcome_ = LinkOutcome{true, false, start.error};
    lastOutcome_.failure = start.failure;
    TellFailure(*ws_.Prompts, start.failure);
    prompts_.reset();
    return;
  }
  session_ = std::move(start.session);
  ++transfers_;
}

void LinkCommands::EndIdentityRead() {
  if (!session_ || session_->Active()) return;
  lastOutcome_ = session_->Outcome();
  session_.reset();
  TellFailure(*ws_.Prompts, lastOutcome_.failure);
  prompts_.reset();
  TellRecordProblem(lastOutcome_);
  if (lastOutcome_.success) ShowEmbeddedMessage();
}

void LinkCommands::ShowEmbeddedMessage() {
  FrmEMG viewer(ws_, main_);
  viewer.exec();
}

LinkCommands* InstallLinkCommands(FrmMain* mainWindow, Workspace& ws, LinkDevices devices) {
  if (!mainWindow) return nullptr;
  auto* commands = new LinkCommands(mainWindow, ws, std::move(devices));
  const auto on = [&](const char* name, void (LinkCommands::*slot)()) {
    QAction* action = mainWindow->Action(QString::fromLatin1(name));
    if (!action) return;
    QObject::connect(action, &QAction::triggered, commands, slot);
    action->setEnabled(true);
  };
  // The tool-bar buttons TCommRead, TCommWrite and TCommPort trigger these items.
  on("mnuProRead", &LinkCommands::mnuProRead_Click);
  on("MnuProWrite", &LinkCommands::MnuProWrite_Click);
  on("MnuProCompare", &LinkCommands::MnuProCompare_Click);
  on("MnuProFleet", &LinkCommands::MnuProFleet_Click);
  on("MnuProCheck", &LinkCommands::MnuProCheck_Click);
  on("MnuProPassWord", &LinkCommands::MnuProPassWord_Click);
  on("MnuSetCom", &LinkCommands::MnuSetCom_Click);
  on("MnuEMg", &LinkCommands::ReadRMGDataFromRadio);
  QPointer<LinkCommands> guard = commands;
  mainWindow->SetTreeNodeHandler(QStringLiteral("N9"), [guard] {
    if (guard) guard->ShowEmbeddedMessage();
  });
  return commands;
}

}  // namespace tr716
