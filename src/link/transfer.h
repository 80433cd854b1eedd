#pragma once
// The three commands that start a transfer (read, write, identity read) and what a
// successful transfer leaves behind. Shared by the window program and the command-line tool.
//
// A window drives a read or a write like this:
//
//   auto start = BeginRead(ws, port, timer, {.portName = ws.Setup.ComPort,
//                                            .saveChanges = [&] { return SaveFile(); }},
//                          {.progress = [&](int p) { dialog.SetProgressValue(p); },
//                           .ending = [&] { dialog.accept(); },
//                           .finished = [&](const LinkOutcome& o) { if (o.success)
//                           ShowListByData(); }});
//   if (!start.session) {                // declined, or the port failed: nothing was sent
//     for (const Prompt& m : start.failure.Messages()) prompts.Ask(m);
//     return;
//   }
//   dialog.onLoad = [&] { start.session->SendProgram(); };
//   dialog.exec();                       // modal until `ending`
//   for (const Prompt& m : start.session->Outcome().failure.Messages()) prompts.Ask(m);
//
// The link shows no failure itself: the caller shows the start's and the outcome's failure.
// The session must outlive the transfer; destroy it after `finished` (not inside it).
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/result.h"
#include "link/link_session.h"

namespace tr716 {

struct Workspace;

// Where a transfer leaves its traces, so that a dealer can show what went into which radio:
// one line in the job log (jobs.log) for every read, write and identity read, whatever its
// end, with the SHA-256 of the bytes that went over the line when it succeeded; and after a
// successful read a backup of what was read (backups.h), with backups older than a year
// pruned. Neither ever turns a transfer into a failure: what could not be written is told
// in the outcome's recordProblem.
struct TransferRecord {
  std::filesystem::path userDataDir;  // jobs.log and backups/ live here; empty: no job log
  std::filesystem::path backupsDir;   // where backups go instead of userDataDir/backups
  std::string dataFile;               // the data file read into or written from, if any
  bool backupRead = true;             // a successful read keeps a backup
  // A write to be read back afterwards: its job-log line waits for the read-back, whose
  // runner sets `verified` and calls RecordTransfer; a write whose port would not open is
  // logged at once as not verified.
  bool verifyAfter = false;
  std::optional<bool> verified;
  // The values this radio of a numbered fleet got (fleet_numbers.h).
  std::vector<std::pair<std::string, std::string>> numbers;
  bool Wanted() const { return !userDataDir.empty() || !backupsDir.empty(); }
};

struct TransferOptions {
  std::string portName;  // "" means ws.Setup.ComPort
  // Ask the confirmation ("Read data from radio. Do you wish continue?"). The command line
  // is the user's explicit request and skips it.
  bool confirm = true;
  // Read only: asked when the data set has unsaved changes and the user answers Yes to
  // "MSG" 9001 (File > Save of the window); false when nothing was saved. Without it the
  // question is not asked.
  std::function<bool()> saveChanges;
  // Where questions and the success messages go; null means ws.Prompts.
  UserPrompts* prompts = nullptr;
  // Factory mode, write: whether the test block goes into the radio. Unset: it does, after
  // asking first (ChooseTestBlock) when the test data are not known.
  std::optional<bool> writeTestBlock;
  // Factory mode, write: test data that carry another radio's own bytes are written without
  // the question (LinkQuestion::Kind::TestDataOwner); the user said so beforehand.
  bool acceptTestDataOfAnotherRadio = false;
  TransferRecord record;
};

// Factory mode: test data that did not come from a radio or a .ted file are the radio's
// calibration only by chance, so a write asks (Yes/No/Cancel) before sending them.
enum class TestBlockChoice { Write, Skip, Cancel };
TestBlockChoice ChooseTestBlock(Workspace& ws, UserPrompts& prompts);

struct TransferStart {
  std::unique_ptr<LinkSession> session;  // ready for SendProgram; null when not started
  bool declined = false;                 // the user said Cancel to the confirmation
  std::string error;  // why it did not start, one line in English (as LinkOutcome::reason)
  // What the user is to be told of it (the port that would not open, the data that did not
  // encode); empty when the user declined.
  LinkFailure failure;
};

// Read command: unsaved-changes question, PrepareTransfer, confirmation, default fill.
TransferStart BeginRead(Workspace& ws, SerialPort& port, ResponseTimer& timer,
                        const TransferOptions& options, LinkEvents events = {});

// Write command: PrepareTransfer, confirmation, then the image is built (PrepareWriteImage).
// An encoding error stops it before any frame is sent: it comes back as the start's failure
// (the encoder's message and detail) and the port is closed again.
TransferStart BeginWrite(Workspace& ws, SerialPort& port, ResponseTimer& timer,
                         const TransferOptions& options, LinkEvents events = {});

// Identity read: PrepareTransfer, default fill and the handshake at once (no confirmation,
// no progress dialog). The session is running when returned.
TransferStart BeginIdentityRead(Workspace& ws, SerialPort& port, ResponseTimer& timer,
                                const TransferOptions& options, LinkEvents events = {});

// The image a write sends (EncodeImage) into ws.Image; bytes 0..15 stay. The first encoder
// error otherwise; the caller shows it.
Status PrepareWriteImage(Workspace& ws);

// A session for one more radio of a write whose image is already built (several radios
// written with the same data): PrepareTransfer only.
TransferStart BeginWriteOfPreparedImage(Workspace& ws, SerialPort& port, ResponseTimer& timer,
                                        const TransferOptions& options, LinkEvents events = {});

// Writes the job-log line of a transfer that has ended (and the backup of a read), filling
// the outcome's backupFile and recordProblem. Sessions started by the Begin... commands with
// a userDataDir run this themselves.
void RecordTransfer(const Workspace& ws, const LinkSession& session, const TransferRecord& record,
                    LinkOutcome& outcome,
                    std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

// A workspace for a radio read aside from the data being edited (the copy kept before a
// write, a compare with a radio): the same folders, language, model identity and password,
// and the given prompts; a copy of the data set, which a read then decodes over.
std::unique_ptr<Workspace> AsideWorkspace(const Workspace& ws, UserPrompts* prompts);

// Verify after write: what a read of the radio brought back (`readBack`, its session `read`)
// against what the write sent (`written`, after its session `write` succeeded): the written
// blocks and, when the write carried it, the test block as it went into the radio. An error
// naming the first address that differs and both bytes there; also when the read-back did
// not succeed.
Status CompareReadBack(const Workspace& written, const LinkSession& write,
                       const Workspace& readBack, const LinkSession& read);

// The job-log operation name: "read", "write", "ident".
const char* JobOperationName(LinkOperation operation);

// How a transfer ended, and what the radio said of itself in it.
struct TransferEnd {
  LinkOperation operation = LinkOperation::Idle;
  LinkEnd end = LinkEnd::Failed;
  std::optional<IdentReply> identification;  // the radio's last identification, if any
  // Factory mode. Read: the radio's test block, only on success. Write: the test block that
  // went into the radio (whatever came after).
  std::optional<std::array<std::uint8_t, 16>> testData;
};

// Run by the session when its transfer ends, before the closing message.
// Whatever the end: the radio's identification (if it gave one) is handed over: model name,
// version, the radio's band code and text, killed and stunned, and the feature flags rise
// by its bits.
// On success, the completion actions. Read: the radio's band becomes the band, every block
// is decoded into the records, the data set becomes the untitled "new.dat", counted as
// modified until it is saved (UnsavedRead); in factory mode the radio's test block becomes the
// test data. Identity read: the embedded identity data is
// decoded. Write: nothing.
void CompleteTransfer(Workspace& ws, const TransferEnd& end);

}  // namespace tr716
