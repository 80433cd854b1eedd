#pragma once
// One transfer with one radio: the programming protocol as a state machine. It owns no I/O:
// it is driven by "bytes received" and "time-out" and acts through the SerialPort and
// ResponseTimer it is given. Several sessions (on several ports) may run side by side over
// one workspace: what a radio says of itself stays in its session until the transfer ends.
//
// Course of a transfer (LinkStep):
//   1 handshake -> 2 identification -> 3 password block -> 4 blocks ... -> 69 "END" -> idle
//   Factory mode, read: 3 -> 31 the radio's test block (0x0000) -> 4 blocks from 0x0010.
//   Factory mode, write: 1 "FACTORY" -> 2 -> 3 -> 31 the radio's test block -> 32 the test
//   block written -> 1 "PROGRAM" -> 2 -> 3 -> 4 blocks from 0x0100. Until the test block is
//   acknowledged every handshake of the write is "FACTORY", restarts included.
//   A restart (new password, Retry after a time-out) sends "END" first (step 45), then the
//   handshake again; every restart repeats identification and password and starts again
//   from the first block.
//
// Questions (Retry/Cancel after the tries ran out, the password when the radio's differs)
// are a step of their own: the session stops its timer, hands the question out and waits
// for Answer() / AnswerPassword(); bytes and time-outs meanwhile find nothing to act on.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/result.h"
#include "link/frames.h"
#include "link/serial_port.h"
#include "model/user_prompts.h"

namespace tr716 {

struct Workspace;

enum class LinkOperation : std::int32_t { Idle = 0, Read = 1, Write = 2, IdentityRead = 3 };

enum class LinkStep : std::int16_t {
  Idle = 0,
  Handshake = 1,
  Identification = 2,
  Password = 3,
  Blocks = 4,
  FactoryBlock = 31,  // the radio's test block (0x0000) requested
  FactoryWrite = 32,  // the test block sent, waiting for its acknowledgement
  Restarting = 45,    // "END" sent before a new handshake
  Closing = 69,       // "END" sent at the end
  Asking = 90,        // a question is open; the exchange waits for its answer
};

// How a transfer ended.
enum class LinkEnd {
  Running,    // not yet
  Succeeded,  // every block moved, completion actions run
  Failed,     // refused, no answer, the port failed, or given up by the program
  Stopped,    // the user stopped it (Stop, Escape, Ctrl+C); not a failure of the radio
};

// What the user is told of a transfer that failed, or of a write that was stopped. The link
// shows none of it: the window program shows Messages(), one box each; the command-line tool
// prints the outcome's one-line reason instead.
struct LinkFailure {
  // What went wrong before the transfer gave up, each in a box of its own: the radio is of
  // another model, version or band, killed or stunned; the port would not open again.
  std::vector<Prompt> causes;
  // "Writing the radio failed!" over what happened; the detail's last line names the port
  // when the message is about the exchange with the radio.
  Error message;
  std::string port;  // the port the transfer ran on

  bool Empty() const { return causes.empty() && message.text.empty() && message.detail.empty(); }
  // The causes, then the message (its detail on the lines below it).
  std::vector<Prompt> Messages() const {
    std::vector<Prompt> all = causes;
    if (!message.text.empty() || !message.detail.empty())
      all.push_back(Prompt{message.TwoLines(), PromptIcon::None, PromptButtons::Ok, {}});
    return all;
  }
};

struct LinkOutcome {
  bool finished = false;
  bool success = false;
  std::string reason;  // why it failed or stopped, one line in English (logs, command line)
  LinkEnd end = LinkEnd::Running;
  // A write that was stopped or failed after its first block went out has left the radio
  // partly written.
  bool radioPartlyWritten = false;
  // Factory mode: the test block (0x0000..0x000F) was written into the radio.
  bool testBlockWritten = false;
  // What the transfer left on disk (see TransferRecord in transfer.h): the backup of a
  // successful read, and why the job log or the backup could not be written.
  std::string backupFile{};
  std::string recordProblem{};
  // What the user is to be told of a failure or a stopped write; empty otherwise.
  LinkFailure failure{};
};

// A question the session waits on.
struct LinkQuestion {
  // TestDataOwner: a factory write found that the test data to write carry another radio's
  // own bytes; Yes writes them anyway, anything else ends the write before it sends a block.
  enum class Kind { Retry, Password, TestDataOwner };
  Kind kind = Kind::Retry;
  Prompt prompt;                // Retry: "OTHER" 2003 with Retry and Cancel; TestDataOwner: Yes/No
  std::string currentPassword;  // Password: what the password dialog shows
};

// What a window or the command-line tool hears of a transfer. Each is optional. None of
// them may destroy the session; defer that (for example with a queued call).
struct LinkEvents {
  // SetProgressValue: 0..100, for the progress dialog.
  std::function<void(int percent)> progress;
  // Bytes of memory moved so far out of the whole transfer, after every block: for a progress
  // line that shows bytes and the time left.
  std::function<void(std::int64_t done, std::int64_t whole)> bytes;
  // The transfer has ended and the radio's identification, with its feature flags, has been
  // handed to the workspace: show the menu items, rebuild the tree.
  std::function<void()> flagsChanged;
  // The transfer is over, before its closing message: unload the progress dialog.
  std::function<void()> ending;
  // A successful transfer's completion actions have run, before its success message: the
  // window redraws the data read, so the message stands over the new grid.
  std::function<void()> completed;
  // The transfer is over and its completion actions have run: redraw, show the viewer.
  std::function<void(const LinkOutcome&)> finished;
  // A question the session now waits on. The owner shows it (when it likes: after the
  // current event is handled is best) and calls Answer() or AnswerPassword(). Without it the
  // session asks its prompts at once and goes on with their answer.
  std::function<void(const LinkQuestion&)> question;
};

class LinkSession final : private SerialPortListener {
 public:
  // prompts: where questions and the success messages go; null means ws.Prompts. Failures
  // are not shown: they come back in the outcome (LinkOutcome::failure).
  LinkSession(Workspace& ws, SerialPort& port, ResponseTimer& timer, LinkOperation operation,
              LinkEvents events = {}, UserPrompts* prompts = nullptr);
  ~LinkSession() override;
  LinkSession(const LinkSession&) = delete;
  LinkSession& operator=(const LinkSession&) = delete;

  // Sets the address range of the operation, resets the tries and (re)opens the port.
  // A port that cannot be opened gives false; the outcome then holds "OTHER" 2002 with the
  // port and the reason.
  bool PrepareTransfer(const std::string& portName);
  // Factory mode (fixed for the session): a read fetches the radio's test block after the
  // password, held aside until the read succeeds; a write with `writeTestBlock` begins with
  // "FACTORY" and writes ws.TestData as the test block, keeping the radio's own bytes 0, 1, 14
  // and 15. A factory write that did not write the test block says so at its end.
  void SetFactoryMode(bool factoryMode, bool writeTestBlock);
  // Factory write: test data known to be a radio's (ws.TestDataKnown) whose own bytes 0, 1, 14
  // and 15 differ from the radio's are another radio's adjustment. The session asks before it
  // writes them (TestDataOwner), unless told here that the user has already said so.
  void AcceptTestDataOfAnotherRadio(bool accept) { testDataOwnerAccepted_ = accept; }
  bool WritesTestBlock() const { return carryTestBlock_; }
  // Starts (or restarts) the exchange with the handshake: "PROGRAM", or "FACTORY" while a
  // factory write has its test block still to write.
  void SendProgram();
  // Handlers of the two event sources; tests call them directly.
  void OnReceive(std::span<const std::uint8_t> bytes);
  void OnTimeout();
  // The port failed while open (device gone): the transfer fails at once, or, while a
  // question is open, as soon as it is answered.
  void OnPortError(const std::string& what) override;
  // Ends the transfer: closes the port, hands the radio's identification over, runs the
  // completion actions on success, reports.
  void FinishTransfer(bool success);

  // The answer to the open Retry/Cancel question; to the open password question: the
  // password entered, nullopt for Cancel. Ignored when no such question is open (the
  // transfer may have ended meanwhile).
  void Answer(PromptAnswer answer);
  void AnswerPassword(std::optional<std::string> entered);

  // The user stops the transfer: it ends at once, without a question and without changing
  // the data set. A stopped write says that the radio is partly written (or untouched, when
  // no block had gone out yet); a stopped read or identity read says nothing.
  void Stop();
  // Gives the transfer up as failed (program shutdown, a window closed under it).
  void Abort(const std::string& reason);

  // Run once the transfer has ended and its outcome is settled, before `finished`: keeps the
  // job log and the backups (transfer.h). It may fill the outcome's backup fields.
  using Recorder = std::function<void(const LinkSession&, LinkOutcome&)>;
  void SetRecorder(Recorder recorder) { recorder_ = std::move(recorder); }
  // The addresses that went over the line: [first, last).
  std::uint32_t FirstMovedAddress() const { return startAddress_; }
  std::uint32_t EndOfMovedBytes() const;

  bool Active() const { return operation_ != LinkOperation::Idle; }
  bool Asking() const { return asking_.has_value(); }
  // A write frame has gone out: stopping now leaves the radio partly written.
  bool RadioWritingStarted() const { return writeFramesSent_; }
  // The radio's identification in this session (the last one, when it restarted).
  const std::optional<IdentReply>& Identification() const { return identification_; }
  LinkOperation Operation() const { return operation_; }
  LinkOperation StartedOperation() const { return startedOperation_; }
  // Factory mode: the radio's test block as this transfer fetched it, if it did.
  const std::optional<std::array<std::uint8_t, kBlockSize>>& RadioTestBlock() const {
    return radioTestBlock_;
  }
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
  void SendTestBlockRequest();
  void SendTestBlockWrite();
  void AcceptTestBlock(const DataFrameView& frame);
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
  // What Retry does once answered.
  enum class OnRetry {
    ReopenAndRestart,  // the port was closed for the question: open it, reset the tries
    Restart,           // reset the tries and restart
    RestartAgain,      // "END" of a restart went unanswered: send it again
  };
  void AskRetry(OnRetry onRetry);
  void AskPassword(std::string radioPassword);
  void AskTestDataOwner(const std::array<std::uint8_t, kBlockSize>& radioBlock);
  void Ask(const LinkQuestion& question);
  bool ReopenPort();
  void ConnectionLost(const std::string& what);

  void Fail(const std::string& reason);
  void End(LinkEnd end);
  // The success messages; what went wrong is kept in the outcome instead (AddCause).
  void Tell(const std::string& text);
  void AddCause(std::string text, PromptIcon icon = PromptIcon::None);
  // "OTHER" 2002 over the port's own reason.
  Error PortNotOpened(const Error& why) const;
  // A problem's message with the port it happened on as its last line.
  std::string OnPort(std::string text) const;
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
  bool factoryHandshake_ = false;  // the handshake in hand was "FACTORY"
  bool factoryMode_ = false;
  bool carryTestBlock_ = false;  // read: fetch the test block; write: write it
  std::int16_t testBlockTries_ = 3;
  // The radio's test block as fetched (read: committed only when the read succeeds) and, for
  // a write, the frame that carries the test data into the radio.
  std::optional<std::array<std::uint8_t, kBlockSize>> radioTestBlock_;
  std::array<std::uint8_t, kBlockSize> testBlockToWrite_{};
  bool testBlockWritten_ = false;
  bool testDataOwnerAccepted_ = false;
  int sendAgainInARow_ = 0;  // "send again" answers for the block in hand
  bool writeFramesSent_ = false;
  std::optional<IdentReply> identification_;
  // The open question: what it asks, and what to do with its answer.
  struct OpenQuestion {
    LinkQuestion::Kind kind;
    LinkStep from;              // the step that asked
    OnRetry onRetry;            // Retry/Cancel
    std::string radioPassword;  // the password question: the radio's password
    std::string portLost;       // the port failed while it was open
  };
  std::optional<OpenQuestion> asking_;
  std::string failureDetail_;  // an extra line for the failure message
  LinkOutcome outcome_;
  Recorder recorder_;
};

// Failure and success texts: see link_texts.h; completion actions: see transfer.h.

}  // namespace tr716
