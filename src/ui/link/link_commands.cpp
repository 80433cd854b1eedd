#include "ui/link/link_commands.h"

#include <QAction>
#include <QPointer>
#include <QTimer>

#include "link/port_choice.h"
#include "link/transfer.h"
#include "model/workspace.h"
#include "platform/qt_serial_port.h"
#include "sim/pty_runner.h"
#include "ui/link/frm_emg.h"
#include "ui/link/frm_password.h"
#include "ui/link/frm_progress.h"
#include "ui/main/main_window.h"

namespace tr716 {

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
        [radio = simulatedRadio_.get()] { return radio->Launch(); });
  }
  if (!timer_) timer_ = std::make_unique<platform::QtResponseTimer>();
  if (!ports_) ports_ = SystemPortLister();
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

void LinkCommands::RunWithProgress(LinkOperation operation) {
  if (Busy()) return;
  const bool reading = operation == LinkOperation::Read;
  FrmProgress dialog(ws_.Language, operation, main_);
  prompts_ = std::make_unique<PassWordPrompts>(*ws_.Prompts, ws_.Language, &dialog);

  LinkEvents events = CommonEvents();
  events.progress = [&dialog](int percent) { dialog.SetProgressValue(percent); };
  events.ending = [&dialog] { dialog.Unload(); };
  if (reading) {
    QPointer<FrmMain> main = main_;
    events.completed = [main] {
      if (main) main->ShowListByData();
    };
  }

  TransferOptions options;
  options.prompts = prompts_.get();
  if (reading) options.saveChanges = [this] { main_->FileSave(); };
  TransferStart start = reading ? BeginRead(ws_, *port_, *timer_, options, std::move(events))
                                : BeginWrite(ws_, *port_, *timer_, options, std::move(events));
  if (!start.session) {
    // Declined, the port failed, or the data did not encode: already told, nothing sent.
    lastOutcome_ = LinkOutcome{true, false, start.error};
    prompts_.reset();
    return;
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
  session_.reset();
  prompts_.reset();
}

void LinkCommands::mnuProRead_Click() { RunWithProgress(LinkOperation::Read); }

void LinkCommands::MnuProWrite_Click() { RunWithProgress(LinkOperation::Write); }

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
  if (Busy()) return;
  prompts_ = std::make_unique<PassWordPrompts>(*ws_.Prompts, ws_.Language, main_);
  LinkEvents events = CommonEvents();
  // The session may not be destroyed from inside its own callback: the viewer and the
  // clean-up follow once the link's handler has returned.
  events.finished = [this](const LinkOutcome&) {
    QTimer::singleShot(0, this, [this] { EndIdentityRead(); });
  };
  TransferOptions options;
  options.prompts = prompts_.get();
  TransferStart start = BeginIdentityRead(ws_, *port_, *timer_, options, std::move(events));
  if (!start.session) {
    lastOutcome_ = LinkOutcome{true, false, start.error};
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
  prompts_.reset();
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
