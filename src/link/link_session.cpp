#include "link/link_session.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/hex.h"
#include "i18n/texts.h"
#include "image/workspace.h"
#include "link/link_texts.h"
#include "link/transfer.h"
#include "model/model_identity.h"

namespace tr716 {

namespace {

constexpr int kTries = 3;
// The bytes of the test block that are the radio's own, not adjustment values.
constexpr std::size_t kRadioOwnTestBytes[] = {0, 1, 14, 15};

std::string TestDataOwnerDifference(const std::array<std::uint8_t, kBlockSize>& radio,
                                    const std::array<std::uint8_t, kBlockSize>& data) {
  auto bytes = [](const std::array<std::uint8_t, kBlockSize>& b) {
    std::string s;
    for (const std::size_t i : kRadioOwnTestBytes) s += (s.empty() ? "" : " ") + ByteToHex2(b[i]);
    return s;
  };
  return "bytes 0, 1, 14, 15 of the radio: " + bytes(radio) + "; of the test data: " + bytes(data);
}

// "Send again" costs no attempt, but a radio that asks for the same block over and over
// (a line that garbles every frame) must not hold the transfer for ever: after this many
// requests in a row the block counts as failed, like one that is never answered.
constexpr int kSendAgainLimit = 20;

struct Range {
  std::uint32_t start, end;
};
// First block and the last block's address (an upper bound for the identity read).
constexpr Range kReadRange{0x0010, 0x3FF0};
constexpr Range kWriteRange{0x0100, 0x3FF0};
constexpr Range kIdentityRange{0x0010, 0x00FF};

std::string Hex4(std::uint32_t v) { return HexText(v, 4); }

// Integer division rounded to the nearest, halves to even.
std::int64_t DivRoundHalfEven(std::int64_t num, std::int64_t den) {
  std::int64_t q = num / den;
  const std::int64_t twice = 2 * (num % den);
  if (twice > den || (twice == den && (q % 2) != 0)) ++q;
  return q;
}

bool SameBand(std::int16_t a, std::int16_t b) {
  auto vhf = [](std::int16_t c) { return c == 3 || c == 7; };  // two codes, one band
  return a == b || (vhf(a) && vhf(b));
}

}  // namespace

LinkSession::LinkSession(Workspace& ws, SerialPort& port, ResponseTimer& timer,
                         LinkOperation operation, LinkEvents events, UserPrompts* prompts)
    : ws_(ws),
      port_(port),
      timer_(timer),
      prompts_(prompts),
      events_(std::move(events)),
      operation_(operation),
      startedOperation_(operation) {
  port_.SetListener(this);
  timer_.SetHandler([this] { OnTimeout(); });
}

LinkSession::~LinkSession() {
  timer_.Stop();
  timer_.SetHandler({});
  if (port_.Listener() == this) port_.SetListener(nullptr);
  // A session given up half-way (program closing) leaves no port open behind it.
  if (operation_ != LinkOperation::Idle && port_.IsOpen()) port_.Close();
}

UserPrompts& LinkSession::Prompts() { return prompts_ ? *prompts_ : *ws_.Prompts; }

void LinkSession::Tell(const std::string& text) { Prompts().Tell(text); }

std::string LinkSession::OnPort(std::string text) const {
  if (!portName_.empty()) text += "\n" + PortLine(ws_, portName_);
  return text;
}

void LinkSession::AddCause(std::string text, PromptIcon icon) {
  outcome_.failure.causes.push_back(Prompt{std::move(text), icon, PromptButtons::Ok, {}});
}

Error LinkSession::PortNotOpened(const Error& why) const {
  return MakeError(ws_.LangText(texts::kPortOpenFailed), why.OneLine());
}

std::size_t LinkSession::BlockSize() const { return kBlockSize; }  // read and write alike

std::uint32_t LinkSession::EndOfMovedBytes() const {
  // The last block starts at or below endAddress_ (the identity read's end is a bound).
  const std::uint32_t blocks = (endAddress_ - startAddress_) / kBlockSize + 1;
  return std::min<std::uint32_t>(startAddress_ + blocks * kBlockSize, kImageSize);
}

bool LinkSession::PrepareTransfer(const std::string& portName) {
  Range range{};
  switch (operation_) {
    case LinkOperation::Read: range = kReadRange; break;
    case LinkOperation::Write: range = kWriteRange; break;
    case LinkOperation::IdentityRead: range = kIdentityRange; break;
    default: return false;
  }
  startAddress_ = range.start;
  endAddress_ = range.end;
  ResetToFirstBlock();
  timer_.Stop();
  step_ = LinkStep::Idle;
  if (port_.IsOpen()) port_.Close();
  ResetTries();
  portName_ = portName;
  const Status opened = port_.Open(portName);
  if (!opened) {
    operation_ = LinkOperation::Idle;
    outcome_ = LinkOutcome{true, false, opened.error().OneLine()};
    outcome_.failure.message = PortNotOpened(opened.error());
    outcome_.failure.port = portName;
    return false;
  }
  port_.SetReceiveThreshold(1);
  lastPercent_ = 0;
  return true;
}

void LinkSession::SetFactoryMode(bool factoryMode, bool writeTestBlock) {
  factoryMode_ = factoryMode;
  carryTestBlock_ = factoryMode && (operation_ == LinkOperation::Read ||
                                    (operation_ == LinkOperation::Write && writeTestBlock));
}

void LinkSession::ResetTries() {
  handshakeTries_ = identTries_ = passwordTries_ = testBlockTries_ = kTries;
  const double span = static_cast<double>(endAddress_) - static_cast<double>(startAddress_);
  const long last = std::lround(span / static_cast<double>(BlockSize()));
  blockTries_.assign(static_cast<std::size_t>(last < 0 ? 0 : last) + 1, kTries);
}

void LinkSession::ResetToFirstBlock() {
  currentAddress_ = startAddress_ - static_cast<std::uint32_t>(BlockSize());
}

// ---- senders --------------------------------------------------------------------------------

void LinkSession::Send(const Frame& frame) {
  echoLength_ = frame.size();
  expectedInput_ = ExpectedInput(frame);
  timer_.Start();
  port_.DropBuffers();
  port_.SetReceiveThreshold(expectedInput_);
  const Status sent = port_.Write(frame);
  if (!sent) OnPortError(sent.error().OneLine());
}

void LinkSession::SendProgram() {
  if (!Active()) return;
  if (!port_.IsOpen()) {
    const Status opened = port_.Open(portName_);
    if (!opened) {
      AddCause(PortNotOpened(opened.error()).TwoLines());
      Fail(opened.error().OneLine());
      return;
    }
  }
  lastPercent_ = 0;
  step_ = LinkStep::Handshake;
  // A retry or a restart of a factory write keeps "FACTORY" until the test block is in the
  // radio; without it the radio would not take the test block.
  factoryHandshake_ = operation_ == LinkOperation::Write && carryTestBlock_ && !testBlockWritten_;
  sendAgainInARow_ = 0;
  // Every handshake starts the blocks from the first one: a restart must not skip the
  // block that failed.
  ResetToFirstBlock();
  Send(factoryHandshake_ ? FactoryHandshakeFrame() : HandshakeFrame());
}

void LinkSession::SendIdentRequest() { Send(IdentRequestFrame()); }

void LinkSession::SendPasswordRequest() {
  Send(ReadRequestFrame(kPasswordBlock, static_cast<std::uint8_t>(BlockSize())));
}

void LinkSession::SendReadRequest() {
  Send(ReadRequestFrame(static_cast<std::uint16_t>(currentAddress_),
                        static_cast<std::uint8_t>(BlockSize())));
}

void LinkSession::SendWriteFrame() {
  // From the first block on, giving up leaves the radio partly written.
  writeFramesSent_ = true;
  Send(DataFrame(static_cast<std::uint16_t>(currentAddress_),
                 ws_.Image.span(currentAddress_, BlockSize())));
}

void LinkSession::SendTestBlockRequest() {
  Send(ReadRequestFrame(kFactoryBlock, static_cast<std::uint8_t>(kBlockSize)));
}

void LinkSession::SendTestBlockWrite() {
  writeFramesSent_ = true;
  Send(DataFrame(kFactoryBlock, testBlockToWrite_));
}

void LinkSession::AcceptTestBlock(const DataFrameView& frame) {
  std::array<std::uint8_t, kBlockSize> block{};
  std::copy_n(frame.data.begin(), kBlockSize, block.begin());
  radioTestBlock_ = block;
  if (operation_ == LinkOperation::Write) {
    // Bytes 0, 1, 14 and 15 belong to the radio; the rest are the adjustment values edited.
    testBlockToWrite_ = ws_.TestData;
    bool anotherRadio = false;
    for (const std::size_t i : kRadioOwnTestBytes) {
      anotherRadio = anotherRadio || ws_.TestData[i] != block[i];
      testBlockToWrite_[i] = block[i];
    }
    // Another radio's frequency, power and deviation values can put this one off frequency
    // or power: the user must say so before they go in.
    if (anotherRadio && ws_.TestDataKnown && !testDataOwnerAccepted_) {
      AskTestDataOwner(block);
      return;
    }
  }
  Advance();
}

void LinkSession::EndTransfer() {
  step_ = LinkStep::Closing;
  Send(EndFrame());
}

void LinkSession::RestartTransfer() {
  step_ = LinkStep::Restarting;
  Send(EndFrame());
}

void LinkSession::NextReadBlock() {
  currentAddress_ += static_cast<std::uint32_t>(BlockSize());
  if (currentAddress_ > endAddress_) {
    EndTransfer();
    return;
  }
  if (operation_ != LinkOperation::IdentityRead) ReportProgress();
  SendReadRequest();
}

void LinkSession::ReadBlockAgain() {
  if (currentAddress_ <= kLastBlock)
    SendReadRequest();
  else
    EndTransfer();
}

void LinkSession::NextWriteBlock() {
  currentAddress_ += static_cast<std::uint32_t>(BlockSize());
  ReportProgress();
  if (currentAddress_ > kLastBlock)
    EndTransfer();
  else
    SendWriteFrame();
}

void LinkSession::WriteBlockAgain() {
  if (currentAddress_ > kLastBlock)
    EndTransfer();
  else
    SendWriteFrame();
}

void LinkSession::ReportProgress() {
  const std::int64_t done = static_cast<std::int64_t>(currentAddress_) - startAddress_;
  const std::int64_t whole = static_cast<std::int64_t>(endAddress_) - startAddress_ + 16;
  const int percent = static_cast<int>(DivRoundHalfEven(done * 100, whole));
  if (events_.bytes) events_.bytes(std::min(done, whole), whole);
  if (percent > lastPercent_) {
    lastPercent_ = percent;
    if (events_.progress) events_.progress(percent);
  }
}

// ---- receiving ------------------------------------------------------------------------------

void LinkSession::OnReceive(std::span<const std::uint8_t> r) {
  if (!Active()) return;
  // The port reports only once the expected count is waiting; anything shorter is not an
  // answer to the frame in hand.
  if (r.size() < expectedInput_) return;
  const std::size_t echo = echoLength_;
  const bool writing = operation_ == LinkOperation::Write;

  // Each answer counts only for the frame it answers: an acknowledgement only after a write
  // frame or "END", "send again" only after a write frame. Otherwise a stray byte could
  // count as a written block, or send a block into the radio outside the block phase.
  switch (step_) {
    case LinkStep::Handshake:
      if (IsHandshakeAnswer(r, echo)) Advance();
      return;
    case LinkStep::Identification:
      if (IsIdentAnswer(r, echo)) {
        if (AcceptIdentification(r.subspan(echo).first<kIdentReplySize>()))
          Advance();
        else
          FinishTransfer(false);
      }
      return;
    case LinkStep::Password:
      if (auto frame = ValidDataFrame(r, echo); frame && frame->address == kPasswordBlock)
        CheckPassword(frame->data);
      return;
    case LinkStep::Blocks:
      if (writing) {
        if (IsAckAnswer(r, echo)) {
          sendAgainInARow_ = 0;
          Advance();
        } else if (IsSendAgainAnswer(r, echo)) {
          // The radio asks for the same block again: no attempt is counted.
          timer_.Stop();
          if (++sendAgainInARow_ < kSendAgainLimit) {
            WriteBlockAgain();
            return;
          }
          sendAgainInARow_ = 0;
          outcome_.reason =
              "the radio keeps asking for block 0x" + Hex4(currentAddress_) + " again";
          AskRetry(OnRetry::Restart);
        }
      } else if (auto frame = ValidDataFrame(r, echo);
                 frame && frame->address == currentAddress_ && frame->length == BlockSize()) {
        StoreBlock(*frame);
        Advance();
      }
      return;
    case LinkStep::Restarting:
    case LinkStep::Closing:
      if (IsAckAnswer(r, echo)) Advance();
      return;
    case LinkStep::FactoryBlock:
      // Only the 16-byte block at 0x0000 answers this request.
      if (auto frame = ValidDataFrame(r, echo);
          frame && frame->address == kFactoryBlock && frame->length == kBlockSize)
        AcceptTestBlock(*frame);
      return;
    case LinkStep::FactoryWrite:
      if (IsAckAnswer(r, echo)) {
        sendAgainInARow_ = 0;
        testBlockWritten_ = true;
        Advance();
      } else if (IsSendAgainAnswer(r, echo)) {
        timer_.Stop();
        if (++sendAgainInARow_ < kSendAgainLimit) {
          SendTestBlockWrite();
          return;
        }
        sendAgainInARow_ = 0;
        outcome_.reason = "the radio keeps asking for the test block again";
        AskRetry(OnRetry::Restart);
      }
      return;
    case LinkStep::Asking:  // nothing is expected until the question is answered
    case LinkStep::Idle: return;
  }
}

void LinkSession::StoreBlock(const DataFrameView& frame) {
  for (std::size_t i = 0; i < BlockSize() && i < frame.data.size(); ++i) {
    const std::size_t at = currentAddress_ + i;
    if (at <= 0x3FFF) ws_.Image[at] = frame.data[i];
  }
}

void LinkSession::Advance() {
  timer_.Stop();
  switch (step_) {
    case LinkStep::Handshake:
      step_ = LinkStep::Identification;
      if (operation_ != LinkOperation::IdentityRead && events_.progress) events_.progress(0);
      SendIdentRequest();
      return;
    case LinkStep::Identification:
      step_ = LinkStep::Password;
      SendPasswordRequest();
      return;
    case LinkStep::Password:
      if (operation_ == LinkOperation::Read ? carryTestBlock_ : factoryHandshake_) {
        step_ = LinkStep::FactoryBlock;
        SendTestBlockRequest();
        return;
      }
      step_ = LinkStep::Blocks;
      if (operation_ == LinkOperation::Write)
        NextWriteBlock();
      else
        NextReadBlock();
      return;
    case LinkStep::Blocks:
      if (operation_ != LinkOperation::Write)
        NextReadBlock();
      else
        NextWriteBlock();
      return;
    case LinkStep::FactoryBlock:
      testBlockTries_ = kTries;  // the write of the test block has tries of its own
      if (operation_ == LinkOperation::Write) {
        step_ = LinkStep::FactoryWrite;
        SendTestBlockWrite();
      } else {
        step_ = LinkStep::Blocks;
        NextReadBlock();
      }
      return;
    case LinkStep::FactoryWrite:
      // The test block is in the radio: the ordinary exchange starts again with "PROGRAM".
      ResetTries();
      SendProgram();
      return;
    case LinkStep::Restarting:
      step_ = LinkStep::Handshake;
      SendProgram();
      return;
    case LinkStep::Closing: FinishTransfer(true); return;
    case LinkStep::Asking:
    case LinkStep::Idle: return;
  }
}

bool LinkSession::AcceptIdentification(std::span<const std::uint8_t, kIdentReplySize> reply) {
  IdentReply id = ParseIdentReply(reply);
  // Feature flags only ever rise: a restart's identification keeps what an earlier one raised.
  if (identification_) id.FeatureBits |= identification_->FeatureBits;
  // The session keeps what the radio said; the workspace takes it when the transfer ends.
  identification_ = id;

  timer_.Stop();
  bool ok = true;
  if (id.ModelName != kDefaultModelName || id.VersionText != "V300") {
    if (id.ModelName != kDefaultModelName) {
      AddCause(ws_.Builtin(BuiltinText::WrongModel));
      outcome_.reason = "the radio is a \"" + id.ModelName + "\", not a " + kDefaultModelName;
    } else {
      AddCause(ws_.Builtin(BuiltinText::WrongVersion));
      outcome_.reason = "the radio's version \"" + id.VersionText + "\" is not V300";
    }
    ok = false;
  }
  // The band of the data being written.
  const std::int16_t dataBand = ws_.Identity.BandCode;
  if (operation_ == LinkOperation::Write && !SameBand(id.BandCode, dataBand)) {
    AddCause(ws_.Builtin(BuiltinText::WrongBand), PromptIcon::Warning);
    if (ok)
      outcome_.reason = "the radio's band " + std::to_string(id.BandCode) +
                        " differs from the data's band " + std::to_string(dataBand);
    ok = false;
  }
  if (!ok || operation_ != LinkOperation::Write) return ok;
  if (id.Killed) {
    AddCause(ws_.Builtin(BuiltinText::RadioKilled));
    outcome_.reason = "the radio is killed and cannot be written";
    return false;
  }
  if (id.Stunned) {
    AddCause(ws_.Builtin(BuiltinText::RadioStunned));
    outcome_.reason = "the radio is stunned and cannot be written";
    return false;
  }
  return true;
}

void LinkSession::CheckPassword(std::span<const std::uint8_t> data) {
  std::string radioPassword = RadioPasswordFromBlock(data);
  if (radioPassword == ws_.RadioPassword) {
    Advance();
    return;
  }
  AskPassword(std::move(radioPassword));
}

// ---- time-outs ------------------------------------------------------------------------------

void LinkSession::OnTimeout() {
  if (!Active()) return;
  timer_.Stop();
  switch (step_) {
    case LinkStep::Handshake:
      TryAgainOrGiveUp(handshakeTries_, &LinkSession::SendProgram,
                       "the radio does not answer the handshake", PortAfterTries::Closed);
      return;
    case LinkStep::Identification:
      TryAgainOrGiveUp(identTries_, &LinkSession::SendIdentRequest,
                       "the radio does not answer the identification request",
                       PortAfterTries::Closed);
      return;
    case LinkStep::Password:
      TryAgainOrGiveUp(passwordTries_, &LinkSession::SendPasswordRequest,
                       "no valid password block from the radio", PortAfterTries::Open);
      return;
    case LinkStep::Blocks: {
      const std::int64_t index = (static_cast<std::int64_t>(currentAddress_) - startAddress_) /
                                 static_cast<std::int64_t>(BlockSize());
      if (index < 0 || index >= static_cast<std::int64_t>(blockTries_.size())) {
        Fail("block 0x" + Hex4(currentAddress_) + " lies outside the transfer");
        return;
      }
      const bool write = operation_ == LinkOperation::Write;
      const std::string what =
          (write ? "the radio does not acknowledge block 0x" : "no valid answer for block 0x") +
          Hex4(currentAddress_);
      TryAgainOrGiveUp(blockTries_[static_cast<std::size_t>(index)],
                       write ? &LinkSession::WriteBlockAgain : &LinkSession::ReadBlockAgain, what,
                       PortAfterTries::Open);
      return;
    }
    case LinkStep::FactoryBlock:
      TryAgainOrGiveUp(testBlockTries_, &LinkSession::SendTestBlockRequest,
                       "no valid test block (0x0000) from the radio", PortAfterTries::Open);
      return;
    case LinkStep::FactoryWrite:
      TryAgainOrGiveUp(testBlockTries_, &LinkSession::SendTestBlockWrite,
                       "the radio does not acknowledge the test block (0x0000)",
                       PortAfterTries::Open);
      return;
    case LinkStep::Restarting:
      if (outcome_.reason.empty()) outcome_.reason = "the radio does not acknowledge \"END\"";
      AskRetry(OnRetry::RestartAgain);
      return;
    case LinkStep::Closing:
      // The blocks are all done; a missing acknowledgement of "END" changes nothing.
      FinishTransfer(true);
      return;
    case LinkStep::Asking:  // the timer is stopped while a question is open
    case LinkStep::Idle: return;
  }
}

// One more try of the request that timed out; once the tries are used up an identity read
// fails at once, while a read or a write asks Retry/Cancel.
void LinkSession::TryAgainOrGiveUp(std::int16_t& tries, void (LinkSession::*resend)(),
                                   const std::string& reason, PortAfterTries port) {
  if (--tries > 0) {
    (this->*resend)();
  } else if (operation_ == LinkOperation::IdentityRead) {
    Fail(reason);
  } else {
    outcome_.reason = reason;
    if (port == PortAfterTries::Closed) {
      if (port_.IsOpen()) port_.Close();
      AskRetry(OnRetry::ReopenAndRestart);
    } else {
      AskRetry(OnRetry::Restart);
    }
  }
}

// ---- questions ------------------------------------------------------------------------------

void LinkSession::AskRetry(OnRetry onRetry) {
  timer_.Stop();
  asking_ = OpenQuestion{LinkQuestion::Kind::Retry, step_, onRetry, {}, {}};
  step_ = LinkStep::Asking;
  LinkQuestion question;
  question.kind = LinkQuestion::Kind::Retry;
  question.prompt = Prompt{OnPort(ws_.LangText(texts::kNoAnswerRetry)),
                           PromptIcon::None,
                           PromptButtons::RetryCancel,
                           {}};
  Ask(question);
}

void LinkSession::AskTestDataOwner(const std::array<std::uint8_t, kBlockSize>& radioBlock) {
  timer_.Stop();
  asking_ = OpenQuestion{LinkQuestion::Kind::TestDataOwner, step_, OnRetry::Restart, {}, {}};
  step_ = LinkStep::Asking;
  LinkQuestion question;
  question.kind = LinkQuestion::Kind::TestDataOwner;
  question.prompt = Prompt{ws_.LangText(texts::kTestDataOfAnotherRadio) + "\n" +
                               TestDataOwnerDifference(radioBlock, ws_.TestData),
                           PromptIcon::Warning,
                           PromptButtons::YesNo,
                           {}};
  Ask(question);
}

void LinkSession::AskPassword(std::string radioPassword) {
  timer_.Stop();
  asking_ = OpenQuestion{
      LinkQuestion::Kind::Password, step_, OnRetry::Restart, std::move(radioPassword), {}};
  step_ = LinkStep::Asking;
  LinkQuestion question;
  question.kind = LinkQuestion::Kind::Password;
  question.currentPassword = ws_.RadioPassword;
  Ask(question);
}

// Hands the question out, or (with no one to hand it to) asks the prompts and takes their
// answer. Nothing may follow a call of this: the answer may already have moved the
// transfer on.
void LinkSession::Ask(const LinkQuestion& question) {
  if (events_.question) {
    events_.question(question);
    return;
  }
  if (question.kind == LinkQuestion::Kind::Password)
    AnswerPassword(Prompts().AskPassword(question.currentPassword));
  else
    Answer(Prompts().Ask(question.prompt));
}

void LinkSession::Answer(PromptAnswer answer) {
  if (!Active() || !asking_ || asking_->kind == LinkQuestion::Kind::Password) return;
  const OpenQuestion asked = std::move(*asking_);
  asking_.reset();
  step_ = asked.from;
  if (!asked.portLost.empty()) {
    ConnectionLost(asked.portLost);
    return;
  }
  if (asked.kind == LinkQuestion::Kind::TestDataOwner) {
    if (answer != PromptAnswer::Yes) {
      Fail("the test data belong to another radio; nothing was written");
      return;
    }
    testDataOwnerAccepted_ = true;  // a restart reads the same radio's block again
    Advance();
    return;
  }
  if (answer != PromptAnswer::Retry) {
    FinishTransfer(false);
    return;
  }
  switch (asked.onRetry) {
    case OnRetry::ReopenAndRestart:
      if (!ReopenPort()) return;
      ResetTries();
      RestartTransfer();
      return;
    case OnRetry::Restart:
      ResetTries();
      RestartTransfer();
      return;
    case OnRetry::RestartAgain: RestartTransfer(); return;
  }
}

void LinkSession::AnswerPassword(std::optional<std::string> entered) {
  if (!Active() || !asking_ || asking_->kind != LinkQuestion::Kind::Password) return;
  const OpenQuestion asked = std::move(*asking_);
  asking_.reset();
  step_ = asked.from;
  // The password entered is kept for every later transfer, as Program > Password keeps it.
  if (entered) ws_.RadioPassword = TrimPassword(*entered);
  if (!asked.portLost.empty()) {
    ConnectionLost(asked.portLost);
    return;
  }
  if (asked.radioPassword != ws_.RadioPassword) {
    Fail("the radio's programming password does not match");
    return;
  }
  ResetTries();
  RestartTransfer();
}

bool LinkSession::ReopenPort() {
  const Status opened = port_.Open(portName_);
  if (opened) return true;
  AddCause(PortNotOpened(opened.error()).TwoLines());
  Fail(opened.error().OneLine());
  return false;
}

// ---- the end --------------------------------------------------------------------------------

void LinkSession::OnPortError(const std::string& what) {
  if (!Active()) return;
  if (asking_) {
    // The question stays open; its answer can only end the transfer now.
    if (asking_->portLost.empty()) asking_->portLost = what;
    return;
  }
  ConnectionLost(what);
}

void LinkSession::ConnectionLost(const std::string& what) {
  failureDetail_ = ws_.Builtin(BuiltinText::ConnectionLost) + "\n" + what;
  Fail("connection lost: " + what);
}

void LinkSession::Stop() { End(LinkEnd::Stopped); }

void LinkSession::Abort(const std::string& reason) { Fail(reason); }

void LinkSession::Fail(const std::string& reason) {
  if (!Active()) return;
  if (!reason.empty()) outcome_.reason = reason;
  End(LinkEnd::Failed);
}

void LinkSession::FinishTransfer(bool success) {
  End(success ? LinkEnd::Succeeded : LinkEnd::Failed);
}

void LinkSession::End(LinkEnd end) {
  if (!Active()) return;
  const LinkOperation op = operation_;
  // Idle from here on: answers or time-outs that slip in while a message is on screen find
  // nothing to act on, and an open question's answer is ignored.
  operation_ = LinkOperation::Idle;
  asking_.reset();
  if (events_.ending) events_.ending();
  timer_.Stop();
  if (port_.IsOpen()) port_.Close();

  const bool success = end == LinkEnd::Succeeded;
  const bool partlyWritten = op == LinkOperation::Write && writeFramesSent_ && !success;
  // What the radio said of itself outlives the transfer, whatever its end; a successful
  // transfer's completion actions run with it.
  TransferEnd ended{op, end, identification_, std::nullopt};
  if (op == LinkOperation::Read && carryTestBlock_ && success) ended.testData = radioTestBlock_;
  // What went into the radio is what the radio holds now, whatever came after.
  if (op == LinkOperation::Write && testBlockWritten_) ended.testData = testBlockToWrite_;
  CompleteTransfer(ws_, ended);
  if (identification_ && events_.flagsChanged) events_.flagsChanged();

  switch (end) {
    case LinkEnd::Succeeded:
      outcome_.reason.clear();
      if (events_.completed) events_.completed();
      if (op == LinkOperation::Read) Tell(ws_.LangText(texts::kReadDone));
      if (op == LinkOperation::Write)
        Tell(ws_.LangText(factoryMode_ && !testBlockWritten_ ? texts::kWriteDoneWithoutTestBlock
                                                             : texts::kWriteDone));
      break;
    case LinkEnd::Stopped:
      // The user asked for it: a read or an identity read ends without a word, a write says
      // what it left in the radio.
      outcome_.reason = "stopped by the user";
      if (op == LinkOperation::Write) {
        outcome_.reason +=
            partlyWritten ? "; the radio is partly written" : "; nothing was written to the radio";
        outcome_.failure.message = MakeError(LangText(
            ws_.Language, partlyWritten ? texts::kWriteStopped : texts::kWriteStoppedUntouched));
        outcome_.failure.port = portName_;
      }
      break;
    case LinkEnd::Failed:
    case LinkEnd::Running: {
      end = LinkEnd::Failed;
      const CatalogText& failed = op == LinkOperation::Read    ? texts::kReadFailed
                                  : op == LinkOperation::Write ? texts::kWriteFailed
                                                               : texts::kIdentityReadFailed;
      // What happened (a lost connection), then the port it happened on.
      std::string detail = failureDetail_;
      if (!portName_.empty()) detail += (detail.empty() ? "" : "\n") + PortLine(ws_, portName_);
      outcome_.failure.message = MakeError(ws_.LangText(failed), std::move(detail));
      outcome_.failure.port = portName_;
      if (outcome_.reason.empty()) outcome_.reason = "the transfer was cancelled";
      break;
    }
  }
  step_ = LinkStep::Idle;
  outcome_.finished = true;
  outcome_.success = success;
  outcome_.end = end;
  outcome_.radioPartlyWritten = partlyWritten;
  outcome_.testBlockWritten = testBlockWritten_;
  if (recorder_) recorder_(*this, outcome_);
  if (events_.finished) events_.finished(outcome_);
}

}  // namespace tr716
