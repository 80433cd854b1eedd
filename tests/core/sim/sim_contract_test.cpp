// The simulated radio behind the SerialPort interface (an in-memory pipe on a virtual
// clock), driven by the real link session: the fault table shared with the pseudo-terminal
// test, then the radio, its line and its fault forms on their own.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/case_name.h"
#include "core/link/link_fixture.h"
#include "core/sim/fault_table.h"
#include "image/encode_all.h"
#include "link/transfer.h"
#include "model/embedded_info.h"
#include "model/value_encodings.h"
#include "sim/sim_memory.h"
#include "sim/sim_pipe.h"

namespace tr716 {
namespace {

using sim::Fault;
using sim::FaultKind;

using testing::FaultCase;

class SimContract : public ::testing::TestWithParam<FaultCase> {
 protected:
  void SetUp() override {
    ws.Language.LanguageDir = std::filesystem::path(TR716_SOURCE_DIR) / "data" / "language";
    ws.Prompts = &prompts;
  }
  Workspace ws;
  testing::ScriptedPrompts prompts = testing::LinkPrompts();
};

// The fault table on the in-memory pipe: virtual time, so every time-out costs nothing.
TEST_P(SimContract, TransferEndsCorrectOrReportedWithNothingChanged) {
  const FaultCase& c = GetParam();
  testing::TransferEnd end;
  end.radioBefore = sim::DemoMemory({});
  sim::SimRadio radio({}, end.radioBefore, c.faults);
  sim::SimPipePort port(radio);
  ManualResponseTimer timer;
  port.AttachTimer(timer);
  prompts.answers.assign(c.answers.begin(), c.answers.end());
  const RadioDataSet mine = testing::PrepareOwnDataSet(ws);

  LinkEvents events;
  events.finished = [&](const LinkOutcome& o) { end.outcome = o; };
  TransferOptions options;
  options.portName = "pipe";
  options.confirm = false;
  TransferStart start;
  switch (c.op) {
    case LinkOperation::Read: start = BeginRead(ws, port, timer, options, events); break;
    case LinkOperation::Write: start = BeginWrite(ws, port, timer, options, events); break;
    default: start = BeginIdentityRead(ws, port, timer, options, events); break;
  }
  ASSERT_TRUE(start.session) << start.error;
  if (c.op != LinkOperation::IdentityRead) start.session->SendProgram();
  port.RunWhile(timer, [&] { return start.session->Active(); });

  end.portOpen = port.IsOpen();
  end.radioAfter = radio.Memory();
  end.history = radio.History();
  testing::CheckTransferEnd(c, ws, mine, prompts, end);
  EXPECT_FALSE(timer.IsActive());
  if (c.success && c.op == LinkOperation::Read)
    EXPECT_TRUE(DataSetModified(ws));  // read, in no file yet
}

INSTANTIATE_TEST_SUITE_P(Sim, SimContract, ::testing::ValuesIn(testing::FaultTable()),
                         tr716::testing::NameFromWhat());

TEST(SimRadio, RadioSideOfTheProtocol) {
  RadioImage memory;
  memory.bytes.fill(0x11);
  sim::SimRadio radio({}, memory);
  auto feed = [&](const Frame& f) {
    std::optional<sim::Reply> last;
    for (auto b : f)
      if (auto r = radio.Receive(b)) last = r;
    return last;
  };
  // Nothing but the handshakes and "END" is heard outside programming mode.
  EXPECT_FALSE(feed(ReadRequestFrame(0x10, 16)));
  EXPECT_EQ(feed(HandshakeFrame())->bytes, (Frame{0x54, 0x52, 0x06}));
  EXPECT_TRUE(radio.InProgramMode());
  const auto ident = feed(IdentRequestFrame());
  ASSERT_EQ(ident->bytes.size(), 16u);
  EXPECT_EQ(ident->bytes[8], 49);
  EXPECT_EQ(ident->bytes[13], 0xE0);

  const std::uint8_t data[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  EXPECT_EQ(feed(DataFrame(0x0200, data))->bytes, Frame{0x06});
  EXPECT_EQ(radio.Memory()[0x020F], 16);
  Frame garbled = DataFrame(0x0300, data);
  garbled[20] ^= 1;
  EXPECT_EQ(feed(garbled)->bytes, Frame{0x0A});  // a garbled frame is asked for again
  EXPECT_EQ(radio.Memory()[0x0300], 0x11);
  const auto read = feed(ReadRequestFrame(0x0200, 16));
  EXPECT_TRUE(ValidDataFrame(read->bytes, 0));
  EXPECT_EQ(read->bytes[4], 1);
  EXPECT_EQ(feed(EndFrame())->bytes, Frame{0x06});
  EXPECT_FALSE(radio.InProgramMode());
  EXPECT_EQ(radio.History().size(), 6u);
}

TEST(SimLine, EchoTakesTheRequestsTimeAndTheAnswerFollowsTheTurnaround) {
  RadioImage memory;
  sim::SimRadio radio({}, memory);
  const auto turnaround = std::chrono::milliseconds(2);
  sim::SimLine line(radio, true, turnaround);
  const std::uint64_t byte = sim::SimLine::kByteNs;
  line.FromProgram(HandshakeFrame(), 1000);
  // The 7 echo bytes one byte time apart, then "TR" 06 after the turnaround.
  EXPECT_EQ(line.NextDueNs(), 1000 + byte);
  EXPECT_EQ(line.TakeDue(1000 + 7 * byte).bytes, HandshakeFrame());
  const std::uint64_t answerStart = 1000 + 7 * byte + 2'000'000;
  EXPECT_TRUE(line.TakeDue(answerStart).bytes.empty());
  EXPECT_EQ(line.TakeDue(answerStart + 3 * byte).bytes, (Frame{0x54, 0x52, 0x06}));
  // A frame written while the line is still busy waits for it.
  line.FromProgram(EndFrame(), 0);
  EXPECT_GE(*line.NextDueNs(), 1000 + 8 * byte);
}

TEST(SimFaults, ParsedFromTheCommandLineForm) {
  std::string error;
  const auto f = sim::ParseFault("checksum@12x3", error);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->kind, FaultKind::BadChecksum);
  EXPECT_EQ(f->frame, 12);
  EXPECT_EQ(f->count, 3);
  EXPECT_EQ(sim::ParseFault("hangup@7", error)->count, 1);
  // The largest count lasts for ever rather than overflowing into no fault at all.
  const auto endless = sim::ParseFault("noanswer@5x2147483647", error);
  ASSERT_TRUE(endless);
  sim::SimRadio radio({}, RadioImage{}, {*endless});
  for (int request = 1; request <= 6; ++request) {
    bool answered = false;
    for (auto b : HandshakeFrame()) answered = radio.Receive(b).has_value() || answered;
    EXPECT_EQ(answered, request < 5) << request;
  }
  for (const char* bad :
       {"checksum", "bogus@3", "late@0", "late@3x", "noise@-1", "late@2x0", "late@2x2147483648"}) {
    error.clear();
    EXPECT_FALSE(sim::ParseFault(bad, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

// "drop": the radio acknowledges a written block as usual and never stores it; a fault at a
// request that is no write does nothing.
TEST(SimFaults, ADroppedBlockIsAcknowledgedButNotStored) {
  std::string error;
  const auto drop = sim::ParseFault("drop@3x2", error);
  ASSERT_TRUE(drop) << error;
  EXPECT_EQ(drop->kind, FaultKind::DropWrite);
  RadioImage memory;
  memory.bytes.fill(0x11);
  sim::SimRadio radio({}, memory, {*drop});
  auto feed = [&](const Frame& f) {
    std::optional<sim::Reply> last;
    for (auto b : f)
      if (auto r = radio.Receive(b)) last = r;
    return last;
  };
  const std::uint8_t data[16] = {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
  EXPECT_EQ(feed(HandshakeFrame())->bytes, (Frame{0x54, 0x52, 0x06}));
  EXPECT_TRUE(ValidDataFrame(feed(ReadRequestFrame(0x0200, 16))->bytes, 0));  // request 2
  EXPECT_EQ(feed(DataFrame(0x0200, data))->bytes, Frame{0x06});               // 3: dropped
  EXPECT_EQ(radio.Memory()[0x0200], 0x11);
  EXPECT_EQ(feed(DataFrame(0x0300, data))->bytes, Frame{0x06});  // 4: dropped too
  EXPECT_EQ(radio.Memory()[0x0300], 0x11);
  EXPECT_EQ(feed(DataFrame(0x0400, data))->bytes, Frame{0x06});  // 5: stored
  EXPECT_EQ(radio.Memory()[0x0400], 7);
  EXPECT_EQ(radio.History()[2].fault, FaultKind::DropWrite);
}

TEST(SimMemory, DemonstrationRadioDecodesToItsRecords) {
  Workspace ws;
  ws.Image = sim::DemoMemory({});
  DecodeAll(ws);
  const RadioDataSet demo = sim::DemoDataSet(49);
  ASSERT_EQ(ws.Data.Channels.size(), demo.Channels.size());
  EXPECT_EQ(TrimFixed(ws.Data.Channels[0].Name), "Base");
  EXPECT_EQ(ws.Data.Channels[3].TxToneMode, 2);
  EXPECT_EQ(ws.Data.Channels.back().ChannelNo, 203);
  EXPECT_EQ(ws.Embedded.BandByte, 49);
  EXPECT_EQ(TrimFixed(ws.Embedded.Seller), "Demo Radio Shop");
  EXPECT_EQ(RadioPasswordFromBlock(std::span(ws.Image.bytes).subspan(0x40, 16)), "");
}

}  // namespace
}  // namespace tr716
