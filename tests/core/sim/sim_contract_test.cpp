// The simulated radio behind the SerialPort interface (an in-memory pipe on a virtual
// clock), driven by the real link session: one table of transfers, clean and with faults.
#include <gtest/gtest.h>

#include "common/case_name.h"

#include <algorithm>

#include "core/link/link_fixture.h"
#include "link/transfer.h"
#include "model/embedded_info.h"
#include "model/encode_all.h"
#include "model/value_encodings.h"
#include "sim/sim_memory.h"
#include "sim/sim_pipe.h"

namespace tr716 {
namespace {

using sim::Fault;
using sim::FaultKind;
using testing::SameData;

// Requests of a transfer, counted from 1: 1 handshake, 2 identification, 3 password block,
// 4 the first block, 4 + n block n, then "END".
constexpr int kFirstBlock = 4;

struct Contract {
  const char* what;
  LinkOperation op;
  std::vector<Fault> faults;
  std::vector<PromptAnswer> answers;  // to the Retry/Cancel questions
  bool success;
  int questions;
};
// CTest lists a case by what it is about, not by its bytes.
inline void PrintTo(const Contract& c, std::ostream* os) { *os << c.what; }

std::ostream& operator<<(std::ostream& os, const Contract& c) { return os << c.what; }

class SimContract : public ::testing::TestWithParam<Contract> {
 protected:
  void SetUp() override {
    ws.Language.LanguageDir = std::filesystem::path(TR716_SOURCE_DIR) / "data" / "language";
    ws.Prompts = &prompts;
  }
  Workspace ws;
  testing::ScriptedPrompts prompts;
};

TEST_P(SimContract, TransferEndsCorrectOrReportedWithNothingChanged) {
  const Contract& c = GetParam();
  const RadioImage demo = sim::DemoMemory({});
  sim::SimRadio radio({}, demo, c.faults);
  sim::SimPipePort port(radio);
  ManualResponseTimer timer;
  port.AttachTimer(timer);
  prompts.answers.assign(c.answers.begin(), c.answers.end());

  // The workspace holds a data set of its own, as if opened from a file.
  ws.Data = sim::DemoDataSet(49);
  ws.Data.Channels.resize(3);
  ws.Data.Channels[1].Name = "Mine";
  ws.Saved = ws.Data;
  ws.DataFileName = "mine.dat";
  ws.NeverSaved = false;
  const RadioDataSet data = ws.Data;

  LinkOutcome outcome;
  LinkEvents events;
  events.finished = [&](const LinkOutcome& o) { outcome = o; };
  TransferOptions options;
  options.portName = "pipe";
  options.confirm = false;
  TransferStart start;
  switch (c.op) {
    case LinkOperation::Read:
      start = BeginRead(ws, port, timer, options, events);
      break;
    case LinkOperation::Write:
      start = BeginWrite(ws, port, timer, options, events);
      break;
    default:
      start = BeginIdentityRead(ws, port, timer, options, events);
      break;
  }
  ASSERT_TRUE(start.session) << start.error;
  if (c.op != LinkOperation::IdentityRead) start.session->SendProgram();
  port.RunWhile(timer, [&] { return start.session->Active(); });

  ASSERT_TRUE(outcome.finished);
  const auto& history = radio.History();
  EXPECT_EQ(std::any_of(history.begin(), history.end(), [](const auto& r) { return r.fault; }),
            !c.faults.empty());
  EXPECT_EQ(outcome.success, c.success) << outcome.reason;
  EXPECT_EQ(prompts.Count(PromptButtons::RetryCancel), c.questions);
  EXPECT_FALSE(port.IsOpen());
  EXPECT_FALSE(timer.IsActive());

  if (c.success && c.op == LinkOperation::Read) {
    EXPECT_TRUE(std::equal(ws.Image.bytes.begin() + 0x10, ws.Image.bytes.end(),
                           radio.Memory().bytes.begin() + 0x10));
    EXPECT_EQ(ws.Data.Channels.size(), sim::DemoDataSet(49).Channels.size());
    EXPECT_EQ(TrimFixed(ws.Data.Channels[0].Name), "Base");
    EXPECT_EQ(ws.DataFileName, "new.dat");
    EXPECT_FALSE(DataSetModified(ws));
    EXPECT_EQ(ws.Embedded.Seller, sim::DemoEmbeddedInfo(49).Seller);
  } else if (c.success && c.op == LinkOperation::Write) {
    EXPECT_TRUE(std::equal(ws.Image.bytes.begin() + 0x100, ws.Image.bytes.end(),
                           radio.Memory().bytes.begin() + 0x100));
    EXPECT_TRUE(std::equal(demo.bytes.begin(), demo.bytes.begin() + 0x100,
                           radio.Memory().bytes.begin()));  // identity area untouched
  } else if (c.success) {
    EXPECT_EQ(ws.Embedded.SerialNumber, sim::DemoEmbeddedInfo(49).SerialNumber);
  }
  if (!c.success || c.op != LinkOperation::Read) {
    // Whatever happened on the line, the records, the file name and the saved copy stay.
    EXPECT_TRUE(SameData(ws.Data, data));
    EXPECT_TRUE(SameData(ws.Saved, data));
    EXPECT_EQ(ws.DataFileName, "mine.dat");
    EXPECT_FALSE(ws.NeverSaved);
  }
  if (!c.success) {
    EXPECT_FALSE(outcome.reason.empty());
  }
}

constexpr int kBlock = kFirstBlock + 20;  // some block in the middle of the configuration
using Op = LinkOperation;
using FK = FaultKind;
using PA = PromptAnswer;

INSTANTIATE_TEST_SUITE_P(
    Sim, SimContract,
    ::testing::Values(
        Contract{"clean read", Op::Read, {}, {}, true, 0},
        Contract{"clean write", Op::Write, {}, {}, true, 0},
        Contract{"clean identity read", Op::IdentityRead, {}, {}, true, 0},
        Contract{"one lost answer", Op::Read, {{FK::NoAnswer, kBlock, 1}}, {}, true, 0},
        Contract{"one bad checksum", Op::Read, {{FK::BadChecksum, kBlock, 1}}, {}, true, 0},
        Contract{"one wrong address", Op::Read, {{FK::WrongAddress, kBlock, 1}}, {}, true, 0},
        Contract{"one short answer", Op::Write, {{FK::WrongLength, kBlock, 1}}, {}, true, 0},
        Contract{"noise before an answer", Op::Read, {{FK::Noise, kBlock, 2}}, {}, true, 0},
        Contract{"late answer", Op::Read, {{FK::Late, kBlock, 1}}, {}, true, 0},
        Contract{"late acknowledgement", Op::Write, {{FK::Late, kBlock, 1}}, {}, true, 0},
        Contract{"send again while writing", Op::Write, {{FK::SendAgain, kBlock, 5}}, {}, true, 0},
        Contract{"send again while reading", Op::Read, {{FK::SendAgain, kBlock, 2}}, {}, true, 0},
        Contract{"lost handshakes", Op::Read, {{FK::NoAnswer, 1, 2}}, {}, true, 0},
        Contract{"block lost three times, Retry",
                 Op::Read,
                 {{FK::BadChecksum, kBlock, 3}},
                 {PA::Retry},
                 true,
                 1},
        Contract{"block lost three times, Cancel",
                 Op::Read,
                 {{FK::BadChecksum, kBlock, 3}},
                 {PA::Cancel},
                 false,
                 1},
        Contract{"write block lost three times, Retry",
                 Op::Write,
                 {{FK::NoAnswer, kBlock, 3}},
                 {PA::Retry},
                 true,
                 1},
        Contract{"write block lost three times, Cancel",
                 Op::Write,
                 {{FK::NoAnswer, kBlock, 3}},
                 {PA::Cancel},
                 false,
                 1},
        Contract{"identity read never asks",
                 Op::IdentityRead,
                 {{FK::NoAnswer, kBlock - 15, 3}},
                 {},
                 false,
                 0},
        Contract{"radio silent",
                 Op::Write,
                 {{FK::NoAnswer, 1, 1000}},
                 {PA::Retry, PA::Cancel},
                 false,
                 2},
        Contract{"hang-up while reading", Op::Read, {{FK::HangUp, kBlock, 1}}, {}, false, 0},
        Contract{"hang-up while writing", Op::Write, {{FK::HangUp, kBlock, 1}}, {}, false, 0}),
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
  for (const char* bad : {"checksum", "bogus@3", "late@0", "late@3x", "noise@-1", "late@2x0",
                          "late@2x2147483648"}) {
    error.clear();
    EXPECT_FALSE(sim::ParseFault(bad, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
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
