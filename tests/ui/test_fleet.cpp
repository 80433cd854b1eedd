// Safe writing from the window: the fleet dialog writing several simulated radios at once,
// the copy of the radio kept before a write (and the write it stops when it cannot be kept),
// and Program > Compare with radio. The radios run at full speed on pseudo-terminals.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/startup.h"
#include "base/sha256.h"
#include "editor_test_support.h"
#include "files/data_file.h"
#include "files/data_set_check.h"
#include "image/encode_all.h"
#include "image/workspace.h"
#include "link/link_texts.h"
#include "link/transfer.h"
#include "model/channel_list.h"
#include "model/value_encodings.h"
#include "platform/qt_serial_port.h"
#include "sim/pty_runner.h"
#include "sim/sim_memory.h"
#include "ui/common/qt_text.h"
#include "ui/fleet/frm_compare.h"
#include "ui/fleet/frm_fleet.h"
#include "ui/link/link_commands.h"
#include "ui/main/main_window.h"

using namespace tr716;
namespace fs = std::filesystem;

namespace {

using editor_test::UsedChannel;

using editor_test::ScriptedPrompts;

std::unique_ptr<sim::PtyRunner> StartRadio(sim::RadioIdentity identity = {}, bool pacing = false,
                                           std::vector<sim::Fault> faults = {}) {
  sim::SimOptions o;
  o.identity = identity;
  o.faults = std::move(faults);
  o.pacing = pacing;
  o.turnaround = std::chrono::nanoseconds{0};
  auto radio = std::make_unique<sim::PtyRunner>(o, sim::DemoMemory(identity));
  if (!radio->Start().ok()) return nullptr;
  return radio;
}

bool Written(const sim::PtyRunner& radio) {
  const auto history = radio.History();
  return std::any_of(history.begin(), history.end(),
                     [](const sim::RequestRecord& r) { return r.kind == sim::RequestKind::Write; });
}

std::vector<nlohmann::json> Jobs(const fs::path& dataHome) {
  std::vector<nlohmann::json> jobs;
  std::ifstream in(dataHome / "jobs.log");
  for (std::string line; std::getline(in, line);) jobs.push_back(nlohmann::json::parse(line));
  return jobs;
}

std::vector<fs::path> Backups(const fs::path& dataHome) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dataHome / "backups", ec))
    if (e.path().extension() == ".dat") files.push_back(e.path());
  return files;
}

}  // namespace

class TestFleet : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  fs::path dataHome_;
  std::unique_ptr<Workspace> ws_;
  ScriptedPrompts prompts_;
  std::unique_ptr<sim::SimulatedRadioHost> radio_;  // behind "Simulated radio"

  QString Lang(int n) const { return Q(ws_->LangText(n)); }

  // The window's link commands on a simulated radio of its own, chosen in the port setting.
  LinkCommands* InstallSimulatedRadio(FrmMain& win) {
    radio_ = std::make_unique<sim::SimulatedRadioHost>(
        sim::SimOptions{{}, std::nullopt, false, std::chrono::nanoseconds{0}, {}});
    LinkDevices devices;
    devices.port =
        std::make_unique<platform::QtSerialPort>([r = radio_.get()] { return r->Launch(); });
    devices.ports = [] { return std::vector<std::string>{}; };
    ws_->Setup.ComPort = kSimulatedRadioPort;
    return InstallLinkCommands(&win, *ws_, std::move(devices));
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    qputenv("TR716_CONFIG_DIR", dir_.path().toUtf8());
  }

  void init() {
    static int run = 0;
    dataHome_ = fs::path(dir_.path().toStdString()) / ("data" + std::to_string(++run));
    qputenv("TR716_DATA_HOME", QByteArray::fromStdString(dataHome_.string()));
    ws_ = std::make_unique<Workspace>();
    ws_->Paths.DataDir = TR716_DATA_DIR;
    ws_->Paths.ConfigDir = dir_.path().toStdString();
    StartUp(*ws_);
    prompts_ = ScriptedPrompts{};
    ws_->Prompts = &prompts_;
    ws_->Data.Channels = {UsedChannel(1, "044612500", "FLEET"), UsedChannel(2, "043000000", "TWO")};
  }

  void cleanup() {
    ws_.reset();
    radio_.reset();
  }

  // Three radios ticked, one of another model: two are written, the third says clearly why
  // it was not, and its memory is untouched; the log holds one line per radio.
  void threeRadiosOneFailing() {
    sim::RadioIdentity other;
    other.model = "TR-999";
    auto a = StartRadio(), b = StartRadio(other), c = StartRadio();
    QVERIFY(a && b && c);
    const RadioImage bBefore = b->Memory();
    TransferRecord record;
    record.userDataDir = dataHome_;
    record.dataFile = "/d/fleet.dat";
    FrmFleet fleet(
        *ws_, {a->Path(), b->Path(), c->Path(), kSimulatedRadioPort},
        [](const std::string&) { return std::make_unique<platform::QtSerialPort>(); }, record);
    QVERIFY(!fleet.findChild<QPushButton*>("CommandWrite")->isEnabled());  // none ticked
    for (const auto* r : {a.get(), b.get(), c.get()}) fleet.PortCheck(r->Path())->setChecked(true);
    QSignalSpy done(&fleet, &FrmFleet::AllFinished);
    fleet.show();
    // One question for the batch, naming how many radios; Cancel writes none.
    const std::vector<std::string> question = {Lang(6624).arg(3).toStdString()};
    fleet.findChild<QPushButton*>("CommandWrite")->click();
    QCOMPARE(prompts_.Texts(), question);
    QVERIFY(!fleet.Running());
    QVERIFY(Jobs(dataHome_).empty());
    prompts_.answers = {PromptAnswer::Ok};
    fleet.findChild<QPushButton*>("CommandWrite")->click();
    QVERIFY(fleet.Running());
    QVERIFY(!fleet.PortCheck(a->Path())->isEnabled());
    QVERIFY(done.wait(20000));
    QVERIFY(!fleet.Running());

    for (const auto* r : {a.get(), c.get()}) {
      QCOMPARE(fleet.ResultText(r->Path()), Lang(7167));
      QCOMPARE(fleet.ProgressOf(r->Path()), 100);
      const RadioImage memory = r->Memory();
      QVERIFY(std::equal(memory.bytes.begin() + 0x100, memory.bytes.end(),
                         ws_->Image.bytes.begin() + 0x100));
    }
    const QString failed = fleet.ResultText(b->Path());
    QVERIFY2(failed.startsWith(Lang(7168)), qPrintable(failed));
    QString wrongModel = Q(ws_->Builtin(BuiltinText::WrongModel));
    wrongModel.replace('\r', ' ').replace('\n', ' ');
    QVERIFY2(failed.contains(wrongModel), qPrintable(failed));
    QVERIFY(!fleet.OutcomeOf(b->Path())->success);
    QVERIFY(!Written(*b));
    QVERIFY(b->Memory().bytes == bBefore.bytes);
    QVERIFY(!fleet.OutcomeOf(kSimulatedRadioPort));  // not ticked, not touched
    QCOMPARE(fleet.Summary(), Lang(7171).arg(2).arg(3));
    // Nothing popped up in the middle of the batch; the failure is read whole, not behind a
    // scroll bar.
    QCOMPARE(prompts_.Texts(), std::vector<std::string>(2, question.front()));
    fleet.resize(420, 360);  // a narrow window too
    QApplication::processEvents();
    QVERIFY(!fleet.findChild<QScrollArea*>()->horizontalScrollBar()->isVisible());

    const auto jobs = Jobs(dataHome_);
    QCOMPARE(jobs.size(), std::size_t(3));
    const std::string sent = Sha256Hex(ws_->Image.span(0x100, kImageSize - 0x100));
    int ok = 0;
    for (const auto& job : jobs) {
      QVERIFY(job["operation"] == "write");
      QVERIFY(job["file"] == "/d/fleet.dat");
      if (job["result"] == "ok") {
        ++ok;
        QCOMPARE(job["sha256"].get<std::string>(), sent);
      } else {
        QCOMPARE(job["port"].get<std::string>(), b->Path());
        QVERIFY(job["model"] == "TR-999");
        QVERIFY(job["sha256"] == "");
      }
    }
    QCOMPARE(ok, 2);
  }

  // Escape while radios are being written asks first: No goes on; Yes stops every radio,
  // and each row says what it was left with; the window stays to show it.
  void escapeWhileWritingAsksFirst() {
    auto a = StartRadio({}, true), b = StartRadio({}, true);  // paced: ~25 s each
    QVERIFY(a && b);
    FrmFleet fleet(
        *ws_, {a->Path(), b->Path()},
        [](const std::string&) { return std::make_unique<platform::QtSerialPort>(); },
        TransferRecord{});
    fleet.show();
    fleet.PortCheck(a->Path())->setChecked(true);
    fleet.PortCheck(b->Path())->setChecked(true);
    QVERIFY(fleet.StartWrite());
    QTest::qWait(300);
    prompts_.answers = {PromptAnswer::No};
    QTest::keyClick(&fleet, Qt::Key_Escape);
    QCOMPARE(prompts_.Texts(), std::vector<std::string>({ws_->LangText(7170)}));
    QVERIFY(fleet.Running());
    QVERIFY(fleet.isVisible());

    prompts_.answers = {PromptAnswer::Yes};
    fleet.close();
    QTRY_VERIFY(!fleet.Running());
    QVERIFY(fleet.isVisible());
    for (const auto* r : {a.get(), b.get()}) {
      QCOMPARE(fleet.OutcomeOf(r->Path())->end, LinkEnd::Stopped);
      QVERIFY(fleet.ResultText(r->Path()).startsWith(Lang(7169)));
    }
    QTest::keyClick(&fleet, Qt::Key_Escape);  // nothing runs: closes without a question
    QVERIFY(!fleet.isVisible());
    QCOMPARE(prompts_.asked.size(), std::size_t(2));
  }

  // Program > Write with the copy on (as offered): the radio is read first, the copy is kept
  // with the radio's previous content, "what will change" lists the differences, then the
  // write goes out; the data set stays what it was.
  void writeKeepsACopyFirst() {
    FrmMain win(*ws_);
    LinkCommands* commands = InstallSimulatedRadio(win);
    QVERIFY(commands->KeepCopyBeforeWrite());
    const std::string dataBefore = PackSettingsRecord(ws_->Data) + PackChannelFile(ws_->Data);

    int comparedRows = -1;
    bool uniqueLetters = false;
    QTimer watcher;
    watcher.setInterval(5);
    connect(&watcher, &QTimer::timeout, this, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* compare = qobject_cast<FrmCompare*>(modal)) {
        comparedRows = compare->ChangeCount();
        compare->reject();
      } else if (auto* box = qobject_cast<QMessageBox*>(modal);
                 box && box->objectName() == "WriteChangesQuestion") {
        QStringList letters;  // Alt and a letter press one button
        for (const QPushButton* b : box->findChildren<QPushButton*>())
          if (!editor_test::Mnemonic(b->text()).isNull())
            letters << editor_test::Mnemonic(b->text());
        uniqueLetters = letters.size() == 3 && letters.removeDuplicates() == 0;
        box->findChild<QPushButton*>(comparedRows < 0 ? "CommandChanges" : "CommandWrite")->click();
      }
    });
    watcher.start();
    prompts_.answers = {PromptAnswer::Ok};
    win.Action("MnuProWrite")->trigger();
    watcher.stop();

    QCOMPARE(prompts_.offered.size(), std::size_t(1));
    QCOMPARE(prompts_.offered[0].front().text, ws_->LangText(7156));
    QVERIFY(prompts_.offered[0].front().checked);
    QVERIFY2(commands->LastOutcome().success, commands->LastOutcome().reason.c_str());
    QVERIFY(comparedRows > 0);
    QVERIFY(uniqueLetters);
    const auto backups = Backups(dataHome_);
    QCOMPARE(backups.size(), std::size_t(1));
    RadioDataSet kept;
    QVERIFY(ReadDataFilePair(backups[0], kept).ok());
    const RadioDataSet demo = sim::DemoDataSet(49);
    QCOMPARE(kept.Channels.size(), demo.Channels.size());
    for (std::size_t i = 0; i < demo.Channels.size(); ++i) {
      QCOMPARE(kept.Channels[i].RxFreq.Record(), demo.Channels[i].RxFreq.Record());
      QCOMPARE(TrimFixed(kept.Channels[i].Name), TrimFixed(demo.Channels[i].Name));
    }
    // The radio now holds the data set; the data set is untouched by the read before.
    const RadioImage memory = radio_->Runner()->Memory();
    QVERIFY(std::equal(memory.bytes.begin() + 0x100, memory.bytes.end(),
                       ws_->Image.bytes.begin() + 0x100));
    QCOMPARE(PackSettingsRecord(ws_->Data) + PackChannelFile(ws_->Data), dataBefore);
    const auto jobs = Jobs(dataHome_);
    QCOMPARE(jobs.size(), std::size_t(2));
    QVERIFY(jobs[0]["operation"] == "read");
    QCOMPARE(jobs[0]["file"].get<std::string>(), backups[0].string());
    QVERIFY(jobs[1]["operation"] == "write");
  }

  // A copy that cannot be kept stops the write before any block goes out, with the reason.
  void aCopyThatCannotBeKeptStopsTheWrite() {
    { std::ofstream(dataHome_.parent_path() / "blocker") << "x"; }
    qputenv("TR716_DATA_HOME",
            QByteArray::fromStdString((dataHome_.parent_path() / "blocker/data").string()));
    FrmMain win(*ws_);
    LinkCommands* commands = InstallSimulatedRadio(win);
    prompts_.answers = {PromptAnswer::Ok};
    win.Action("MnuProWrite")->trigger();

    QVERIFY(!commands->LastOutcome().success);
    QVERIFY(radio_->Runner());
    QVERIFY(!Written(*radio_->Runner()));
    QVERIFY(!prompts_.asked.empty());
    const QString told = Q(prompts_.asked.back().text);
    QVERIFY2(told.startsWith(Lang(7161)) && told.contains("blocker"), qPrintable(told));
  }

  // Numbered and verified: the column shows what each ticked radio gets, each radio holds its
  // own IDs and text, and the radio that silently dropped a block fails its read-back with
  // the address; the log says which radios were verified and what each got.
  void numberedFleetVerifiedAndOneDroppedBlock() {
    QVERIFY(PrepareWriteImage(*ws_).ok());
    const RadioImage demo = sim::DemoMemory({});
    // A block the write changes, away from the own IDs and the power-on text.
    std::size_t address = 0x0100;
    while (address < kImageSize && (ws_->Image.bytes[address] == demo.bytes[address] ||
                                    (address & ~0xFu) == 0x2E0 || (address & ~0xFu) == 0x3E0))
      ++address;
    QVERIFY(address < kImageSize);
    const int frame = 4 + static_cast<int>((address - 0x0100) / 16);
    auto a = StartRadio(), b = StartRadio({}, false, {{sim::FaultKind::DropWrite, frame, 1}}),
         c = StartRadio();
    QVERIFY(a && b && c);
    TransferRecord record;
    record.userDataDir = dataHome_;
    FrmFleet fleet(
        *ws_, {a->Path(), b->Path(), c->Path()},
        [](const std::string&) { return std::make_unique<platform::QtSerialPort>(); }, record);
    fleet.findChild<QCheckBox*>("CheckNumberDtmf")->setChecked(true);
    fleet.findChild<QLineEdit*>("TextNumberDtmf")->setText("101");
    fleet.findChild<QCheckBox*>("CheckNumberText")->setChecked(true);
    fleet.findChild<QLineEdit*>("TextNumberText")->setText("UNIT {n}");
    fleet.PortCheck(a->Path())->setChecked(true);
    fleet.PortCheck(c->Path())->setChecked(true);
    QCOMPARE(fleet.NumbersText(c->Path()), QString("102  UNIT 2"));
    fleet.PortCheck(b->Path())->setChecked(true);  // the column follows the ticks
    QCOMPARE(fleet.NumbersText(b->Path()), QString("102  UNIT 2"));
    QCOMPARE(fleet.NumbersText(c->Path()), QString("103  UNIT 3"));
    fleet.findChild<QCheckBox*>("CheckVerify")->setChecked(true);

    QSignalSpy done(&fleet, &FrmFleet::AllFinished);
    QVERIFY(fleet.StartWrite());
    QVERIFY(!fleet.findChild<QCheckBox*>("CheckVerify")->isEnabled());
    QVERIFY(done.wait(30000));
    for (const auto* r : {a.get(), c.get()}) QCOMPARE(fleet.ResultText(r->Path()), Lang(7177));
    const QString failed = fleet.ResultText(b->Path());
    char where[8];
    std::snprintf(where, sizeof where, "0x%04zX", address);
    QVERIFY2(
        failed.startsWith(Lang(7168)) && failed.contains("verify failed") && failed.contains(where),
        qPrintable(failed));
    const std::pair<const sim::PtyRunner*, const char*> expected[] = {
        {a.get(), "101"}, {b.get(), "102"}, {c.get(), "103"}};
    for (const auto& [radio, id] : expected) {
      Workspace back;
      back.Image = radio->Memory();
      DecodeAll(back);
      QCOMPARE(TrimFixed(back.Data.Dtmf.OwnID), std::string(id));
      QCOMPARE(TrimFixed(back.Data.Option.PowerOnText), "UNIT " + std::string(1, id[2]));
    }
    const auto jobs = Jobs(dataHome_);
    QCOMPARE(jobs.size(), std::size_t(3));  // the writes; a read-back has no line of its own
    for (const auto& job : jobs) {
      const bool dropped = job["port"] == b->Path();
      QCOMPARE(job["verified"].get<bool>(), !dropped);
      QVERIFY(job["numbers"].contains("dtmf-id"));
    }
    QCOMPARE(fleet.Summary(), Lang(7171).arg(2).arg(3));

    // The fleet sheet of the batch: what each radio got, verified or not, and the hash its
    // job-log line holds; as a PDF beside the channel sheet.
    const auto entries = fleet.FleetEntries();
    QCOMPARE(entries.size(), std::size_t(3));
    for (std::size_t i = 0; i < 3; ++i) {
      const auto& job = jobs[i];
      const auto entry = std::find_if(entries.begin(), entries.end(), [&](const auto& e) {
        return e.port == job["port"].get<std::string>();
      });
      QVERIFY(entry != entries.end());
      QCOMPARE(*entry->verified, job["verified"].get<bool>());
      QCOMPARE(entry->model, std::string("TR-716"));
      QVERIFY(entry->numbers.rfind(job["numbers"]["dtmf-id"].get<std::string>(), 0) == 0);
      if (entry->ok) QCOMPARE(entry->sha256, job["sha256"].get<std::string>());
    }
    const QString pdf = QString::fromStdString((dataHome_ / "fleet.pdf").string());
    fleet.ChoosePdfFile = [&pdf](const QString&) { return pdf; };
    QVERIFY(fleet.findChild<QPushButton*>("CommandSheet")->isEnabled());
    fleet.findChild<QPushButton*>("CommandSheet")->click();
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.read(5), QByteArray("%PDF-"));
  }

  // Numbers that would not fit are refused before any port opens.
  void numbersThatDoNotFitWriteNothing() {
    auto a = StartRadio(), b = StartRadio();
    QVERIFY(a && b);
    FrmFleet fleet(
        *ws_, {a->Path(), b->Path()},
        [](const std::string&) { return std::make_unique<platform::QtSerialPort>(); },
        TransferRecord{});
    fleet.findChild<QCheckBox*>("CheckNumberDtmf")->setChecked(true);
    fleet.findChild<QLineEdit*>("TextNumberDtmf")->setText("999");
    fleet.PortCheck(a->Path())->setChecked(true);
    fleet.PortCheck(b->Path())->setChecked(true);
    QVERIFY(!fleet.StartWrite());
    QCOMPARE(prompts_.asked.size(), std::size_t(1));
    QVERIFY2(Q(prompts_.asked[0].text).startsWith(Lang(7183)) &&
                 Q(prompts_.asked[0].text).contains("1000"),
             prompts_.asked[0].text.c_str());
    QVERIFY(!Written(*a) && !Written(*b));
  }

  // Program > Write: the findings of the check stand first in the question, which offers the
  // read-back too; ticked, the write is read back and said to be verified. Program > Check
  // says the same findings without asking.
  void writeQuestionShowsFindingsAndVerifies() {
    FrmMain win(*ws_);
    LinkCommands* commands = InstallSimulatedRadio(win);
    ws_->Data.Channels.push_back(UsedChannel(3, "044612500", "DUP"));  // the same as channel 0
    prompts_.tick = {false, true};                                     // no copy first; read back
    prompts_.answers = {PromptAnswer::Ok};
    win.Action("MnuProWrite")->trigger();
    QVERIFY(!prompts_.asked.empty());
    const std::string question = prompts_.asked.front().text;
    QVERIFY2(question.rfind(FindingsQuestion(1, ws_->Texts()), 0) == 0, question.c_str());
    QVERIFY2(question.find("Channel 2") != std::string::npos, question.c_str());
    QCOMPARE(prompts_.offered.back().at(1).text, ws_->LangText(7174));
    QVERIFY2(commands->LastOutcome().success, commands->LastOutcome().reason.c_str());
    QVERIFY(commands->VerifyAfterWrite());
    QCOMPARE(prompts_.asked.back().text, ws_->LangText(7175));
    const auto jobs = Jobs(dataHome_);
    QCOMPARE(jobs.size(), std::size_t(1));
    QVERIFY(jobs[0]["verified"] == true);

    prompts_.asked.clear();
    win.Action("MnuProCheck")->trigger();
    QCOMPARE(prompts_.asked.size(), std::size_t(1));
    QVERIFY2(prompts_.asked[0].text.find("Channel 2") != std::string::npos,
             prompts_.asked[0].text.c_str());
    ws_->Data.Channels.pop_back();
    prompts_.asked.clear();
    win.Action("MnuProCheck")->trigger();
    QCOMPARE(prompts_.Texts(), std::vector<std::string>({ws_->LangText(7201)}));
  }

  // The batch's one question shows the check's findings first too, then the count of radios;
  // Cancel writes none.
  void fleetQuestionShowsFindings() {
    ws_->Data.Channels.push_back(UsedChannel(3, "044612500", "DUP"));  // the same as channel 0
    FrmFleet fleet(*ws_, {std::string(kSimulatedRadioPort)},
                   [](const std::string&) { return std::make_unique<platform::QtSerialPort>(); },
                   {});
    fleet.PortCheck(kSimulatedRadioPort)->setChecked(true);
    fleet.findChild<QPushButton*>("CommandWrite")->click();
    QCOMPARE(prompts_.asked.size(), std::size_t(1));
    const std::string question = prompts_.asked.front().text;
    const TextLookup text = ws_->Texts();
    QVERIFY2(question.rfind(FindingsQuestion(1, text), 0) == 0, question.c_str());
    QVERIFY2(question.find("Channel 2") != std::string::npos, question.c_str());
    QVERIFY2(question.find(Lang(6624).arg(1).toStdString()) != std::string::npos, question.c_str());
    QVERIFY(!fleet.Running());
  }

  // Program > Compare with radio: the table of the data set against the radio read, which
  // leaves the data set as it was (and keeps a backup, as every read does).
  void compareWithRadio() {
    FrmMain win(*ws_);
    InstallSimulatedRadio(win);
    const std::string dataBefore = PackSettingsRecord(ws_->Data) + PackChannelFile(ws_->Data);
    int rows = -1;
    QString heading;
    QTimer watcher;
    watcher.setInterval(5);
    connect(&watcher, &QTimer::timeout, this, [&] {
      if (auto* compare = qobject_cast<FrmCompare*>(QApplication::activeModalWidget())) {
        rows = compare->ChangeCount();
        heading = compare->windowTitle();
        compare->reject();
      }
    });
    watcher.start();
    win.Action("MnuProCompare")->trigger();
    watcher.stop();
    QVERIFY(rows > 0);
    QVERIFY2(heading.contains(Lang(7163)), qPrintable(heading));
    QCOMPARE(PackSettingsRecord(ws_->Data) + PackChannelFile(ws_->Data), dataBefore);
    QCOMPARE(Backups(dataHome_).size(), std::size_t(1));
    QVERIFY(prompts_.asked.empty());  // no "read done" in the way
  }
};

QTEST_MAIN(TestFleet)
#include "test_fleet.moc"
