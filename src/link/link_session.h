#pragma once
// One transfer with one radio: the programming protocol as a state machine. It owns no I/O:
// it is driven by "bytes received" and "time-out" and acts through the SerialPort and
// ResponseTimer it is given, and through the workspace's prompts for its questions. Several
// sessions (on several ports) may run side by side over one workspace.
//
// Course of a transfer (LinkStep):
//   1 handshake -> 2 identification -> 3 password block -> 4 blocks ... -> 69 "END" -> idle
//   A restart (new password, Retry after a time-out) sends "END" first (step 45), then the
//   handshake again; every restart repeats identification and password and starts again
//   from the first block.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "link/frames.h"
#include "link/serial_port.h"

namespace tr716 {

struct Workspace;
class UserPrompts;

enum class LinkOperation : std::int32_t { Idle = 0, Read = 1, Write = 2, IdentityRead = 3 };

enum class LinkStep : std::int16_t {
  Idle = 0,
  Handshake = 1,
  Identification = 2,
  Password = 3,
  Blocks = 4,
  FactoryBlock = 31,  // factory test block fetched before a write
  Restarting = 45,    // "END" sent before a new handshake
  Closing = 69,       // "END" sent at the end
};

struct LinkOutcome {
  bool finished = false;
  bool success = false;
  std::string reason;  // why it failed, one line in English (for logs and the command line)
};

// What a window or the command-line tool hears of a transfer. Each is optional. None of
// them may destroy the session; defer that (for example with a queued call).
struct LinkEvents {
  // SetProgressValue: 0..100, for the progress dialog.
  std::function<void(int percent)> progress;
  // An identification raised feature flags: show the menu items, rebuild the tree.
  std::function<void()> flagsChanged;
  // The transfer is over, before its closing message: unload the progress dialog.
  std::function<void()> ending;
  // A successful transfer's completion actions have run, before its success message: the
  // window redraws the data read, so the message stands over the new grid.
  std::function<void()> completed;
  // The transfer is over and its completion actions have run: redraw, show the viewer.
  std::function<void(const LinkOutcome&)> finished;
};

class LinkSession final : private SerialPortListener {
 public:
  // prompts: where questions and messages go; null means ws.Prompts.
  LinkSession(Workspace& ws, SerialPort& port, ResponseTimer& timer, LinkOperation operation,
              LinkEvents events = {}, UserPrompts* prompts = nullptr);
  ~LinkSession() override;
  LinkSession(const LinkSession&) = delete;
  LinkSession& operator=(const LinkSession&) = delete;

  // Sets the address range of the operation, resets the tries and (re)opens the port.
  // A port that cannot be opened shows "OTHER" 2002 with the port and the reason, and
  // gives false.
  bool PrepareTransfer(const std::string& portName);
  // Starts (or restarts) the exchange with the handshake "PROGRAM".
  void SendProgram();
  // Handlers of the two event sources; tests call them directly.
  void OnReceive(std::span<const std::uint8_t> bytes);
  void OnTimeout();
  // The port failed while open (device gone): the transfer fails at once.
  void OnPortError(const std::string& what) override;
  // Ends the transfer: closes the port, reports, runs the completion actions on success.
  void FinishTransfer(bool success);

  // Gives up a transfer that is waiting, as if the user had cancelled (program shutdown,
  // a signal in the command-line tool).
  void Abort(const std::string& reason);

  bool Active() const { return operation_ != LinkOperation::Idle; }
  LinkOperation Operation() const { return operation_; }
  LinkOperation StartedOperation() const { return startedOperation_; }
  LinkStep Step() const { return step_; }
  const LinkOutcome& Outcome() const { return outcome_; }
  const std::string& PortName() const { return portName_; }

  // Transfer state, for tests and displays.
  std::uint32_t StartAddress() const { return startAddress_; }
  std::uint32_t EndAddress() const { return endAddress_; }
  std::uint32_t CurrentAddress() const { return currentAddress_; }
  std::size_t EchoLength() const { return echoLength_; }
  std::size_t ExpectedInputLength() const { return expectedInput_; }
  int LastPercent() const { return lastPercent_; }
  int HandshakeTries() const { return handshakeTries_; }
  int IdentTries() const { return identTries_; }
  int PasswordTries() const { return passwordTries_; }
  const std::vector<std::int16_t>& BlockTries() const { return blockTries_; }
  std::size_t BlockSize() const;

 private:
  void OnBytesReceived(std::span<const std::uint8_t> bytes) override { OnReceive(bytes); }

  void Send(const Frame& frame);
  void SendIdentRequest();
  void SendPasswordRequest();
  void SendReadRequest();
  void SendWriteFrame();
  void EndTransfer();
  void RestartTransfer();
  void NextReadBlock();
  void ReadBlockAgain();
  void NextWriteBlock();
  void WriteBlockAgain();
  void Advance();
  void ReportProgress();
  void ResetTries();
  void ResetToFirstBlock();

  bool AcceptIdentification(std::span<const std::uint8_t, kIdentReplySize> reply);
  void CheckPassword(std::span<const std::uint8_t> data);
  void StoreBlock(const DataFrameView& frame);

  // The exhausted branches of the time-out table.
  enum class PortAfterTries { Open, Closed };
  void TryAgainOrGiveUp(std::int16_t& tries, void (LinkSession::*resend)(),
                        const std::string& reason, PortAfterTries port);
  void AskRetryWithPortClosed();
  void AskRetryWithPortOpen();
  bool AskRetry();
  bool ReopenPort();

  void Fail(const std::string& reason);
  void Tell(const std::string& text);
  UserPrompts& Prompts();

  Workspace& ws_;
  SerialPort& port_;
  ResponseTimer& timer_;
  UserPrompts* prompts_;
  LinkEvents events_;

  LinkOperation operation_;
  LinkOperation startedOperation_;
  LinkStep step_ = LinkStep::Idle;
  std::string portName_;
  std::size_t echoLength_ = 0;
  std::size_t expectedInput_ = 0;
  std::uint32_t startAddress_ = 0, endAddress_ = 0, currentAddress_ = 0;
  int lastPercent_ = 0;
  std::int16_t handshakeTries_ = 3, identTries_ = 3, passwordTries_ = 3;
  std::vector<std::int16_t> blockTries_;
  bool factoryHandshake_ = false;
  int sendAgainInARow_ = 0;      // "send again" answers for the block in hand
  bool asking_ = false;          // a question is on screen: answers wait
  std::string lostWhileAsking_;  // the port failed while a question was on screen
  std::string failureDetail_;    // an extra line for the failure message
  LinkOutcome outcome_;
};

// Failure and success texts, completion actions: see transfer.h.

}  // namespace tr716
