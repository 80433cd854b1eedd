#pragma once
// The radio commands of the main window: Program > Read, Program > Write, Program >
// Password, Settings > Port, Edit > Embedded message (identity read) and the tree's
// embedded-message node (the viewer without reading). One serial port and one response
// timer serve every transfer of the program run, so that the simulated radio keeps what
// was written into it.
#include <QObject>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "link/link_session.h"
#include "link/serial_port.h"
#include "link/transfer.h"
#include "model/option_rules.h"
#include "ui/fleet/frm_fleet.h"
#include "ui/link/frm_comset.h"

namespace tr716::sim {
class SimulatedRadioHost;
}

namespace tr716 {

class FrmMain;
class FrmProgress;
struct Workspace;

// The port and timer of the transfers and the list of ports present. Anything left empty
// takes the platform's (QSerialPort, QTimer, QSerialPortInfo).
struct LinkDevices {
  std::unique_ptr<SerialPort> port;
  std::unique_ptr<ResponseTimer> timer;
  PortLister ports;
  // The port of each row of Program > Write to several radios; empty: a platform port, with
  // "Simulated radio" served by the program.
  FleetPortMaker fleetPort;
};

class LinkCommands : public QObject {
  Q_OBJECT

 public:
  LinkCommands(FrmMain* main, Workspace& ws, LinkDevices devices = {});
  ~LinkCommands() override;

  // Program > Read: unsaved-changes question, port, confirmation, then the transfer inside
  // FrmProgress; a successful read redraws the grid and the title.
  void mnuProRead_Click();
  // Program > Write: port, confirmation, the image built from the data, then the transfer
  // inside FrmProgress. Stop asks first once blocks are going out: the radio is then left
  // partly written.
  void MnuProWrite_Click();
  // Program > Compare with radio: reads the radio aside (the data set stays) and shows
  // FrmCompare, the data set against what the radio holds.
  void MnuProCompare_Click();
  // Program > Check: what to look at before writing (data_set_check.h), in one message.
  void MnuProCheck_Click();
  // Program > Write to several radios: FrmFleet over the ports present and "Simulated radio".
  void MnuProFleet_Click();
  // The write question's check box "Keep a copy of the radio before writing": on until the
  // user clears it, then as last left.
  bool KeepCopyBeforeWrite() const { return keepCopyBeforeWrite_; }
  void SetKeepCopyBeforeWrite(bool keep) { keepCopyBeforeWrite_ = keep; }
  // The write question's check box "Read the radio back after writing and compare": off until
  // the user ticks it, then as last left.
  bool VerifyAfterWrite() const { return verifyAfterWrite_; }
  // Program > Password: FrmPassWord; OK keeps the password for every later transfer.
  void MnuProPassWord_Click();
  // Settings > Port: FrmComSet; OK keeps the choice and stores it in mysetup.ini.
  void MnuSetCom_Click();
  // Edit > Embedded message: the identity read, without a dialog; FrmEMG when it succeeds.
  void ReadRMGDataFromRadio();
  // Tree node "N9": FrmEMG with what the last read left.
  void ShowEmbeddedMessage();

  // A transfer is running (an identity read runs without a modal dialog).
  bool Busy() const { return session_ && session_->Active(); }
  // The outcome of the last transfer that started.
  const LinkOutcome& LastOutcome() const { return lastOutcome_; }
  SerialPort& Port() { return *port_; }
  ResponseTimer& Timer() { return *timer_; }
  // The progress dialog of the running read or write; nullptr otherwise.
  FrmProgress* Progress() const { return progress_; }

 private:
  // One read or write inside FrmProgress on the program's port, into `target` (the
  // workspace, or one aside for a copy or a compare); its outcome. A failure the link hands
  // back is told through `prompts` once the progress window is gone.
  // `keep`: the session is handed over there instead of going (a write to be verified).
  LinkOutcome RunWithProgress(Workspace& target, LinkOperation operation, TransferOptions options,
                              UserPrompts& prompts, std::unique_ptr<LinkSession>* keep = nullptr);
  // The write of Program > Write followed by the read-back and the comparison; the job-log
  // line says whether the radio held what was sent.
  void WriteAndVerify(TransferOptions options);
  // Until a port has been chosen, a transfer first asks for one with the port dialog (the
  // likely cable selected); false when still none is chosen.
  bool PortChosen();
  // Reads the radio aside and keeps that copy; then the question "what will change". False
  // when the write must not go on (the reason was told).
  bool KeepCopyAndAsk();
  // Reads the radio into a workspace of its own, without the success message; null when
  // the read failed (already told).
  std::unique_ptr<Workspace> ReadAside(LinkOutcome& outcome);
  TransferRecord Record(std::string dataFile) const;
  // The findings of the check, one line each under `head`; empty when there are none.
  std::string FindingsText(bool asQuestion) const;
  void TellRecordProblem(const LinkOutcome& outcome);
  LinkEvents CommonEvents();
  void EndIdentityRead();
  // The session's question, asked once the link's handler has returned (so that no message
  // box runs inside the protocol); the answer goes to the session that asked, if it still
  // waits.
  void AskLater(const LinkQuestion& question);

  FrmMain* main_;
  Workspace& ws_;
  std::unique_ptr<SerialPort> port_;
  std::unique_ptr<ResponseTimer> timer_;
  PortLister ports_;
  FleetPortMaker fleetPort_;
  // The radio behind "Simulated radio" when the default port is used.
  std::unique_ptr<sim::SimulatedRadioHost> simulatedRadio_;
  // The job log and the backups; empty when no user data folder could be found.
  std::filesystem::path userDataDir_;
  bool keepCopyBeforeWrite_ = true;
  bool verifyAfterWrite_ = false;
  std::unique_ptr<UserPrompts> prompts_;  // the running transfer's
  std::unique_ptr<LinkSession> session_;  // declared last: goes before port and timer
  FrmProgress* progress_ = nullptr;
  LinkOutcome lastOutcome_;
  int transfers_ = 0;  // counts the sessions started, so a late answer finds its own
};

// Connects the radio commands to the main window's menu items (the tool-bar buttons follow
// their items) and to tree node "N9". The commands live as long as the window.
LinkCommands* InstallLinkCommands(FrmMain* mainWindow, Workspace& ws, LinkDevices devices = {});

// The ports present, from the platform (QSerialPortInfo).
PortLister SystemPortLister();

// The configured port checked at start (StartupPort, link/port_choice.h, against the ports
// listed and the devices present).
std::string CheckConfiguredPort(const std::string& configured, const PortLister& ports);

}  // namespace tr716
