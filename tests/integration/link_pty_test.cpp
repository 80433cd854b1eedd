// End to end over a real serial port: the Qt port adapter and response timer against the
// simulated radio on a pseudo-terminal (short turnaround, no pacing).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "common/case_name.h"
#include "core/link/link_fixture.h"
#include "core/sim/fault_table.h"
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
    const Status started = radio->Start();
    ASSERT_TRUE(started.ok()) << started.error().OneLine();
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
  testing::ScriptedPrompts prompts = testing::LinkPrompts();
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
  ws.Data.Channels[1].RxFreq = tr716::FrequencyField::FromRecord("044012500");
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
  EXPECT_TRUE(prompts.asked.empty());  // the command's front end shows it
  const std::vector<std::string> texts = testing::FailureTexts(start.failure);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("/dev/tr716-no-such-port"), std::string::npos);
  EXPECT_EQ(texts[0].rfind(ws.LangText(texts::kPortOpenFailed), 0), 0u);
}

// "Simulated radio" is a radio the program starts and hands to its port; a port given none
// refuses the name instead of starting a radio of its own.
TEST_F(LinkPty, SimulatedRadioComesFromTheProgram) {
  platform::QtSerialPort bare;
  const Status refused = bare.Open(kSimulatedRadioPort);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().OneLine(), "Simulated radio: not offered by this program");

  sim::SimOptions options;
  options.pacing = false;
  sim::SimulatedRadioHost host(options);
  platform::QtSerialPort offered([&host] { return host.Launch(); });
  const Status opened = offered.Open(kSimulatedRadioPort);
  ASSERT_TRUE(opened.ok()) << opened.error().OneLine();
  EXPECT_TRUE(offered.IsOpen());
  ASSERT_NE(host.Runner(), nullptr);
  EXPECT_TRUE(host.Runner()->Running());
  offered.Close();
  // Opened again, the same radio answers (its memory survives between transfers).
  const sim::PtyRunner* first = host.Runner();
  ASSERT_TRUE(offered.Open(kSimulatedRadioPort).ok());
  EXPECT_EQ(host.Runner(), first);
  offered.Close();
}

using testing::FaultCase;

class LinkPtyFaults : public LinkPty, public ::testing::WithParamInterface<FaultCase> {};

// The fault table of the in-memory pipe, here over the Qt serial adapter and a real
// pseudo-terminal: each transfer ends correct, or in a reported failure that changed nothing.
TEST_P(LinkPtyFaults, EndsCorrectOrReportedWithNothingChanged) {
  const FaultCase& c = GetParam();
  StartRadio(c.faults);
  testing::TransferEnd end;
  end.radioBefore = radio->Memory();
  const RadioDataSet mine = testing::PrepareOwnDataSet(ws);
  prompts.answers.assign(c.answers.begin(), c.answers.end());

  end.outcome = Transfer(c.op);
  end.portOpen = port.IsOpen();
  radio->Stop();  // the memory and history are final now
  end.radioAfter = radio->Memory();
  end.history = radio->History();
  testing::CheckTransferEnd(c, ws, mine, prompts, end);
}

INSTANTIATE_TEST_SUITE_P(Integration, LinkPtyFaults, ::testing::ValuesIn(testing::FaultTable()),
                         tr716::testing::NameFromWhat());

}  // namespace
}  // namespace tr716
