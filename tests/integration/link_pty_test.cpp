// End to end over a real serial port: the Qt port adapter and response timer against the
// simulated radio on a pseudo-terminal (short turnaround, no pacing).
#include <gtest/gtest.h>

#include "common/case_name.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "core/link/link_fixture.h"
#include "files/data_file.h"
#include "link/transfer.h"
#include "model/value_encodings.h"
#include "platform/qt_serial_port.h"
#include "sim/pty_runner.h"
#include "sim/sim_memory.h"

namespace tr716 {
namespace {

using sim::Fault;
using sim::FaultKind;
using FK = FaultKind;
using testing::SameData;

void EnsureApplication() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "test_integration";
  static char* argv[] = {name, nullptr};
  new QCoreApplication(argc, argv);  // lives until the program ends
}

class LinkPty : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    ws.Language.LanguageDir = std::filesystem::path(TR716_SOURCE_DIR) / "data" / "language";
    ws.Prompts = &prompts;
  }

  void StartRadio(std::vector<Fault> faults = {}) {
    sim::SimOptions options;
    options.pacing = false;
    options.turnaround = std::chrono::microseconds(20);
    options.faults = std::move(faults);
    radio = std::make_unique<sim::PtyRunner>(options, sim::DemoMemory(options.identity));
    const auto started = radio->Start();
    ASSERT_TRUE(started.ok) << started.error;
  }

  // Runs one command to its end; the outcome of the transfer (finished false: not started).
  LinkOutcome Transfer(LinkOperation op) {
    LinkOutcome outcome;
    QEventLoop loop;
    LinkEvents events;
    events.finished = [&](const LinkOutcome& o) {
      outcome = o;
      loop.quit();
    };
    TransferOptions options;
    options.portName = radio->Path();
    options.confirm = false;
    TransferStart start;
    if (op == LinkOperation::Read) start = BeginRead(ws, port, timer, options, events);
    if (op == LinkOperation::Write) start = BeginWrite(ws, port, timer, options, events);
    if (op == LinkOperation::IdentityRead)
      start = BeginIdentityRead(ws, port, timer, options, events);
    if (!start.session) return outcome;
    if (op != LinkOperation::IdentityRead) start.session->SendProgram();
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, [&] {
      ADD_FAILURE() << "the transfer did not end";
      loop.quit();
    });
    guard.start(60000);
    if (start.session->Active()) loop.exec();
    return outcome;
  }

  Workspace ws;
  testing::ScriptedPrompts prompts;
  platform::QtSerialPort port;
  platform::QtResponseTimer timer;
  std::unique_ptr<sim::PtyRunner> radio;
};

TEST_F(LinkPty, ReadEditWriteReadBack) {
  StartRadio();
  ASSERT_TRUE(Transfer(LinkOperation::Read).success);
  const RadioImage demo = radio->Memory();
  EXPECT_TRUE(
      std::equal(ws.Image.bytes.begin() + 0x10, ws.Image.bytes.end(), demo.bytes.begin() + 0x10));
  ASSERT_EQ(TrimFixed(ws.Data.Channels.at(0).Name), "Base");
  EXPECT_EQ(ws.DataFileName, "new.dat");
  EXPECT_TRUE(DataSetModified(ws));  // read, in no file yet

  ws.Data.Channels[0].Name = std::string("Edited\0", 7);
  ws.Data.Channels[1].RxFreq = "044012500";
  ws.Data.Option.PowerOnText = "Hello";
  const RadioDataSet edited = ws.Data;
  ASSERT_TRUE(Transfer(LinkOperation::Write).success);
  EXPECT_TRUE(std::equal(ws.Image.bytes.begin() + 0x100, ws.Image.bytes.end(),
                         radio->Memory().bytes.begin() + 0x100));

  ws.Data = RadioDataSet{};  // forget it, then read it back from the radio
  ASSERT_TRUE(Transfer(LinkOperation::Read).success);
  EXPECT_TRUE(testing::SameRecords(ws.Data, edited));
  EXPECT_EQ(TrimFixed(ws.Data.Channels[0].Name), "Edited");

  ASSERT_TRUE(Transfer(LinkOperation::IdentityRead).success);
  EXPECT_EQ(TrimFixed(ws.Embedded.Seller), "Demo Radio Shop");
}

TEST_F(LinkPty, TypedDevicePathThatIsMissingIsNamedInTheMessage) {
  ws.Setup.ComPort = "/dev/tr716-no-such-port";
  TransferOptions options;
  TransferStart start = BeginRead(ws, port, timer, options);
  EXPECT_FALSE(start.session);
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_NE(prompts.shown[0].text.find("/dev/tr716-no-such-port"), std::string::npos);
  EXPECT_EQ(prompts.shown[0].text.rfind(LinkLangText(ws, 2002), 0), 0u);
}

struct FaultCase {
  const char* what;
  LinkOperation op;
  Fault fault;
  std::vector<PromptAnswer> answers;
  bool success;
};
// CTest lists a case by what it is about, not by its bytes.
inline void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.what; }
std::ostream& operator<<(std::ostream& os, const FaultCase& c) { return os << c.what; }

class LinkPtyFaults : public LinkPty, public ::testing::WithParamInterface<FaultCase> {};

// Each fault ends in a correct transfer, or in a reported failure that changed nothing.
TEST_P(LinkPtyFaults, EndsCorrectOrReportedWithNothingChanged) {
  const FaultCase& c = GetParam();
  StartRadio({c.fault});
  const RadioImage before = radio->Memory();
  ws.Data = sim::DemoDataSet(49);
  ws.Data.Channels.resize(4);
  ws.Saved = ws.Data;
  ws.DataFileName = "mine.dat";
  ws.NeverSaved = false;
  const RadioDataSet mine = ws.Data;
  prompts.answers.assign(c.answers.begin(), c.answers.end());

  const LinkOutcome outcome = Transfer(c.op);
  ASSERT_TRUE(outcome.finished);
  EXPECT_EQ(outcome.success, c.success) << outcome.reason;
  EXPECT_FALSE(port.IsOpen());
  if (outcome.success && c.op == LinkOperation::Read) {
    EXPECT_TRUE(std::equal(ws.Image.bytes.begin() + 0x10, ws.Image.bytes.end(),
                           before.bytes.begin() + 0x10));
    EXPECT_EQ(ws.DataFileName, "new.dat");
  } else {
    EXPECT_TRUE(SameData(ws.Data, mine));
    EXPECT_TRUE(SameData(ws.Saved, mine));
    EXPECT_EQ(ws.DataFileName, "mine.dat");
    EXPECT_FALSE(ws.NeverSaved);
  }
  if (outcome.success && c.op == LinkOperation::Write)
    EXPECT_TRUE(std::equal(ws.Image.bytes.begin() + 0x100, ws.Image.bytes.end(),
                           radio->Memory().bytes.begin() + 0x100));
  if (!outcome.success) {
    const int failed = c.op == LinkOperation::Read ? 2006 : 2007;
    EXPECT_EQ(prompts.Texts().back().rfind(LinkLangText(ws, failed), 0), 0u);
  }
  if (c.fault.kind == FK::HangUp)
    EXPECT_NE(outcome.reason.find("connection lost"), std::string::npos) << outcome.reason;
}

constexpr int kBlock = 30;  // a request in the block phase
using Op = LinkOperation;
using PA = PromptAnswer;

INSTANTIATE_TEST_SUITE_P(
    Integration, LinkPtyFaults,
    ::testing::Values(
        FaultCase{"lost answer", Op::Read, {FK::NoAnswer, kBlock, 1}, {}, true},
        FaultCase{"bad checksum three times, Retry",
                  Op::Read,
                  {FK::BadChecksum, kBlock, 3},
                  {PA::Retry},
                  true},
        FaultCase{"bad checksum three times, Cancel",
                  Op::Read,
                  {FK::BadChecksum, kBlock, 3},
                  {PA::Cancel},
                  false},
        FaultCase{"wrong address", Op::Read, {FK::WrongAddress, kBlock, 1}, {}, true},
        FaultCase{"short answer", Op::Write, {FK::WrongLength, kBlock, 1}, {}, true},
        FaultCase{"late answer", Op::Read, {FK::Late, kBlock, 1}, {}, true},
        FaultCase{"late acknowledgement", Op::Write, {FK::Late, kBlock, 1}, {}, true},
        FaultCase{"noise", Op::Read, {FK::Noise, kBlock, 1}, {}, true},
        FaultCase{"send again", Op::Write, {FK::SendAgain, kBlock, 4}, {}, true},
        FaultCase{"radio hangs up while reading", Op::Read, {FK::HangUp, kBlock, 1}, {}, false},
        FaultCase{"radio hangs up while writing", Op::Write, {FK::HangUp, kBlock, 1}, {}, false},
        FaultCase{"silent radio", Op::Write, {FK::NoAnswer, 1, 100000}, {}, false}),
    tr716::testing::NameFromWhat());

}  // namespace
}  // namespace tr716
