#include "link/transfer.h"

#include <algorithm>

#include "files/data_file.h"
#include "link/link_texts.h"
#include "model/embedded_info.h"
#include "model/encode_all.h"
#include "model/model_identity.h"
#include "model/workspace.h"

namespace tr716 {

namespace {

UserPrompts& PromptsOf(Workspace& ws, const TransferOptions& options) {
  return options.prompts ? *options.prompts : *ws.Prompts;
}

std::string PortOf(const Workspace& ws, const TransferOptions& options) {
  return options.portName.empty() ? ws.Setup.ComPort : options.portName;
}

// Creates the session and opens the port; null (with the reason) when the port failed.
TransferStart Prepare(Workspace& ws, SerialPort& port, ResponseTimer& timer, LinkOperation op,
                      const TransferOptions& options, LinkEvents events) {
  TransferStart start;
  start.session =
      std::make_unique<LinkSession>(ws, port, timer, op, std::move(events), options.prompts);
  start.session->SetFactoryMode(ws.FactoryMode, options.writeTestBlock.value_or(true));
  if (!start.session->PrepareTransfer(PortOf(ws, options))) {
    start.error = start.session->Outcome().reason;
    start.session.reset();
  }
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
  start.session.reset();
  if (port.IsOpen()) port.Close();
  start.declined = true;
  start.error = "cancelled";
  return false;
}

}  // namespace

TransferStart BeginRead(Workspace& ws, SerialPort& port, ResponseTimer& timer,
                        const TransferOptions& options, LinkEvents events) {
  if (options.saveChanges && DataSetModified(ws)) {
    const PromptAnswer answer =
        PromptsOf(ws, options)
            .Ask(Prompt{
                SaveBeforeReadText(ws), PromptIcon::Warning, PromptButtons::YesNoCancel, {}});
    // No and Cancel both go on without saving.
    if (answer == PromptAnswer::Yes) options.saveChanges();
  }
  TransferStart start = Prepare(ws, port, timer, LinkOperation::Read, options, std::move(events));
  if (!start.session) return start;
  if (!Confirm(ws, options, BuiltinText::ConfirmRead, port, start)) return start;
  FillImageDefaults(ws.Image);
  return start;
}

Status PrepareWriteImage(Workspace& ws) {
  Result<RadioImage> image = EncodeImage(ws.Data, ws.Identity);
  if (!image) return image.error();
  // Bytes 0..15 are the radio's factory adjustment, never part of a write.
  std::copy(image->bytes.begin() + mem::kIdentityFirst, image->bytes.end(),
            ws.Image.bytes.begin() + mem::kIdentityFirst);
  return {};
}

TestBlockChoice ChooseTestBlock(Workspace& ws, UserPrompts& prompts) {
  if (!ws.FactoryMode || ws.TestDataKnown) return TestBlockChoice::Write;
  const PromptAnswer answer = prompts.Ask(Prompt{LinkLangText(ws, linktext::kTestDataNotKnown),
                                                 PromptIcon::Warning,
                                                 PromptButtons::YesNoCancel,
                                                 {}});
  if (answer == PromptAnswer::Yes) return TestBlockChoice::Write;
  if (answer == PromptAnswer::No) return TestBlockChoice::Skip;
  return TestBlockChoice::Cancel;
}

TransferStart BeginWrite(Workspace& ws, SerialPort& port, ResponseTimer& timer,
                         const TransferOptions& options, LinkEvents events) {
  TransferStart start = Prepare(ws, port, timer, LinkOperation::Write, options, std::move(events));
  if (!start.session) return start;
  if (!Confirm(ws, options, BuiltinText::ConfirmWrite, port, start)) return start;
  if (ws.FactoryMode && !options.writeTestBlock) {
    const TestBlockChoice choice = ChooseTestBlock(ws, PromptsOf(ws, options));
    if (choice == TestBlockChoice::Cancel) {
      start.session.reset();
      if (port.IsOpen()) port.Close();
      start.declined = true;
      start.error = "cancelled: the test data are not known";
      return start;
    }
    start.session->SetFactoryMode(true, choice == TestBlockChoice::Write);
  }
  if (const Status encoded = PrepareWriteImage(ws); !encoded) {
    // Nothing was sent; the port is not left open behind a write that never starts.
    start.session.reset();
    if (port.IsOpen()) port.Close();
    PromptsOf(ws, options).Tell(encoded.error().TwoLines());
    start.error = encoded.error().OneLine();
  }
  return start;
}

TransferStart BeginWriteOfPreparedImage(Workspace& ws, SerialPort& port, ResponseTimer& timer,
                                        const TransferOptions& options, LinkEvents events) {
  return Prepare(ws, port, timer, LinkOperation::Write, options, std::move(events));
}

TransferStart BeginIdentityRead(Workspace& ws, SerialPort& port, ResponseTimer& timer,
                                const TransferOptions& options, LinkEvents events) {
  TransferStart start =
      Prepare(ws, port, timer, LinkOperation::IdentityRead, options, std::move(events));
  if (!start.session) return start;
  FillImageDefaults(ws.Image);
  start.session->SendProgram();
  return start;
}

void CompleteTransfer(Workspace& ws, const TransferEnd& end) {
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
  if (end.operation == LinkOperation::Write && end.testData) {
    ws.TestData = *end.testData;
    ws.TestDataKnown = true;
  }
  if (end.end != LinkEnd::Succeeded) return;
  switch (end.operation) {
    case LinkOperation::Read:
      if (end.testData) {
        ws.TestData = *end.testData;
        ws.TestDataKnown = true;
      }
      AdoptRadioBand(ws.Identity);
      DecodeAll(ws);
      ws.DataFileName = "new.dat";
      ws.NeverSaved = true;
      CommitSavedCopy(ws);
      // Nothing of it is in a file yet: New, Open and Initialise must ask before they drop it.
      ws.UnsavedRead = true;
      return;
    case LinkOperation::IdentityRead:
      GetCommDataByEmbedded(ws);
      return;
    case LinkOperation::Write:
    case LinkOperation::Idle:
      return;
  }
}

}  // namespace tr716
