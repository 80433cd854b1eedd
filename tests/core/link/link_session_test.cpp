// The link's state machine against a scripted port: answers handed in by the test,
// time-outs fired by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>

#include "common/case_name.h"
#include "link_fixture.h"
#include "model/channel_list.h"
#include "model/embedded_info.h"

namespace tr716 {
namespace {

using testing::AddressOf;
using testing::Bytes;
using testing::Concat;
using testing::IsReadOf;
using testing::LinkFixture;

using Link = LinkFixture;

// Addresses of the block reads (not the password request, which follows identification).
std::vector<std::uint16_t> ReadAddresses(const std::vector<Frame>& frames) {
  std::vector<std::uint16_t> a;
  for (std::size_t i = 1; i < frames.size(); ++i)
    if (frames[i].size() == 4 && frames[i][0] == 0x52 && frames[i - 1] != Frame{0x02})
      a.push_back(AddressOf(frames[i]));
  return a;
}
std::vector<std::uint16_t> WriteAddresses(const std::vector<Frame>& frames) {
  std::vector<std::uint16_t> a;
  for (const auto& f : frames)
    if (f.size() == 22 && f[0] == 0x57) a.push_back(AddressOf(f));
  return a;
}

TEST_F(Link, ReadFetchesEveryBlockOnceThenEnd) {
  auto s = Prepare(LinkOperation::Read);
  s->SendProgram();
  EXPECT_EQ(port.Last(), Bytes("PROGRAM"));
  EXPECT_EQ(port.threshold, 10u);
  Run(*s);

  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_TRUE(outcomes[0].success);
  const auto reads = ReadAddresses(port.written);
  ASSERT_EQ(reads.size(), 1023u);
  for (std::size_t i = 0; i < reads.size(); ++i) EXPECT_EQ(reads[i], 0x0010 + 16 * i);
  EXPECT_EQ(port.written[port.written.size() - 2], (Frame{0x52, 0x3F, 0xF0, 0x10}));
  EXPECT_EQ(port.written.back(), Bytes("END"));
  EXPECT_TRUE(std::equal(ws.Image.bytes.begin() + 0x10, ws.Image.bytes.end(),
                         radio.memory.bytes.begin() + 0x10));
  // Progress only rises, from 0 to 100.
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.front(), 0);
  EXPECT_EQ(progress.back(), 100);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_EQ(prompts.Texts().back(), ws.LangText(texts::kReadDone));
  EXPECT_FALSE(port.IsOpen());
  EXPECT_FALSE(s->Active());
  EXPECT_EQ(s->Step(), LinkStep::Idle);
}

TEST_F(Link, WriteSendsBlocks0100To3FF0ThenEnd) {
  for (std::size_t i = 0; i < kImageSize; ++i) ws.Image[i] = static_cast<std::uint8_t>(i * 3);
  auto s = Prepare(LinkOperation::Write);
  s->SendProgram();
  Run(*s);

  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_TRUE(outcomes[0].success);
  const auto writes = WriteAddresses(port.written);
  ASSERT_EQ(writes.size(), 1008u);
  for (std::size_t i = 0; i < writes.size(); ++i) EXPECT_EQ(writes[i], 0x0100 + 16 * i);
  EXPECT_EQ(port.written.back(), Bytes("END"));
  EXPECT_TRUE(std::equal(ws.Image.bytes.begin() + 0x100, ws.Image.bytes.end(),
                         radio.memory.bytes.begin() + 0x100));
  EXPECT_NE(radio.memory[0x20], ws.Image[0x20]);  // the identity area is never written
  EXPECT_EQ(progress.back(), 100);
  EXPECT_EQ(prompts.Texts().back(), ws.LangText(texts::kWriteDone));
}

TEST_F(Link, IdentityReadFetchesFifteenBlocksAndDecodesTheEmbeddedData) {
  EmbeddedInfo info = StartEmbeddedInfo(2023, 7, 1);
  info.AreaCode = "12";
  info.Seller = EmbeddedFixedField("Radio Shop", 16);
  StoreEmbeddedInfo(info, radio.memory);
  const RadioDataSet before = ws.Data;

  auto s = Prepare(LinkOperation::IdentityRead);
  s->SendProgram();
  Run(*s);

  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_TRUE(outcomes[0].success);
  const auto reads = ReadAddresses(port.written);
  ASSERT_EQ(reads.size(), 15u);
  EXPECT_EQ(reads.front(), 0x0010);
  EXPECT_EQ(reads.back(), 0x00F0);
  EXPECT_EQ(port.written.back(), Bytes("END"));
  EXPECT_EQ(s->BlockTries().size(), 16u);  // indices 0..15
  EXPECT_EQ(ws.Embedded.AreaCode, "12");
  EXPECT_EQ(ws.Embedded.Seller, std::string("Radio Shop\0", 11));
  EXPECT_TRUE(progress.empty());
  EXPECT_TRUE(prompts.asked.empty());  // an identity read says nothing on success
  EXPECT_TRUE(testing::SameData(ws.Data, before));
}

TEST_F(Link, AnAnswerShorterThanExpectedEndsInATimeOut) {
  auto s = Prepare(LinkOperation::Read);
  s->SendProgram();
  port.Reply({0x54, 0x52});  // one byte missing
  EXPECT_EQ(s->Step(), LinkStep::Handshake);
  EXPECT_TRUE(timer.IsActive());
  timer.Fire();
  EXPECT_EQ(port.written.size(), 2u);
  EXPECT_EQ(port.Last(), Bytes("PROGRAM"));
  EXPECT_EQ(s->HandshakeTries(), 2);
  port.Reply({0x54, 0x52, 0x06});
  EXPECT_EQ(s->Step(), LinkStep::Identification);
}

TEST_F(Link, NoAnswerThreeHandshakesThenRetryOrCancelWithThePortClosed) {
  bool portOpenWhileAsking = true;
  prompts.onAsk = [&](const Prompt& p) {
    if (p.buttons == PromptButtons::RetryCancel) portOpenWhileAsking = port.IsOpen();
  };
  const std::string fileName = ws.DataFileName;
  ws.DataFileName = "mine.dat";
  ws.NeverSaved = false;
  const RadioDataSet data = ws.Data;

  auto s = Prepare(LinkOperation::Read);
  s->SendProgram();
  Run(*s,
      [](const Frame&) -> std::optional<std::optional<Frame>> { return std::optional<Frame>(); });

  int handshakes = 0;
  for (const auto& f : port.written) handshakes += f == Bytes("PROGRAM");
  EXPECT_EQ(handshakes, 3);
  EXPECT_EQ(prompts.Count(PromptButtons::RetryCancel), 1);
  // The question and the failure name the port they happened on.
  EXPECT_EQ(prompts.asked[0].text, ws.LangText(texts::kNoAnswerRetry) + "\nPort: ttyTEST");
  EXPECT_FALSE(portOpenWhileAsking);
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_FALSE(outcomes[0].success);
  // The failure comes back to the window to show; the link itself showed only the question.
  EXPECT_EQ(outcomes[0].failure.message,
            MakeError(ws.LangText(texts::kReadFailed), "Port: ttyTEST"));
  EXPECT_EQ(outcomes[0].failure.port, "ttyTEST");
  EXPECT_EQ(prompts.asked.size(), 1u);
  EXPECT_EQ(ws.DataFileName, "mine.dat");
  EXPECT_FALSE(ws.NeverSaved);
  EXPECT_TRUE(testing::SameData(ws.Data, data));
}

TEST_F(Link, IdentityReadFailsAtOnceWhenItsTriesRunOut) {
  auto s = Prepare(LinkOperation::IdentityRead);
  s->SendProgram();
  Run(*s, [](const Frame& f) -> std::optional<std::optional<Frame>> {
    if (f == Frame{0x02}) return std::optional<Frame>();  // silent on identification
    return std::nullopt;
  });
  EXPECT_TRUE(prompts.asked.empty());
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_FALSE(outcomes[0].success);
  EXPECT_EQ(testing::FailureTexts(outcomes[0].failure),
            std::vector<std::string>{ws.LangText(texts::kIdentityReadFailed) + "\nPort: ttyTEST"});
}

// A block answered with a wrong checksum three times asks the user; Retry starts the whole
// transfer again from the handshake and fetches that block again, never skipping it.
TEST_F(Link, BadChecksumThreeTimesThenRetryRestartsFromTheHandshake) {
  const std::uint16_t bad = 0x0150;
  int corrupted = 0;
  prompts.answers = {PromptAnswer::Retry};
  auto s = Prepare(LinkOperation::Read);
  s->SendProgram();
  Run(*s, [&](const Frame& f) -> std::optional<std::optional<Frame>> {
    if (IsReadOf(f, bad) && corrupted < 3) {
      ++corrupted;
      Frame a = *radio.Answer(f);
      a[20] ^= 0xFF;
      return std::optional<Frame>(a);
    }
    return std::nullopt;
  });

  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_TRUE(outcomes[0].success);
  EXPECT_EQ(prompts.Count(PromptButtons::RetryCancel), 1);
  // After the third bad answer: "END" (restart), then the handshake and the whole course.
  const auto third = std::find_if(port.written.rbegin(), port.written.rend(),
                                  [&](const Frame& f) { return IsReadOf(f, bad); });
  auto firstAfterRestart = std::find(port.written.begin(), port.written.end(), Bytes("END"));
  ASSERT_NE(firstAfterRestart, port.written.end());
  EXPECT_EQ(*(firstAfterRestart + 1), Bytes("PROGRAM"));
  EXPECT_EQ(*(firstAfterRestart + 2), Frame{0x02});
  EXPECT_TRUE(IsReadOf(*(firstAfterRestart + 3), 0x0040));
  EXPECT_TRUE(IsReadOf(*(firstAfterRestart + 4), 0x0010));
  EXPECT_TRUE(IsReadOf(*third, bad));
  EXPECT_TRUE(std::equal(ws.Image.bytes.begin() + 0x10, ws.Image.bytes.end(),
                         radio.memory.bytes.begin() + 0x10));
}

TEST_F(Link, BlockFailureCancelledLeavesTheDataUntouched) {
  ws.DataFileName = "mine.dat";
  ws.NeverSaved = false;
  ws.Data.Channels.push_back(ChannelRecord{});
  const RadioDataSet data = ws.Data, saved = ws.Saved;
  const ModelIdentity identity = ws.Identity;
  radio.band = 50;
  auto s = Prepare(LinkOperation::Read);
  s->SendProgram();
  Run(*s, [&](const Frame& f) -> std::optional<std::optional<Frame>> {
    if (IsReadOf(f, 0x2000)) return std::optional<Frame>();
    return std::nullopt;
  });
  EXPECT_EQ(prompts.Count(PromptButtons::RetryCancel), 1);
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_FALSE(outcomes[0].success);
  EXPECT_NE(outcomes[0].reason.find("0x2000"), std::string::npos);
  EXPECT_TRUE(testing::SameData(ws.Data, data));
  EXPECT_TRUE(testing::SameData(ws.Saved, saved));
  EXPECT_EQ(ws.DataFileName, "mine.dat");
  EXPECT_FALSE(ws.NeverSaved);
  EXPECT_EQ(ws.Identity.BandCode, identity.BandCode);  // the radio's band is not adopted
}

TEST_F(Link, TriesBelongToTheirBlockAndAreNotRestoredOnSuccess) {
  auto s = Prepare(LinkOperation::Read);
  s->SendProgram();
  std::map<std::uint16_t, int> silent;
  Run(*s, [&](const Frame& f) -> std::optional<std::optional<Frame>> {
    for (std::uint16_t block : {0x0020, 0x0030})
      if (IsReadOf(f, block) && silent[block] < 2) {
        ++silent[block];  // two failures on each of two blocks: never exhausted
        return std::optional<Frame>();
      }
    return std::nullopt;
  });
  EXPECT_TRUE(outcomes.at(0).success);
  EXPECT_EQ(prompts.Count(PromptButtons::RetryCancel), 0);
  EXPECT_EQ(s->BlockTries()[1], 1);
  EXPECT_EQ(s->BlockTries()[2], 1);
  EXPECT_EQ(s->BlockTries()[0], 3);
}

struct IdentityCase {
  const char* what;
  std::string model, version;
  std::uint8_t band;
  bool killed, stunned;
  LinkOperation op;
  bool accepted;
  BuiltinText message;  // shown when refused
};
// CTest lists a case by what it is about, not by its bytes.
inline void PrintTo(const IdentityCase& c, std::ostream* os) { *os << c.what; }

class IdentityCheck : public LinkFixture, public ::testing::WithParamInterface<IdentityCase> {};

TEST_P(IdentityCheck, RefusesTheRadiosItMust) {
  const IdentityCase& c = GetParam();
  radio.model = c.model;
  radio.version = c.version;
  radio.band = c.band;
  radio.killed = c.killed;
  radio.stunned = c.stunned;
  ws.Identity.SetBand(3);  // the data being written is of band 3
  auto s = Prepare(c.op);
  s->SendProgram();
  Run(*s);
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].success, c.accepted) << c.what;
  if (!c.accepted) {
    // The radio's complaint, then the failure: both for the window to show, none shown here.
    EXPECT_TRUE(prompts.asked.empty()) << c.what;
    const auto texts = testing::FailureTexts(outcomes[0].failure);
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[texts.size() - 2], Builtin(c.message, 1)) << c.what;
    EXPECT_FALSE(WriteAddresses(port.written).size() > 0) << c.what;  // nothing written
    EXPECT_FALSE(port.IsOpen());
  }
  EXPECT_EQ(ws.Identity.ModelName, c.model);  // the radio's name outlives the transfer
}

using Op = LinkOperation;
INSTANTIATE_TEST_SUITE_P(
    Link, IdentityCheck,
    ::testing::Values(
        IdentityCase{"model with a trailing blank", "TR-716 ", "V300", 7, false, false, Op::Read,
                     false, BuiltinText::WrongModel},
        IdentityCase{"other model, identity read", "TR-717", "V300", 7, false, false,
                     Op::IdentityRead, false, BuiltinText::WrongModel},
        IdentityCase{"version V301", "TR-716", "V301", 7, false, false, Op::Write, false,
                     BuiltinText::WrongVersion},
        IdentityCase{"version in lower case", "TR-716", "v300", 7, false, false, Op::Read, false,
                     BuiltinText::WrongVersion},
        IdentityCase{"three-character version", "TR-716", "V30", 7, false, false, Op::Read, false,
                     BuiltinText::WrongVersion},
        IdentityCase{
            "band 7 for data of band 3", "TR-716", "V300", 7, false, false, Op::Write, true, {}},
        IdentityCase{"band 49 for data of band 3", "TR-716", "V300", 49, false, false, Op::Write,
                     false, BuiltinText::WrongBand},
        IdentityCase{
            "band ignored by a read", "TR-716", "V300", 49, false, false, Op::Read, true, {}},
        IdentityCase{"killed radio written", "TR-716", "V300", 3, true, false, Op::Write, false,
                     BuiltinText::RadioKilled},
        IdentityCase{"stunned radio written", "TR-716", "V300", 3, false, true, Op::Write, false,
                     BuiltinText::RadioStunned},
        IdentityCase{"killed radio read", "TR-716", "V300", 3, true, true, Op::Read, true, {}},
        IdentityCase{"stunned radio identity-read",
                     "TR-716",
                     "V300",
                     3,
                     false,
                     true,
                     Op::IdentityRead,
                     true,
                     {}}),
    tr716::testing::NameFromWhat());

TEST_F(Link, ReadTakesTheRadiosBandOnlyWhenItSucceeds) {
  radio.band = 0x38;  // taken as 0x30
  auto s = Prepare(LinkOperation::Read);
  s->SendProgram();
  Run(*s);
  EXPECT_TRUE(outcomes.at(0).success);
  EXPECT_EQ(ws.Identity.BandCode, 0x30);
  EXPECT_EQ(ws.Identity.BandText, BandTextForCode(0x30));
  EXPECT_EQ(ws.DataFileName, "new.dat");
  EXPECT_TRUE(ws.NeverSaved);
  // Nothing of it is in a file: it counts as modified until it is saved.
  EXPECT_TRUE(DataSetModified(ws));
  EXPECT_EQ(ws.Data.BandCode, 0x30);
}

TEST_F(Link, FeatureFlagsOnlyRise) {
  struct Case {
    FeatureFlags before;
    std::uint8_t bits;
    FeatureFlags after;
  };
  const Case cases[] = {
      {{1, 0, 1, 0}, 0x00, {1, 0, 1, 0}},
      {{1, 0, 1, 0}, 0x40, {1, 1, 1, 0}},
      {{0, 0, 0, 0}, 0xF0, {1, 1, 1, 1}},
      {{0, 0, 0, 0}, 0x0F, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    ws.Flags = c.before;
    radio.features = c.bits;
    outcomes.clear();
    auto s = Prepare(LinkOperation::IdentityRead);
    s->SendProgram();
    Run(*s);
    EXPECT_EQ(ws.Flags, c.after) << int(c.bits);
  }
  EXPECT_EQ(flagEvents, 4);
}

TEST_F(Link, SendAgainResendsTheBlockWithoutUsingATry) {
  struct Case {
    const char* what;
    int sendAgain;  // 0A answers to block 0x0200, then acknowledgements
    std::deque<PromptAnswer> answers;
    bool success;
    int sent;  // frames for block 0x0200
    int questions;
  };
  const Case cases[] = {
      {"more often than there are tries", 5, {}, true, 6, 0},
      {"just below the limit", 19, {}, true, 20, 0},
      // A radio that asks for ever fails the block like silence does: Retry/Cancel.
      {"for ever, Cancel", 100000, {PromptAnswer::Cancel}, false, 20, 1},
      {"twenty times, Retry", 20, {PromptAnswer::Retry}, true, 21, 1},
  };
  for (const auto& c : cases) {
    outcomes.clear();
    prompts.asked.clear();
    prompts.answers = c.answers;
    port.written.clear();
    auto s = Prepare(LinkOperation::Write);
    const int startsBefore = timer.Starts();
    s->SendProgram();
    int sendAgain = 0;
    Run(*s, [&](const Frame& f) -> std::optional<std::optional<Frame>> {
      if (f[0] == 0x57 && AddressOf(f) == 0x0200 && sendAgain < c.sendAgain) {
        ++sendAgain;
        return std::optional<Frame>(Frame{0x0A});
      }
      return std::nullopt;
    });
    ASSERT_EQ(outcomes.size(), 1u) << c.what;
    EXPECT_EQ(outcomes[0].success, c.success) << c.what;
    const auto writes = WriteAddresses(port.written);
    EXPECT_EQ(std::count(writes.begin(), writes.end(), 0x0200), c.sent) << c.what;
    EXPECT_EQ(prompts.Count(PromptButtons::RetryCancel), c.questions) << c.what;
    if (c.questions == 0) EXPECT_EQ(s->BlockTries()[(0x0200 - 0x0100) / 16], 3) << c.what;
    if (!c.success) EXPECT_NE(outcomes[0].reason.find("0x0200"), std::string::npos) << c.what;
    // Each frame timed.
    EXPECT_EQ(timer.Starts() - startsBefore, static_cast<int>(port.written.size())) << c.what;
  }
}

// An answer counts only for the frame it answers: a write is never acknowledged by a
// handshake reply, an identification, a data frame or "send again" out of its place.
TEST_F(Link, AnswersOutOfPlaceAreIgnored) {
  struct Case {
    const char* what;
    Frame answer;
  };
  const std::uint8_t data[16] = {};
  const Case cases[] = {
      {"handshake reply", {0x54, 0x52, 0x06}},
      {"identification", MakeIdentReply("TR-716", 49, "V300", 0, false, false)},
      {"data frame", DataFrame(0x0100, data)},
      {"two acknowledgements", {0x06, 0x06}},
  };
  for (const auto& c : cases) {
    outcomes.clear();
    prompts.asked.clear();
    auto s = Prepare(LinkOperation::Write);
    s->SendProgram();
    Run(*s, [&](const Frame& f) -> std::optional<std::optional<Frame>> {
      if (f[0] == 0x57 && AddressOf(f) == 0x0100) return std::optional<Frame>(c.answer);
      return std::nullopt;
    });
    ASSERT_EQ(outcomes.size(), 1u) << c.what;
    EXPECT_FALSE(outcomes[0].success) << c.what;
    EXPECT_EQ(WriteAddresses(port.written).back(), 0x0100) << c.what;
  }
  // "send again" after the "END" of a restart must not send a block into the identity area.
  radio.SetPassword("1");
  prompts.passwords = {std::string("1")};
  outcomes.clear();
  port.written.clear();
  auto s = Prepare(LinkOperation::Write);
  s->SendProgram();
  bool sent = false;
  Run(*s, [&](const Frame& f) -> std::optional<std::optional<Frame>> {
    if (f == Bytes("END") && !sent) {
      sent = true;
      return std::optional<Frame>(Frame{0x0A});
    }
    return std::nullopt;
  });
  EXPECT_TRUE(sent);
  EXPECT_TRUE(WriteAddresses(port.written).empty());
  EXPECT_FALSE(outcomes.at(0).success);
}

TEST_F(Link, UnacknowledgedEndStillSucceeds) {
  auto s = Prepare(LinkOperation::Write);
  s->SendProgram();
  Run(*s, [](const Frame& f) -> std::optional<std::optional<Frame>> {
    if (f == Bytes("END")) return std::optional<Frame>();
    return std::nullopt;
  });
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_TRUE(outcomes[0].success);
  EXPECT_EQ(std::count(port.written.begin(), port.written.end(), Bytes("END")), 1);
}

TEST_F(Link, PasswordMismatchAsksAndRestarts) {
  struct Case {
    const char* what;
    std::string stored;
    std::optional<std::string> entered;
    bool success;
  };
  const Case cases[] = {
      {"right password entered", "", std::string("1234"), true},
      {"entered with trailing blanks", "99", std::string("1234  "), true},
      {"wrong password entered", "", std::string("4321"), false},
      {"dialog cancelled", "12", std::nullopt, false},
  };
  radio.SetPassword("1234");
  for (const auto& c : cases) {
    outcomes.clear();
    prompts.passwordAsked.clear();
    prompts.passwords = {c.entered};
    ws.RadioPassword = c.stored;
    auto s = Prepare(LinkOperation::Read);
    s->SendProgram();
    Run(*s);
    ASSERT_EQ(outcomes.size(), 1u) << c.what;
    EXPECT_EQ(outcomes[0].success, c.success) << c.what;
    ASSERT_EQ(prompts.passwordAsked.size(), 1u) << c.what;
    EXPECT_EQ(prompts.passwordAsked[0], c.stored) << c.what;
    if (c.success) {
      // "END", then the handshake and identification again before the blocks.
      const auto end = std::find(port.written.begin(), port.written.end(), Bytes("END"));
      ASSERT_NE(end, port.written.end());
      EXPECT_EQ(*(end + 1), Bytes("PROGRAM"));
      EXPECT_EQ(ws.RadioPassword, "1234");
    }
    port.written.clear();
  }
}

TEST_F(Link, MatchingPasswordAsksNothing) {
  radio.SetPassword("77");
  ws.RadioPassword = "77";
  auto s = Prepare(LinkOperation::Write);
  s->SendProgram();
  Run(*s);
  EXPECT_TRUE(outcomes.at(0).success);
  EXPECT_TRUE(prompts.passwordAsked.empty());
}

TEST_F(Link, RestartEndUnansweredAsksAgain) {
  prompts.answers = {PromptAnswer::Retry, PromptAnswer::Retry, PromptAnswer::Cancel};
  auto s = Prepare(LinkOperation::Read);
  s->SendProgram();
  bool endSilent = false;
  Run(*s, [&](const Frame& f) -> std::optional<std::optional<Frame>> {
    if (IsReadOf(f, 0x0040)) {
      endSilent = true;  // no password block, and from then on no answer to "END" either
      return std::optional<Frame>();
    }
    if (endSilent && f == Bytes("END")) return std::optional<Frame>();
    return std::nullopt;
  });
  EXPECT_EQ(prompts.Count(PromptButtons::RetryCancel), 3);
  EXPECT_FALSE(outcomes.at(0).success);
}

TEST_F(Link, DeviceVanishingEndsTheTransferAtOnce) {
  ws.DataFileName = "mine.dat";
  const RadioDataSet data = ws.Data;
  auto s = Prepare(LinkOperation::Read);
  s->SendProgram();
  int blocks = 0;
  Run(*s, [&](const Frame& f) -> std::optional<std::optional<Frame>> {
    if (f.size() == 4 && f[0] == 0x52 && ++blocks == 100) {
      port.Vanish("input/output error");
      return std::optional<Frame>();
    }
    return std::nullopt;
  });
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_FALSE(outcomes[0].success);
  EXPECT_NE(outcomes[0].reason.find("connection lost"), std::string::npos);
  const std::string last = testing::FailureTexts(outcomes[0].failure).back();
  EXPECT_NE(last.find(ws.LangText(texts::kReadFailed)), std::string::npos);
  EXPECT_NE(last.find(ws.Builtin(BuiltinText::ConnectionLost)), std::string::npos);
  EXPECT_NE(last.find("ttyTEST: input/output error"), std::string::npos);
  EXPECT_EQ(prompts.Count(PromptButtons::RetryCancel), 0);
  EXPECT_FALSE(timer.IsActive());
  EXPECT_TRUE(testing::SameData(ws.Data, data));
  EXPECT_EQ(ws.DataFileName, "mine.dat");
}

// Whatever ends a transfer while a question is on screen (the device gone, the user giving
// up), the answer to that question is not acted on: nothing more is sent, the port stays
// closed and no time-out is left running.
TEST_F(Link, TransferEndedWhileAQuestionIsOpenStaysEnded) {
  struct Case {
    const char* what;
    bool passwordQuestion;  // else Retry/Cancel after a block went unanswered
    bool vanish;            // else the user gives the transfer up
    const char* reason;
  };
  const Case cases[] = {
      {"device removed during Retry/Cancel", false, true, "device removed"},
      {"given up during Retry/Cancel", false, false, "given up"},
      {"device removed during the password", true, true, "device removed"},
      {"given up during the password", true, false, "given up"},
  };
  for (const auto& c : cases) {
    outcomes.clear();
    port.written.clear();
    prompts.asked.clear();
    prompts.answers = {PromptAnswer::Retry};
    radio.SetPassword(c.passwordQuestion ? "1" : "");
    prompts.passwords = {std::string("1")};  // the right one
    ws.RadioPassword.clear();
    auto s = Prepare(LinkOperation::Write);
    const auto end = [&, session = s.get()] {
      if (c.vanish)
        port.Vanish("device removed");
      else
        session->Abort("given up");
    };
    prompts.onAsk = [&](const Prompt& p) {
      if (p.buttons == PromptButtons::RetryCancel) end();
    };
    prompts.onAskPassword = end;
    s->SendProgram();
    Run(*s, [](const Frame& f) -> std::optional<std::optional<Frame>> {
      if (f[0] == 0x57 && AddressOf(f) == 0x0300) return std::optional<Frame>();
      return std::nullopt;
    });
    ASSERT_EQ(outcomes.size(), 1u) << c.what;
    EXPECT_FALSE(outcomes[0].success) << c.what;
    EXPECT_NE(outcomes[0].reason.find(c.reason), std::string::npos) << outcomes[0].reason;
    EXPECT_EQ(std::count(port.written.begin(), port.written.end(), Bytes("END")), 0) << c.what;
    EXPECT_FALSE(port.IsOpen()) << c.what;
    EXPECT_FALSE(timer.IsActive()) << c.what;
    EXPECT_EQ(outcomes[0].failure.message.text, ws.LangText(texts::kWriteFailed)) << c.what;
  }
  prompts.onAsk = nullptr;
  prompts.onAskPassword = nullptr;
}

TEST_F(Link, PortThatCannotBeOpenedNamesPortAndReason) {
  port.openError = "permission denied";
  LinkSession s(ws, port, timer, LinkOperation::Read, Events());
  EXPECT_FALSE(s.PrepareTransfer("ttyUSB9"));
  EXPECT_TRUE(prompts.asked.empty());
  EXPECT_EQ(testing::FailureTexts(s.Outcome().failure),
            std::vector<std::string>{ws.LangText(texts::kPortOpenFailed) +
                                     "\nttyUSB9: permission denied"});
  EXPECT_EQ(s.Outcome().failure.port, "ttyUSB9");
  EXPECT_FALSE(s.Active());
  EXPECT_TRUE(port.written.empty());
}

// The port closed for the Retry question and gone when Retry opens it again: the window is
// handed both messages, the port's own and the failure with the port line, in that order;
// the link itself asked only its question.
TEST_F(Link, PortThatDoesNotOpenAgainAfterRetryComesBackBeforeTheFailure) {
  auto s = Prepare(LinkOperation::Read);
  prompts.answers = {PromptAnswer::Retry};
  prompts.onAsk = [&](const Prompt& p) {
    if (p.buttons == PromptButtons::RetryCancel) port.openError = "device gone";
  };
  s->SendProgram();
  Run(*s, [](const Frame&) -> std::optional<std::optional<Frame>> {
    return std::optional<Frame>();  // the radio never answers
  });
  prompts.onAsk = nullptr;
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_FALSE(outcomes[0].success);
  EXPECT_EQ(outcomes[0].reason, "ttyTEST: device gone");
  EXPECT_EQ(
      testing::FailureTexts(outcomes[0].failure),
      (std::vector<std::string>{ws.LangText(texts::kPortOpenFailed) + "\nttyTEST: device gone",
                                ws.LangText(texts::kReadFailed) + "\nPort: ttyTEST"}));
  ASSERT_EQ(prompts.asked.size(), 1u);
  EXPECT_EQ(prompts.asked[0].buttons, PromptButtons::RetryCancel);
}

TEST_F(Link, ProgressRisesByWholePercents) {
  // A write reports (address - 0x100) * 100 / 16128, rounded with halves to even, before it
  // sends the block at that address.
  std::map<int, std::uint32_t> sentAt;  // percent -> the block about to be sent
  LinkEvents events = Events();
  LinkSession* session = nullptr;
  events.progress = [&](int p) {
    progress.push_back(p);
    sentAt[p] = session->CurrentAddress();
  };
  LinkSession s(ws, port, timer, LinkOperation::Write, events);
  session = &s;
  ASSERT_TRUE(s.PrepareTransfer("ttyTEST"));
  s.SendProgram();
  Run(s);
  EXPECT_TRUE(outcomes.at(0).success);
  for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i], progress[i - 1]);
  EXPECT_EQ(progress.size(), 101u);  // 0 from the handshake, then 1..100
  // 0x05C0: 1216 * 100 / 16128 = 7.54 -> 8. 0x08E0: 2016 * 100 / 16128 = 12.5 -> 12 (even),
  // so 13 first shows with 0x08F0; 0x3FB0: 99.5 -> 100 (even).
  EXPECT_EQ(sentAt.at(8), 0x05C0u);
  EXPECT_EQ(sentAt.at(13), 0x08F0u);
  EXPECT_EQ(sentAt.at(100), 0x3FB0u);
}

// ---- stopping ------------------------------------------------------------------------------

// Stop ends the transfer at once, asks nothing and sends nothing more. A write says what it
// left in the radio; a read or identity read says nothing and changes nothing.
TEST_F(Link, StopEndsAtOnceAndSaysWhatTheRadioHolds) {
  struct Case {
    const char* what;
    LinkOperation op;
    int framesBeforeStop;  // frames the radio answers before the user stops
    bool partlyWritten;
    std::vector<CatalogText> messages;  // language texts shown, in order
  };
  const Case cases[] = {
      {"write after some blocks", LinkOperation::Write, 12, true, {texts::kWriteStopped}},
      {"write during the handshake",
       LinkOperation::Write,
       0,
       false,
       {texts::kWriteStoppedUntouched}},
      {"write at the password block",
       LinkOperation::Write,
       2,
       false,
       {texts::kWriteStoppedUntouched}},
      {"read after some blocks", LinkOperation::Read, 40, false, {}},
      {"identity read", LinkOperation::IdentityRead, 5, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ws.DataFileName = "mine.dat";
    ws.NeverSaved = false;
    ws.Data.Channels = {BlankChannel(7)};
    CommitSavedCopy(ws);
    const RadioDataSet data = ws.Data;
    const EmbeddedInfo embedded = ws.Embedded;
    outcomes.clear();
    prompts.asked.clear();
    port.written.clear();
    auto s = Prepare(c.op);
    s->SendProgram();
    int answered = 0;
    Run(*s, [&](const Frame& f) -> std::optional<std::optional<Frame>> {
      if (answered++ < c.framesBeforeStop) return std::nullopt;
      s->Stop();
      return std::optional<Frame>();
    });
    const std::size_t sent = port.written.size();
    EXPECT_FALSE(timer.Fire());  // no time-out left running
    port.Reply({0x06});          // a late answer finds nothing to act on
    EXPECT_EQ(port.written.size(), sent);

    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_FALSE(outcomes[0].success);
    EXPECT_EQ(outcomes[0].end, LinkEnd::Stopped);
    EXPECT_EQ(outcomes[0].radioPartlyWritten, c.partlyWritten);
    EXPECT_EQ(s->Outcome().end, LinkEnd::Stopped);
    EXPECT_EQ(outcomes[0].reason.rfind("stopped by the user", 0), 0u) << outcomes[0].reason;
    std::vector<std::string> expected;
    for (const CatalogText& t : c.messages) expected.push_back(ws.LangText(t));
    EXPECT_EQ(testing::FailureTexts(outcomes[0].failure), expected);
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(s->Active());
    EXPECT_EQ(s->Step(), LinkStep::Idle);
    EXPECT_TRUE(testing::SameData(ws.Data, data));
    EXPECT_EQ(ws.DataFileName, "mine.dat");
    EXPECT_FALSE(DataSetModified(ws));
    EXPECT_EQ(ws.Embedded.SerialNumber, embedded.SerialNumber);
    // Stopping again, or giving up, changes nothing of how it ended.
    s->Stop();
    s->Abort("later");
    EXPECT_EQ(outcomes.size(), 1u);
  }
}

// A write that fails after its first block says so in its outcome, for the command line.
TEST_F(Link, FailedWriteTellsWhetherTheRadioWasTouched) {
  for (const std::uint16_t silentAt : {std::uint16_t{0x0040}, std::uint16_t{0x0800}}) {
    outcomes.clear();
    auto s = Prepare(LinkOperation::Write);
    s->SendProgram();
    Run(*s, [&](const Frame& f) -> std::optional<std::optional<Frame>> {
      if (f.size() >= 4 && AddressOf(f) == silentAt) return std::optional<Frame>();
      return std::nullopt;
    });
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].end, LinkEnd::Failed);
    EXPECT_EQ(outcomes[0].radioPartlyWritten, silentAt == 0x0800) << silentAt;
  }
}

// ---- questions wait for their answer --------------------------------------------------------

// With a question handler the session hands the question out and waits: no frame, no
// time-out, bytes ignored, until the answer comes. What the answer does follows the table.
TEST_F(Link, QuestionIsAStepThatWaitsForItsAnswer) {
  enum class Then { Retry, Cancel, RightPassword, NoPassword, PortGone, Stop };
  struct Case {
    const char* what;
    bool password;  // the password question, else Retry/Cancel after a silent block
    Then then;
    LinkEnd end;
    bool lost;  // the failure names the lost connection
  };
  const Case cases[] = {
      {"Retry restarts and succeeds", false, Then::Retry, LinkEnd::Succeeded, false},
      {"Cancel fails", false, Then::Cancel, LinkEnd::Failed, false},
      {"right password restarts", true, Then::RightPassword, LinkEnd::Succeeded, false},
      {"password cancelled", true, Then::NoPassword, LinkEnd::Failed, false},
      {"port gone while asking, then Retry", false, Then::PortGone, LinkEnd::Failed, true},
      {"port gone during the password", true, Then::PortGone, LinkEnd::Failed, true},
      {"stopped while asking", false, Then::Stop, LinkEnd::Stopped, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    outcomes.clear();
    prompts.asked.clear();
    prompts.passwordAsked.clear();
    port.written.clear();
    radio.SetPassword(c.password ? "12" : "");
    ws.RadioPassword.clear();
    std::vector<LinkQuestion> questions;
    LinkEvents events = Events();
    events.question = [&](const LinkQuestion& q) { questions.push_back(q); };
    LinkSession s(ws, port, timer, LinkOperation::Read, events);
    ASSERT_TRUE(s.PrepareTransfer("ttyTEST"));
    s.SendProgram();
    int silent = 0;
    Run(s, [&](const Frame& f) -> std::optional<std::optional<Frame>> {
      if (!c.password && IsReadOf(f, 0x0500) && silent < 3) {
        ++silent;
        return std::optional<Frame>();
      }
      return std::nullopt;
    });
    // Run stops with the question open: nothing left to answer, no time-out running.
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].kind,
              c.password ? LinkQuestion::Kind::Password : LinkQuestion::Kind::Retry);
    if (!c.password) {
      EXPECT_EQ(questions[0].prompt.text,
                ws.LangText(texts::kNoAnswerRetry) + "\n" + PortLine(ws, s.PortName()));
      EXPECT_NE(s.PortName(), "");
      EXPECT_EQ(questions[0].prompt.buttons, PromptButtons::RetryCancel);
    }
    EXPECT_TRUE(s.Active());
    EXPECT_TRUE(s.Asking());
    EXPECT_EQ(s.Step(), LinkStep::Asking);
    EXPECT_FALSE(timer.IsActive());
    const std::size_t sent = port.written.size();
    port.Deliver(Concat(port.Last(), *radio.Answer(port.Last())));  // a late answer
    EXPECT_EQ(port.written.size(), sent);
    EXPECT_TRUE(s.Asking());
    EXPECT_TRUE(prompts.asked.empty());  // the prompts were not asked
    EXPECT_TRUE(prompts.passwordAsked.empty());
    // An answer of the other kind is not this question's answer.
    if (c.password)
      s.Answer(PromptAnswer::Retry);
    else
      s.AnswerPassword(std::string("12"));
    EXPECT_TRUE(s.Asking());
    EXPECT_EQ(port.written.size(), sent);

    switch (c.then) {
      case Then::Retry: s.Answer(PromptAnswer::Retry); break;
      case Then::Cancel: s.Answer(PromptAnswer::Cancel); break;
      case Then::RightPassword: s.AnswerPassword(std::string("12")); break;
      case Then::NoPassword: s.AnswerPassword(std::nullopt); break;
      case Then::PortGone:
        port.Vanish("device removed");
        EXPECT_TRUE(s.Asking());  // the question stays open; its answer ends the transfer
        if (c.password)
          s.AnswerPassword(std::string("12"));
        else
          s.Answer(PromptAnswer::Retry);
        break;
      case Then::Stop: s.Stop(); break;
    }
    Run(s);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].end, c.end);
    if (c.end != LinkEnd::Succeeded)
      EXPECT_EQ(std::count(port.written.begin() + static_cast<std::ptrdiff_t>(sent),
                           port.written.end(), Bytes("END")),
                0);
    if (c.lost) {
      EXPECT_NE(outcomes[0].reason.find("device removed"), std::string::npos);
      EXPECT_NE(outcomes[0].failure.message.detail.find(ws.Builtin(BuiltinText::ConnectionLost)),
                std::string::npos);
    }
    // Answers after the end are ignored.
    const std::size_t atEnd = port.written.size();
    s.Answer(PromptAnswer::Retry);
    s.AnswerPassword(std::string("12"));
    EXPECT_EQ(port.written.size(), atEnd);
    EXPECT_FALSE(s.Asking());
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(outcomes.size(), 1u);
  }
}

// ---- one session, one radio ----------------------------------------------------------------

// Two radios written at once over one workspace: each session keeps its own radio's
// identification while it runs; the workspace takes each over only when that transfer ends.
TEST_F(Link, EachSessionKeepsItsIdentificationUntilItEnds) {
  testing::ScriptedPort portB;
  ManualResponseTimer timerB;
  testing::ScriptedRadio radioB;
  radio.features = 0x80;   // 5-tone
  radioB.features = 0x40;  // 2-tone
  ws.Flags = {};
  std::vector<LinkOutcome> endedB;
  LinkEvents eventsB;
  eventsB.finished = [&](const LinkOutcome& o) { endedB.push_back(o); };
  auto a = Prepare(LinkOperation::Write);
  LinkSession b(ws, portB, timerB, LinkOperation::Write, eventsB);
  ASSERT_TRUE(b.PrepareTransfer("ttyB"));
  const ModelIdentity before = ws.Identity;
  a->SendProgram();
  b.SendProgram();

  // One answer each in turn, until both have their blocks under way.
  const auto step = [](testing::ScriptedPort& p, testing::ScriptedRadio& r) {
    if (!p.answered && p.IsOpen()) p.Reply(*r.Answer(p.Last()));
  };
  for (int i = 0; i < 6; ++i) {
    step(port, radio);
    step(portB, radioB);
  }
  ASSERT_EQ(a->Step(), LinkStep::Blocks);
  ASSERT_EQ(b.Step(), LinkStep::Blocks);
  ASSERT_TRUE(a->Identification() && b.Identification());
  EXPECT_EQ(a->Identification()->FeatureBits, 0x80);
  EXPECT_EQ(b.Identification()->FeatureBits, 0x40);
  // Nothing of either radio has reached the workspace yet.
  EXPECT_EQ(ws.Flags, FeatureFlags{});
  EXPECT_EQ(flagEvents, 0);
  EXPECT_EQ(ws.Identity.ModelName, before.ModelName);
  EXPECT_EQ(ws.Identity.RadioBandCode, before.RadioBandCode);

  Run(*a);
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_TRUE(outcomes[0].success);
  EXPECT_EQ(ws.Flags, (FeatureFlags{1, 0, 0, 0}));  // A's radio, at A's end
  EXPECT_EQ(flagEvents, 1);
  for (int i = 0; i < 5000 && b.Active(); ++i) step(portB, radioB);
  ASSERT_EQ(endedB.size(), 1u);
  EXPECT_TRUE(endedB[0].success);
  EXPECT_EQ(ws.Flags, (FeatureFlags{1, 1, 0, 0}));  // flags only rise
  EXPECT_EQ(ws.Identity.ModelName, "TR-716");
}

// The hand-over at the end: the identification whatever the end, the completion actions
// only after success.
TEST_F(Link, CompleteTransferHandsTheIdentificationOverWhateverTheEnd) {
  struct Case {
    const char* what;
    LinkOperation op;
    LinkEnd end;
    bool decoded;  // the read's completion ran
  };
  const Case cases[] = {
      {"read succeeded", LinkOperation::Read, LinkEnd::Succeeded, true},
      {"read failed", LinkOperation::Read, LinkEnd::Failed, false},
      {"read stopped", LinkOperation::Read, LinkEnd::Stopped, false},
      {"write refused", LinkOperation::Write, LinkEnd::Failed, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Workspace w;
    w.DataFileName = "mine.dat";
    w.NeverSaved = false;
    FillImageDefaults(w.Image);
    IdentReply id;
    id.ModelName = "TR-716";
    id.VersionText = "V300";
    id.BandCode = 51;
    id.FeatureBits = 0x30;
    id.Killed = true;
    CompleteTransfer(w, TransferEnd{c.op, c.end, id});
    EXPECT_EQ(w.Identity.ModelName, "TR-716");
    EXPECT_EQ(w.Identity.VersionText, "V300");
    EXPECT_EQ(w.Identity.RadioBandCode, 51);
    EXPECT_EQ(w.Identity.RadioBandText, BandTextForCode(51));
    EXPECT_EQ(w.Flags, (FeatureFlags{0, 0, 1, 1}));
    EXPECT_TRUE(w.RadioKilled);
    EXPECT_FALSE(w.RadioStunned);
    EXPECT_EQ(w.Identity.BandCode == 51, c.decoded);
    EXPECT_EQ(w.DataFileName, c.decoded ? "new.dat" : "mine.dat");
    EXPECT_EQ(w.UnsavedRead, c.decoded);
    EXPECT_EQ(DataSetModified(w), c.decoded);
  }
  // Without an identification (no radio answered) nothing of the identity changes.
  Workspace w;
  w.Flags = {1, 0, 0, 0};
  const ModelIdentity before = w.Identity;
  CompleteTransfer(w, TransferEnd{LinkOperation::Read, LinkEnd::Failed, std::nullopt});
  EXPECT_EQ(w.Flags, (FeatureFlags{1, 0, 0, 0}));
  EXPECT_EQ(w.Identity.ModelName, before.ModelName);
  EXPECT_FALSE(w.RadioKilled);
}

}  // namespace
}  // namespace tr716
