// Factory test mode on the link: the radio's 16 adjustment bytes at 0x0000 are fetched by a
// read (and kept only when the read succeeds) and written by a write that begins with
// "FACTORY", keeping the radio's own bytes 0, 1, 14 and 15.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "link_fixture.h"

namespace tr716 {
namespace {

using testing::AddressOf;
using testing::Bytes;
using testing::IsReadOf;
using testing::LinkFixture;

using TestBlock = std::array<std::uint8_t, 16>;

class FactoryLink : public LinkFixture {
 protected:
  void SetUp() override {
    LinkFixture::SetUp();
    ws.FactoryMode = true;
    for (std::size_t i = 0; i < 16; ++i) radio.memory[i] = static_cast<std::uint8_t>(0xA0 + i);
  }
  std::unique_ptr<LinkSession> PrepareFactory(LinkOperation op, bool writeTestBlock = true) {
    auto s = Prepare(op);
    s->SetFactoryMode(true, writeTestBlock);
    return s;
  }
  TestBlock RadioTestBlock() const {
    TestBlock b{};
    std::copy_n(radio.memory.bytes.begin(), 16, b.begin());
    return b;
  }
  std::vector<Frame> Handshakes() const {
    std::vector<Frame> h;
    for (const Frame& f : port.written)
      if (f == Bytes("PROGRAM") || f == Bytes("FACTORY")) h.push_back(f);
    return h;
  }
  int TestBlockWrites() const {
    return static_cast<int>(std::count_if(
        port.written.begin(), port.written.end(),
        [](const Frame& f) { return f.size() == 22 && f[0] == 0x57 && AddressOf(f) == 0x0000; }));
  }
};

TEST_F(FactoryLink, ReadFetchesTheTestBlockAfterThePasswordAndKeepsItOnSuccess) {
  auto s = PrepareFactory(LinkOperation::Read);
  s->SendProgram();
  EXPECT_EQ(port.Last(), Bytes("PROGRAM"));  // a read needs no factory handshake
  Run(*s);

  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_TRUE(outcomes[0].success);
  // Password block, then the test block, then the ordinary blocks from 0x0010.
  const auto password = std::find_if(port.written.begin(), port.written.end(),
                                     [](const Frame& f) { return IsReadOf(f, 0x0040); });
  ASSERT_NE(password, port.written.end());
  EXPECT_EQ(*(password + 1), (Frame{0x52, 0x00, 0x00, 0x10}));
  EXPECT_TRUE(IsReadOf(*(password + 2), 0x0010));
  EXPECT_EQ(ws.TestData, RadioTestBlock());
  EXPECT_TRUE(ws.TestDataKnown);
  EXPECT_EQ(ws.TestDataFileCopy, RadioTestBlock());  // the read is the data set's saved state
  EXPECT_EQ(prompts.Texts().back(), ws.LangText(texts::kReadDone));
}

// Only a valid 16-byte data frame for address 0 answers the test block request; anything else
// is ignored and the request is sent again, three times in all, as for every block. When the
// user gives up, the test data are what they were before the read.
TEST_F(FactoryLink, TestBlockRequestTakesOnlyItsOwnAnswerWithTheUsualTries) {
  const Frame good = DataFrame(0x0000, std::span<const std::uint8_t>(radio.memory.bytes).first(16));
  Frame badSum = good;
  badSum[20] ^= 0x01;
  const struct Case {
    const char* what;
    Frame answer;
  } cases[] = {
      {"32-byte frame at 0x0000",
       DataFrame(0x0000, std::span<const std::uint8_t>(radio.memory.bytes).first(32))},
      {"16 bytes of another address",
       DataFrame(0x0010, std::span<const std::uint8_t>(radio.memory.bytes).subspan(16, 16))},
      {"wrong checksum", badSum},
      {"no answer", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const bool recoverOnThirdTry : {false, true}) {
      SCOPED_TRACE(recoverOnThirdTry ? "good answer on the third try" : "never a good answer");
      ws.TestData.fill(0x77);
      ws.TestDataKnown = false;
      outcomes.clear();
      prompts.asked.clear();
      prompts.answers = {PromptAnswer::Cancel};
      port.written.clear();
      int requests = 0;
      auto s = PrepareFactory(LinkOperation::Read);
      s->SendProgram();
      Run(*s, [&](const Frame& f) -> std::optional<std::optional<Frame>> {
        if (!IsReadOf(f, 0x0000)) return std::nullopt;
        if (++requests == 3 && recoverOnThirdTry) return std::optional<Frame>(good);
        if (c.answer.empty()) return std::optional<Frame>();
        return std::optional<Frame>(c.answer);
      });
      ASSERT_EQ(outcomes.size(), 1u);
      if (recoverOnThirdTry) {
        EXPECT_TRUE(outcomes[0].success);
        EXPECT_EQ(requests, 3);
        EXPECT_EQ(ws.TestData, RadioTestBlock());
      } else {
        EXPECT_FALSE(outcomes[0].success);
        EXPECT_EQ(requests, 3);  // not a failure on the first time-out
        EXPECT_EQ(prompts.Count(PromptButtons::RetryCancel), 1);
        TestBlock unchanged;
        unchanged.fill(0x77);
        EXPECT_EQ(ws.TestData, unchanged);
        EXPECT_FALSE(ws.TestDataKnown);
      }
    }
  }
}

// The test block arrived, but a later block failed: the read failed and the test data stay.
TEST_F(FactoryLink, FailedReadLeavesTheTestDataUnchanged) {
  ws.TestData.fill(0x33);
  const TestBlock before = ws.TestData;
  prompts.answers = {PromptAnswer::Cancel};
  auto s = PrepareFactory(LinkOperation::Read);
  s->SendProgram();
  Run(*s, [](const Frame& f) -> std::optional<std::optional<Frame>> {
    if (IsReadOf(f, 0x0200)) return std::optional<Frame>();  // silent
    return std::nullopt;
  });
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_FALSE(outcomes[0].success);
  EXPECT_EQ(ws.TestData, before);

  // Stopped by the user after the test block came: unchanged as well.
  outcomes.clear();
  auto stopped = PrepareFactory(LinkOperation::Read);
  stopped->SendProgram();
  Run(*stopped, [&](const Frame& f) -> std::optional<std::optional<Frame>> {
    if (IsReadOf(f, 0x0010)) stopped->Stop();
    return std::nullopt;
  });
  EXPECT_EQ(ws.TestData, before);
}

TEST_F(FactoryLink, WriteKeepsTheRadiosBytes0_1_14_15) {
  for (std::size_t i = 0; i < 16; ++i) ws.TestData[i] = static_cast<std::uint8_t>(0x10 + i);
  for (std::size_t i = 0; i < kImageSize; ++i) ws.Image[i] = static_cast<std::uint8_t>(i * 5);
  TestBlock expected = ws.TestData;
  for (const std::size_t i : {0u, 1u, 14u, 15u}) expected[i] = radio.memory[i];

  auto s = PrepareFactory(LinkOperation::Write);
  s->SendProgram();
  EXPECT_EQ(port.Last(), Bytes("FACTORY"));
  Run(*s);

  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_TRUE(outcomes[0].success);
  EXPECT_TRUE(outcomes[0].testBlockWritten);
  // FACTORY, identification, password, the radio's test block, the test block written, then
  // the ordinary write from 0x0100 after "PROGRAM".
  ASSERT_GE(port.written.size(), 8u);
  EXPECT_EQ(port.written[3], (Frame{0x52, 0x00, 0x00, 0x10}));
  EXPECT_EQ(port.written[4], DataFrame(0x0000, expected));
  EXPECT_EQ(port.written[5], Bytes("PROGRAM"));
  EXPECT_EQ(AddressOf(port.written[8]), 0x0100);
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), radio.memory.bytes.begin()));
  EXPECT_TRUE(std::equal(ws.Image.bytes.begin() + 0x100, ws.Image.bytes.end(),
                         radio.memory.bytes.begin() + 0x100));
  EXPECT_EQ(ws.TestData, expected);  // what the radio holds now
  EXPECT_EQ(prompts.Texts().back(), ws.LangText(texts::kWriteDone));
}

// A Retry keeps "FACTORY" until the test block is in the radio; after it, restarts use
// "PROGRAM" and the test block is not written twice.
TEST_F(FactoryLink, RetryKeepsTheFactoryHandshakeUntilTheTestBlockIsWritten) {
  ws.TestData.fill(0x42);
  int factoryAnswers = 0, blockSilences = 0;
  prompts.answers = {PromptAnswer::Retry, PromptAnswer::Retry};
  auto s = PrepareFactory(LinkOperation::Write);
  s->SendProgram();
  Run(*s, [&](const Frame& f) -> std::optional<std::optional<Frame>> {
    // The first three "FACTORY" go unanswered; block 0x0200 fails three times once.
    if (f == Bytes("FACTORY") && ++factoryAnswers <= 3) return std::optional<Frame>();
    if (f.size() == 22 && f[0] == 0x57 && AddressOf(f) == 0x0200 && ++blockSilences <= 3)
      return std::optional<Frame>();
    return std::nullopt;
  });
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_TRUE(outcomes[0].success);
  EXPECT_EQ(prompts.Count(PromptButtons::RetryCancel), 2);
  const auto handshakes = Handshakes();
  ASSERT_GE(handshakes.size(), 6u);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(handshakes[static_cast<std::size_t>(i)], Bytes("FACTORY")) << i;
  for (std::size_t i = 4; i < handshakes.size(); ++i)
    EXPECT_EQ(handshakes[i], Bytes("PROGRAM")) << i;
  EXPECT_EQ(TestBlockWrites(), 1);
  EXPECT_EQ(radio.memory[5], 0x42);
  EXPECT_EQ(prompts.Texts().back(), ws.LangText(texts::kWriteDone));
}

// A factory write told to leave the test block (the user said No to writing test data of
// unknown origin) never touches 0x0000 and says so at its end instead of the plain success.
TEST_F(FactoryLink, WriteWithoutTheTestBlockSaysSo) {
  const TestBlock before = RadioTestBlock();
  auto s = PrepareFactory(LinkOperation::Write, /*writeTestBlock=*/false);
  s->SendProgram();
  EXPECT_EQ(port.Last(), Bytes("PROGRAM"));
  Run(*s);
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_TRUE(outcomes[0].success);
  EXPECT_FALSE(outcomes[0].testBlockWritten);
  EXPECT_EQ(TestBlockWrites(), 0);
  EXPECT_EQ(RadioTestBlock(), before);
  EXPECT_EQ(prompts.Texts().back(), ws.LangText(texts::kWriteDoneWithoutTestBlock));
  EXPECT_NE(ws.LangText(texts::kWriteDoneWithoutTestBlock), ws.LangText(texts::kWriteDone));
}

// Before test data of unknown origin go out the user is asked; Yes writes them, No writes the
// rest without them, Cancel writes nothing. Known test data are written without a question.
TEST_F(FactoryLink, WriteAsksBeforeTestDataOfUnknownOrigin) {
  const struct Case {
    bool known;
    std::optional<PromptAnswer> answer;  // nullopt: no question expected
    bool started;
    bool firstHandshakeFactory;
  } cases[] = {
      {true, std::nullopt, true, true},
      {false, PromptAnswer::Yes, true, true},
      {false, PromptAnswer::No, true, false},
      {false, PromptAnswer::Cancel, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "known " << c.known << ", answer "
                                      << (c.answer ? static_cast<int>(*c.answer) : -1));
    ws.TestDataKnown = c.known;
    prompts.asked.clear();
    prompts.answers.clear();
    if (c.answer) prompts.answers = {*c.answer};
    port.written.clear();
    TransferOptions options;
    options.portName = "ttyTEST";
    options.confirm = false;
    TransferStart start = BeginWrite(ws, port, timer, options, Events());
    ASSERT_EQ(prompts.asked.size(), c.answer ? 1u : 0u);
    if (c.answer) {
      EXPECT_EQ(prompts.asked[0].buttons, PromptButtons::YesNoCancel);
      EXPECT_EQ(prompts.asked[0].text, ws.LangText(texts::kTestDataNotKnown));
    }
    EXPECT_EQ(start.session != nullptr, c.started);
    EXPECT_EQ(port.IsOpen(), c.started);
    if (start.session) {
      start.session->SendProgram();
      EXPECT_EQ(port.Last(), Bytes(c.firstHandshakeFactory ? "FACTORY" : "PROGRAM"));
      start.session.reset();
    }
  }
}

// Test data known to be a radio's, whose own bytes 0, 1, 14, 15 are not this radio's, are
// another radio's adjustment values: the write asks before they go in; anything but Yes ends
// it with nothing written. The same radio's test data, a Yes, or the user's word beforehand
// write them without more ado.
TEST_F(FactoryLink, WriteAsksBeforeAnotherRadiosTestData) {
  const struct Case {
    const char* what;
    bool otherRadio;
    bool known;
    bool acceptedBeforehand;
    std::optional<PromptAnswer> answer;  // nullopt: no question expected
    bool written;
  } cases[] = {
      {"this radio's test data", false, true, false, std::nullopt, true},
      {"another radio's, answered Yes", true, true, false, PromptAnswer::Yes, true},
      {"another radio's, answered No", true, true, false, PromptAnswer::No, false},
      {"another radio's, accepted beforehand", true, true, true, std::nullopt, true},
      {"test data of no radio (asked about before the write)", true, false, false, std::nullopt,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TestBlock before = RadioTestBlock();
    ws.TestData = before;
    for (std::size_t i = 2; i < 14; ++i) ws.TestData[i] = static_cast<std::uint8_t>(0x30 + i);
    if (c.otherRadio) {
      ws.TestData[0] ^= 0xFF;
      ws.TestData[15] ^= 0x0F;
    }
    ws.TestDataKnown = c.known;
    outcomes.clear();
    prompts.asked.clear();
    prompts.answers.clear();
    if (c.answer) prompts.answers = {*c.answer};
    port.written.clear();
    auto s = PrepareFactory(LinkOperation::Write);
    s->AcceptTestDataOfAnotherRadio(c.acceptedBeforehand);
    s->SendProgram();
    Run(*s);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].success, c.written);
    EXPECT_EQ(prompts.Count(PromptButtons::YesNo), c.answer ? 1 : 0);
    if (c.answer) {
      const std::string& asked = prompts.asked[0].text;
      EXPECT_EQ(asked.rfind(ws.LangText(texts::kTestDataOfAnotherRadio), 0), 0u) << asked;
      EXPECT_NE(asked.find("of the radio: A0 A1 AE AF; of the test data: 5F A1 AE A0"),
                std::string::npos)
          << asked;
    }
    if (c.written) {
      EXPECT_EQ(TestBlockWrites(), 1);
    } else {
      // Nothing went into the radio: neither the test block nor any block of the data.
      EXPECT_EQ(RadioTestBlock(), before);
      EXPECT_FALSE(std::any_of(port.written.begin(), port.written.end(),
                               [](const Frame& f) { return f.size() > 4 && f[0] == 0x57; }));
      EXPECT_NE(outcomes[0].reason.find("another radio"), std::string::npos);
    }
    for (std::size_t i = 0; i < 16; ++i) radio.memory[i] = static_cast<std::uint8_t>(0xA0 + i);
  }
}

}  // namespace
}  // namespace tr716
