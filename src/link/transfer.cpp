/*
 * Starts and finishes radio transfers around a LinkSession. Each Begin function opens the port
 * through Prepare, asks the user what it must (save first, confirm, test block) and gets the image
 * ready. It returns a TransferStart that holds either a running session or the reason there is
 * none. CompleteTransfer takes the session's end into the workspace, RecordTransfer writes the job
 * log and a read's backup, and CompareReadBack checks a write against a read into a second
 * workspace such as AsideWorkspace builds.
 */
#include "link/transfer.h"

#include <algorithm>
#include <cstdio>

#include "base/hex.h"
#include "base/sha256.h"
#include "files/backups.h"
#include "files/data_file.h"
#include "files/job_log.h"
#include "i18n/texts.h"
#include "image/encode_all.h"
#include "image/workspace.h"
#include "link/link_texts.h"
#include "model/embedded_info.h"
#include "model/model_identity.h"

namespace tr716 {

namespace {

UserPrompts& PromptsOf(Workspace& ws, const TransferOptions& options) {
  // Prompts given in the options take the place of the workspace's own.
  return options.prompts ? *options.prompts : *ws.Prompts;
}

std::string PortOf(const Workspace& ws, const TransferOptions& options) {
  // A port named in the options takes the place of the configured one.
  return options.portName.empty() ? ws.Setup.ComPort : options.portName;
}

// Creates the session and opens the port; null (with the reason) when the port failed.
TransferStart Prepare(Workspace& ws, SerialPort& port, ResponseTimer& timer, LinkOperation op,
                      const TransferOptions& options, LinkEvents events) {
  TransferStart start;
  start.session =
      std::make_unique<LinkSession>(ws, port, timer, op, std::move(events), options.prompts);
  // An unset writeTestBlock counts as writing the test block; BeginWrite may change this after
  // asking the user.
  start.session->SetFactoryMode(ws.FactoryMode, options.writeTestBlock.value_or(true));
  start.session->AcceptTestDataOfAnotherRadio(options.acceptTestDataOfAnotherRadio);
  // With verifyAfter set, no recorder is attached, so the session does not record the write
  // itself.
  if (options.record.Wanted() && !options.record.verifyAfter)
    start.session->SetRecorder(
        [&ws, record = options.record](const LinkSession& session, LinkOutcome& outcome) {
          RecordTransfer(ws, session, record, outcome);
        });
  if (!start.session->PrepareTransfer(PortOf(ws, options))) {
    start.error = start.session->Outcome().reason;
    start.failure = start.session->Outcome().failure;
    // A port that would not open is a transfer that failed: the log says so too.
    if (options.record.Wanted()) {
      LinkOutcome outcome = start.session->Outcome();
      TransferRecord record = options.record;
      // The record marks the transfer as not verified, since no write took place to check.
      if (record.verifyAfter) record.verified = false;
      RecordTransfer(ws, *start.session, record, outcome);
    }
    // Dropping the session leaves start with only the error and the failure, and callers tell this
    // case by the null session.
    start.session.reset();
  }
  return start;
}

// A start the user said Cancel to: no session, nothing to tell.
TransferStart Declined(std::string why = "cancelled") {
  TransferStart start;
  start.declined = true;
  start.error = std::move(why);
  return start;
}

// The confirmation question; Cancel closes the port again.
bool Confirm(Workspace& ws, const TransferOptions& options, BuiltinText text, SerialPort& port,
             TransferStart& start) {
  if (!options.confirm) return true;
  const PromptAnswer answer =
      PromptsOf(ws, options)
          .Ask(Prompt{ws.Builtin(text), PromptIcon::Question, PromptButtons::OkCancel, {}});
  if (answer == PromptAnswer::Ok) return true;
  // Any answer other than Ok declines, Cancel among them. Replacing start destroys the session
  // before the port is closed.
  start = Declined();  // the session goes with its port
  if (port.IsOpen()) port.Close();
  return false;
}

}  // namespace

TransferStart BeginRead(Workspace& ws, SerialPort& port, ResponseTimer& timer,
                        const TransferOptions& options, LinkEvents events) {
  // saveChanges is both the test that a save is possible and the save itself; without it no
  // question is asked.
  if (options.saveChanges && DataSetModified(ws)) {
    const PromptAnswer answer =
        PromptsOf(ws, options)
            .Ask(Prompt{
                SaveBeforeReadText(ws), PromptIcon::Warning, PromptButtons::YesNoCancel, {}});
    // The read replaces the data set: only No goes on without saving. Cancel, or a save that
    // did not happen, stops before the port is opened.
    if (answer == PromptAnswer::Cancel || (answer == PromptAnswer::Yes && !options.saveChanges()))
      return Declined();
  }
  // The port is opened only after the save question, so declining that question leaves the port
  // untouched.
  TransferStart start = Prepare(ws, port, timer, LinkOperation::Read, options, std::move(events));
  if (!start.session) return start;
  if (!Confirm(ws, options, BuiltinText::ConfirmRead, port, start)) return start;
  // Image defaults are filled only once the read is confirmed, so a declined read leaves the image
  // as it was.
  FillImageDefaults(ws.Image);
  return start;
}

Status PrepareWriteImage(Workspace& ws) {
  // A failed encoding returns before the copy, so ws.Image stays untouched.
  Result<RadioImage> image = EncodeImage(ws.Data, ws.Identity);
  if (!image) return image.error();
  // Bytes 0..15 are the radio's factory adjustment, never part of a write.
  std::copy(image->bytes.begin() + mem::kIdentityFirst, image->bytes.end(),
            ws.Image.bytes.begin() + mem::kIdentityFirst);
  return {};
}

TestBlockChoice ChooseTestBlock(Workspace& ws, UserPrompts& prompts) {
  // Outside factory mode, or with the test data known, the test block is written without a
  // question.
  if (!ws.FactoryMode || ws.TestDataKnown) return TestBlockChoice::Write;
  const PromptAnswer answer = prompts.Ask(Prompt{
      ws.LangText(texts::kTestDataNotKnown), PromptIcon::Warning, PromptButtons::YesNoCancel, {}});
  if (answer == PromptAnswer::Yes) return TestBlockChoice::Write;
  if (answer == PromptAnswer::No) return TestBlockChoice::Skip;
  // Any other answer, Cancel among them, cancels the write.
  return TestBlockChoice::Cancel;
}

TransferStart BeginWrite(Workspace& ws, SerialPort& port, ResponseTimer& timer,
                         const TransferOptions& options, LinkEvents events) {
  TransferStart start = Prepare(ws, port, timer, LinkOperation::Write, options, std::move(events));
  if (!start.session) return start;
  if (!Confirm(ws, options, BuiltinText::ConfirmWrite, port, start)) return start;
  // The user is asked only when the caller left writeTestBlock unset; an explicit value stands as
  // Prepare set it.
  if (ws.FactoryMode && !options.writeTestBlock) {
    const TestBlockChoice choice = ChooseTestBlock(ws, PromptsOf(ws, options));
    if (choice == TestBlockChoice::Cancel) {
      start = Declined("cancelled: the test data are not known");
      if (port.IsOpen()) port.Close();
      return start;
    }
    start.session->SetFactoryMode(true, choice == TestBlockChoice::Write);
  }
  // Encoding comes after all the questions, so a declined write never touches the image.
  if (const Status encoded = PrepareWriteImage(ws); !encoded) {
    // Nothing was sent; the port is not left open behind a write that never starts.
    start.session.reset();
    if (port.IsOpen()) port.Close();
    // The error keeps one line for short displays, while the failure keeps the whole message and
    // the port the write was meant for.
    start.error = encoded.error().OneLine();
    start.failure.message = encoded.error();
    start.failure.port = PortOf(ws, options);
  }
  return start;
}

TransferStart BeginWriteOfPreparedImage(Workspace& ws, SerialPort& port, ResponseTimer& timer,
                                        const TransferOptions& options, LinkEvents events) {
  // There is no confirmation, test-block question or encoding here: the image already in the
  // workspace is written as it stands.
  return Prepare(ws, port, timer, LinkOperation::Write, options, std::move(events));
}

TransferStart BeginIdentityRead(Workspace& ws, SerialPort& port, ResponseTimer& timer,
                                const TransferOptions& options, LinkEvents events) {
  TransferStart start =
      Prepare(ws, port, timer, LinkOperation::IdentityRead, options, std::move(events));
  if (!start.session) return start;
  FillImageDefaults(ws.Image);
  // An identity read needs no confirmation and starts sending at once.
  start.session->SendProgram();
  return start;
}

std::unique_ptr<Workspace> AsideWorkspace(const Workspace& ws, UserPrompts* prompts) {
  // Fields not copied here, such as the image and the test data, start as a new Workspace has
  // them.
  auto aside = std::make_unique<Workspace>();
  aside->Paths = ws.Paths;
  aside->Language = ws.Language;
  aside->Setup = ws.Setup;
  aside->Identity = ws.Identity;
  aside->Flags = ws.Flags;
  aside->RadioPassword = ws.RadioPassword;
  // In factory mode the copy holds the radio's test block too: its adjustment values.
  aside->FactoryMode = ws.FactoryMode;
  // A read decodes over the data set it finds, as the window's read does over the working one.
  aside->Data = ws.Data;
  // Without prompts, the copy keeps the Prompts a new Workspace has.
  if (prompts) aside->Prompts = prompts;
  return aside;
}

Status CompareReadBack(const Workspace& written, const LinkSession& write,
                       const Workspace& readBack, const LinkSession& read) {
  const auto hex = [](std::uint32_t value, int digits) { return HexText(value, digits); };
  // The held and sent bytes are shown as two hex digits and the address as four.
  const auto differs = [&](std::uint32_t address, std::uint8_t sent, std::uint8_t held) {
    return MakeError("verify failed", "the radio holds " + hex(held, 2) + " at 0x" +
                                          hex(address, 4) + " where " + hex(sent, 2) +
                                          " was written");
  };
  if (!read.Outcome().success)
    return MakeError("verify failed", "the radio could not be read back: " + read.Outcome().reason);
  // The test block went in as the write left it in the workspace (the radio's own bytes kept).
  if (write.Outcome().testBlockWritten) {
    if (!read.RadioTestBlock())
      return MakeError("verify failed", "the test block was not read back");
    // The test block is checked before the image, and the first differing byte ends the
    // comparison.
    for (std::uint32_t i = 0; i < kBlockSize; ++i)
      if (written.TestData[i] != (*read.RadioTestBlock())[i])
        return differs(kFactoryBlock + i, written.TestData[i], (*read.RadioTestBlock())[i]);
  }
  // Only the address range the write moved is compared, so bytes outside it may differ freely.
  for (std::uint32_t a = write.FirstMovedAddress(); a < write.EndOfMovedBytes(); ++a)
    if (written.Image[a] != readBack.Image[a])
      return differs(a, written.Image[a], readBack.Image[a]);
  return {};
}

const char* JobOperationName(LinkOperation operation) {
  switch (operation) {
    case LinkOperation::Read: return "read";
    case LinkOperation::Write: return "write";
    case LinkOperation::IdentityRead: return "ident";
    case LinkOperation::Idle: break;
  }
  // Idle, and any value outside the named ones, gives "idle".
  return "idle";
}

void RecordTransfer(const Workspace& ws, const LinkSession& session, const TransferRecord& record,
                    LinkOutcome& outcome, std::chrono::system_clock::time_point now) {
  const LinkOperation op = session.StartedOperation();
  JobRecord job;
  job.time = UtcTimeText(now);
  job.port = session.PortName();
  job.operation = JobOperationName(op);
  // What the radio said of itself in this transfer; nothing when it never answered.
  if (const auto& id = session.Identification()) {
    job.model = id->ModelName;
    job.version = id->VersionText;
    job.band = id->BandCode;
  }
  job.file = record.dataFile;
  job.result = outcome.success ? "ok" : "failed";
  // A success records no message. A failure's reason has its line breaks turned into spaces so
  // that it stays on one line.
  job.message = outcome.success ? std::string() : outcome.reason;
  job.verified = record.verified;
  job.numbers = record.numbers;
  for (char& c : job.message)
    if (c == '\n' || c == '\r') c = ' ';
  if (outcome.success) {
    // The checksum covers only the moved bytes and is recorded only on success.
    const std::uint32_t first = session.FirstMovedAddress();
    job.sha256 = Sha256Hex(ws.Image.span(first, session.EndOfMovedBytes() - first));
  }

  std::string problems;
  const auto note = [&problems](const std::string& text) {
    // Problems gather into one text joined by "; ", as in "the backup could not be saved: X; the
    // job log could not be written: Y".
    problems += (problems.empty() ? "" : "; ") + text;
  };
  // A backup is made only for a successful read whose record asks for one; an empty backupsDir
  // means the default folder under userDataDir.
  if (outcome.success && op == LinkOperation::Read && record.backupRead) {
    const std::filesystem::path folder =
        record.backupsDir.empty() ? BackupsDir(record.userDataDir) : record.backupsDir;
    // Stored as a save would store it: the band rides in the model identity until then.
    RadioDataSet copy = ws.Data;
    copy.BandCode = ws.Identity.BandCode;
    const Result<std::filesystem::path> saved =
        SaveBackup(folder, copy, now, job.model, session.PortName(), session.RadioTestBlock());
    if (saved) {
      outcome.backupFile = saved->string();
      // A read that names no data file is logged under its backup file.
      if (job.file.empty()) job.file = outcome.backupFile;
      if (const auto pruned = PruneBackups(folder, now); !pruned)
        note("old backups could not be pruned: " + pruned.error().OneLine());
    } else {
      note("the backup could not be saved: " + saved.error().OneLine());
    }
  }
  // Without a user data folder, no job is logged.
  if (!record.userDataDir.empty())
    if (const Status logged = AppendJob(record.userDataDir / kJobLogName, job); !logged)
      note("the job log could not be written: " + logged.error().OneLine());
  // recordProblem is always overwritten, and it is empty when every step succeeded.
  outcome.recordProblem = problems;
}

void CompleteTransfer(Workspace& ws, const TransferEnd& end) {
  // The radio's identification is taken whenever the session has one, even when the transfer
  // failed.
  if (const auto& id = end.identification) {
    ws.Identity.ModelName = id->ModelName;
    ws.Identity.VersionText = id->VersionText;
    ws.Identity.RadioBandCode = id->BandCode;
    ws.Identity.RadioBandText = BandTextForCode(id->BandCode);
    // Feature flags only ever rise.
    FeatureFlags& flags = ws.Flags;
    if (id->FeatureBits & 0x80) flags.Show5Tone = 1;
    if (id->FeatureBits & 0x40) flags.Show2Tone = 1;
    if (id->FeatureBits & 0x20) flags.ShowDtmf = 1;
    if (id->FeatureBits & 0x10) flags.FeatureBit4 = 1;
    ws.RadioKilled = id->Killed;
    ws.RadioStunned = id->Stunned;
  }
  // Test data from a write are kept even when the write itself failed.
  if (end.operation == LinkOperation::Write && end.testData) {
    ws.TestData = *end.testData;
    ws.TestDataKnown = true;
  }
  // The steps below follow only a successful transfer.
  if (end.end != LinkEnd::Succeeded) return;
  switch (end.operation) {
    case LinkOperation::Read:
      if (end.testData) {
        ws.TestData = *end.testData;
        ws.TestDataKnown = true;
      }
      // The read is decoded after the radio's band is adopted, and it is named new.dat and marked
      // never saved before CommitSavedCopy takes its copy.
      AdoptRadioBand(ws.Identity);
      DecodeAll(ws);
      ws.DataFileName = "new.dat";
      ws.NeverSaved = true;
      CommitSavedCopy(ws);
      // Nothing of it is in a file yet: New, Open and Initialise must ask before they drop it.
      ws.UnsavedRead = true;
      return;
    case LinkOperation::IdentityRead:
      // The embedded info is decoded from the image, with the previous embedded info passed in
      // alongside.
      ws.Embedded = DecodeEmbeddedInfo(ws.Image, ws.Embedded);
      ws.EmbeddedFromRadio = true;
      return;
    case LinkOperation::Write:
    case LinkOperation::Idle: return;
  }
}

}  // namespace tr716
