// The radio commands of the main window, end to end: Program > Read and Write through the
// progress window against the simulated radio behind "Simulated radio" (no pacing), the
// password question, the port dialog, the identity read and the embedded-message node.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/startup.h"
#include "editor_test_support.h"
#include "files/data_file.h"
#include "files/new_data_set.h"
#include "files/settings_files.h"
#include "image/workspace.h"
#include "link/link_texts.h"
#include "model/channel_list.h"
#include "model/value_encodings.h"
#include "platform/qt_serial_port.h"
#include "sim/pty_runner.h"
#include "sim/sim_memory.h"
#include "ui/common/qt_text.h"
#include "ui/link/frm_comset.h"
#include "ui/link/frm_emg.h"
#include "ui/link/frm_password.h"
#include "ui/link/frm_progress.h"
#include "ui/link/link_commands.h"
#include "ui/main/channel_grid_model.h"
#include "ui/main/main_window.h"

using namespace tr716;

namespace {

using editor_test::UsedChannel;

// Answers from a script (OK boxes need none), and notes for each message whether a progress
// window was still on screen.
class WatchedPrompts : public editor_test::ScriptedPrompts {
 public:
  PromptAnswer Ask(const Prompt& prompt) override {
    progressShown.push_back(qobject_cast<FrmProgress*>(QApplication::activeModalWidget()) !=
                            nullptr);
    return ScriptedPrompts::Ask(prompt);
  }
  std::vector<bool> progressShown;
};

// Notes every progress window as it shows and hands the password dialog, the viewer and the
// port dialog to the test once they run; looks at the progress window every few
// milliseconds while one is open.
class ModalWatcher : public QObject {
 public:
  ModalWatcher() {
    qApp->installEventFilter(this);
    timer_.setInterval(2);
    connect(&timer_, &QTimer::timeout, this, [this] { Look(); });
    timer_.start();
  }
  ~ModalWatcher() override { qApp->removeEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched->isWidgetType()) return false;
    if (event->type() == QEvent::Hide) {
      if (auto* progress = qobject_cast<FrmProgress*>(watched))
        progressAtEnd << progress->ProgressValue();
      return false;
    }
    if (event->type() != QEvent::Show) return false;
    QWidget* w = static_cast<QWidget*>(watched);
    if (auto* progress = qobject_cast<FrmProgress*>(w)) {
      progressTitles << progress->windowTitle();
    } else if (auto* password = qobject_cast<FrmPassWord*>(w)) {
      ++passwordDialogs;
      QPointer<FrmPassWord> p = password;
      QTimer::singleShot(0, this, [this, p] {
        if (p && onPassword) onPassword(p);
      });
    } else if (auto* viewer = qobject_cast<FrmEMG*>(w)) {
      ++viewers;
      QPointer<FrmEMG> v = viewer;
      QTimer::singleShot(0, this, [this, v] {
        if (!v) return;
        if (onViewer) onViewer(v);
        v->accept();
      });
    } else if (auto* port = qobject_cast<FrmComSet*>(w)) {
      QPointer<FrmComSet> c = port;
      QTimer::singleShot(0, this, [this, c] {
        if (c && onComSet) onComSet(c);
      });
    }
    return false;
  }

  void Look() {
    if (auto* progress = qobject_cast<FrmProgress*>(QApplication::activeModalWidget()))
      if (onProgress) onProgress(progress);
  }

  QStringList progressTitles;
  QList<int> progressAtEnd;  // the bar when each progress window went
  int passwordDialogs = 0;
  int viewers = 0;
  std::function<void(FrmProgress*)> onProgress;
  std::function<void(FrmPassWord*)> onPassword;
  std::function<void(FrmEMG*)> onViewer;
  std::function<void(FrmComSet*)> onComSet;

 private:
  QTimer timer_;
};

}  // namespace

class TestLinkCommands : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  std::unique_ptr<Workspace> ws_;
  WatchedPrompts prompts_;
  std::unique_ptr<FrmMain> win_;
  LinkCommands* commands_ = nullptr;
  platform::QtSerialPort* port_ = nullptr;
  std::unique_ptr<sim::SimulatedRadioHost> radio_;  // behind "Simulated radio"
  std::vector<std::string> present_;

  std::filesystem::path Config() const { return dir_.path().toStdString(); }
  QString Lang(const CatalogText& t) const { return Q(ws_->LangText(t)); }
  // A link problem's message: its text, the detail, and the port it happened on last.
  QString OnPort(const QString& text) const {
    return text + '\n' + Q(PortLine(*ws_, ws_->Setup.ComPort));
  }

  // A window whose "Simulated radio" answers with this identity and faults, at full speed.
  void MakeWindow(sim::SimOptions options = {}) {
    options.pacing = false;
    options.turnaround = std::chrono::nanoseconds{0};
    radio_ = std::make_unique<sim::SimulatedRadioHost>(options);
    auto port = std::make_unique<platform::QtSerialPort>(
        [radio = radio_.get()] { return radio->Launch(); });
    port_ = port.get();
    win_ = std::make_unique<FrmMain>(*ws_);
    LinkDevices devices;
    devices.port = std::move(port);
    devices.ports = [this] { return present_; };
    commands_ = InstallLinkCommands(win_.get(), *ws_, std::move(devices));
    QVERIFY(commands_);
    // These tests follow the write alone; the copy read before it is test_fleet's.
    commands_->SetKeepCopyBeforeWrite(false);
  }

  void Trigger(const char* name) { win_->Action(name)->trigger(); }

  // What the data set looks like as a data file; equal texts mean equal records.
  static std::string Packed(const RadioDataSet& d) {
    return PackSettingsRecord(d) + PackChannelFile(d);
  }

  struct Snapshot {
    std::string data, saved, fileName;
    bool neverSaved;
    std::int16_t band;
  };
  Snapshot Take() const {
    return {Packed(ws_->Data), Packed(ws_->Saved), ws_->DataFileName, ws_->NeverSaved,
            ws_->Identity.BandCode};
  }
  void VerifyUntouched(const Snapshot& before) {
    const Snapshot now = Take();
    QVERIFY(now.data == before.data);
    QVERIFY(now.saved == before.saved);
    QCOMPARE(now.fileName, before.fileName);
    QCOMPARE(now.neverSaved, before.neverSaved);
    QCOMPARE(now.band, before.band);
  }
  // A data set of our own, saved, so that a read has something to replace.
  void LoadOwnData() {
    ws_->Data.Channels = {UsedChannel(1, "043500000", "MINE")};
    ws_->DataFileName = "mine.dat";
    ws_->NeverSaved = false;
    CommitSavedCopy(*ws_);
    win_->ShowListByData();
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    qputenv("TR716_CONFIG_DIR", dir_.path().toUtf8());
  }

  void init() {
    ws_ = std::make_unique<Workspace>();
    ws_->Paths.DataDir = TR716_DATA_DIR;
    ws_->Paths.ConfigDir = Config();
    StartUp(*ws_);
    ws_->Setup.ComPort = kSimulatedRadioPort;
    prompts_ = WatchedPrompts{};
    ws_->Prompts = &prompts_;
    present_ = {"ttyS0"};
  }

  void cleanup() {
    commands_ = nullptr;
    port_ = nullptr;
    win_.reset();
    radio_.reset();
    ws_.reset();
  }

  // The commands reach their menu items; the tool-bar buttons run the same command once.
  void commandsAreWired() {
    MakeWindow();
    for (const char* name : {"mnuProRead", "MnuProWrite", "MnuProPassWord", "MnuSetCom", "MnuEMg",
                             "TCommRead", "TCommWrite", "TCommPort"})
      QVERIFY2(win_->Action(name)->isEnabled(), name);
    prompts_.answers = {PromptAnswer::Cancel};
    win_->Action("TCommRead")->trigger();
    QCOMPARE(prompts_.Count(PromptButtons::OkCancel), 1);
    QCOMPARE(prompts_.asked.front().text, ws_->Builtin(BuiltinText::ConfirmRead));
    QVERIFY(!port_->IsOpen());
  }

  // Program > Read, confirmed: the progress window runs from 0 to 100, the radio's records
  // fill the grid, the data become the untitled "new.dat" with the radio's band and no
  // unsaved changes; the feature flags show their menu items and tree nodes.
  void readFillsTheGrid() {
    sim::SimOptions options;
    options.identity.band = 51;
    MakeWindow(options);
    LoadOwnData();
    ws_->Data.Channels[0].Name = "EDIT";  // an unsaved change: asked about, answered No
    ModalWatcher watcher;
    prompts_.answers = {PromptAnswer::No, PromptAnswer::Ok};
    QString titleUnderMessage;  // the grid and title are redrawn before the success message
    prompts_.onAsk = [&](const Prompt& p) {
      if (Q(p.text) == Lang(texts::kReadDone)) titleUnderMessage = win_->windowTitle();
    };
    Trigger("mnuProRead");
    prompts_.onAsk = nullptr;
    QVERIFY2(
        titleUnderMessage.contains("new.dat") && titleUnderMessage.contains(Q(BandTextForCode(51))),
        qPrintable(titleUnderMessage));

    QCOMPARE(editor_test::Texts(prompts_),
             QStringList({Q(SaveBeforeReadText(*ws_)), Q(ws_->Builtin(BuiltinText::ConfirmRead)),
                          Lang(texts::kReadDone)}));
    QCOMPARE(prompts_.progressShown, std::vector<bool>({false, false, false}));
    QVERIFY(commands_->LastOutcome().success);
    QCOMPARE(watcher.progressTitles, QStringList({"Read data from radio"}));
    QCOMPARE(watcher.progressAtEnd, QList<int>({100}));
    QVERIFY(!port_->IsOpen());

    const RadioDataSet demo = sim::DemoDataSet(51);
    QCOMPARE(ws_->Data.Channels.size(), demo.Channels.size());
    for (std::size_t i = 0; i < demo.Channels.size(); ++i) {
      QCOMPARE(ws_->Data.Channels[i].RxFreq.Record(), demo.Channels[i].RxFreq.Record());
      QCOMPARE(TrimFixed(ws_->Data.Channels[i].Name), TrimFixed(demo.Channels[i].Name));
    }
    QStringList row1;
    for (int c = 0; c < ChannelGridModel::kColumns; ++c) row1 << win_->GridModel()->CellText(1, c);
    QVERIFY2(row1.contains(Q(TrimFixed(demo.Channels[0].Name))), qPrintable(row1.join('|')));
    QCOMPARE(ws_->DataFileName, std::string("new.dat"));
    QVERIFY(ws_->NeverSaved);
    QVERIFY(DataSetModified(*ws_));  // in no file yet
    QCOMPARE(ws_->Identity.BandCode, std::int16_t(51));
    QVERIFY(win_->windowTitle().contains("new.dat"));
    QVERIFY(win_->windowTitle().contains(Q(ws_->Identity.BandText)));
    QVERIFY(win_->Action("MnuViewDTMF")->isVisible());
    QVERIFY(win_->TreeNode("N5"));
    // The radio's identity area came along.
    QCOMPARE(TrimFixed(ws_->Embedded.SerialNumber), std::string("2024031800000716"));
  }

  // A read through its menu item starts the undo history afresh: an editor left with Escape
  // after it records no step, and no later command is named for the read's change.
  void readStartsTheUndoHistoryAfresh() {
    MakeWindow();
    LoadOwnData();
    ws_->Data.Channels[0].Name = "EDIT";
    win_->CommitChange("Edit");
    QVERIFY(win_->Action("mnuEditUndo")->isEnabled());
    ModalWatcher watcher;
    prompts_.answers = {PromptAnswer::No, PromptAnswer::Ok};  // do not save; read
    Trigger("mnuProRead");
    QVERIFY(commands_->LastOutcome().success);
    const Snapshot read = Take();
    QVERIFY(!win_->Action("mnuEditUndo")->isEnabled());
    QCOMPARE(win_->UndoText(), QString());

    for (const char* editor : {"MnuViewScan", "MnuViewAlert", "MnuViewSetMode"}) {
      QVERIFY2(win_->Action(editor)->isEnabled(), editor);
      QTimer::singleShot(0, [] {
        if (QWidget* dialog = QApplication::activeModalWidget())
          QTest::keyClick(dialog, Qt::Key_Escape);
      });
      Trigger(editor);
      QVERIFY2(!win_->Action("mnuEditUndo")->isEnabled(), editor);
    }
    win_->UndoChange();  // Ctrl+Z has nothing to take back
    VerifyUntouched(read);
    QCOMPARE(ws_->Data.Channels.size(), sim::DemoDataSet(ws_->Identity.BandCode).Channels.size());
  }

  // Program > Write: every block reaches the radio; the identity area stays the radio's own.
  void writeReachesTheRadio() {
    MakeWindow();
    ws_->Data.Channels = {UsedChannel(1, "044612500", "WRITE"), UsedChannel(2, "043000000", "TWO")};
    ModalWatcher watcher;
    prompts_.answers = {PromptAnswer::Ok};
    Trigger("MnuProWrite");

    QCOMPARE(editor_test::Texts(prompts_),
             QStringList({Q(ws_->Builtin(BuiltinText::ConfirmWrite)), Lang(texts::kWriteDone)}));
    QVERIFY(commands_->LastOutcome().success);
    QCOMPARE(watcher.progressTitles, QStringList({"Write data to radio"}));
    QCOMPARE(watcher.progressAtEnd, QList<int>({100}));
    QVERIFY(radio_->Runner());
    const RadioImage radio = radio_->Runner()->Memory();
    for (std::size_t a = 0x100; a < kImageSize; ++a)
      if (radio[a] != ws_->Image[a]) QFAIL(qPrintable(QString("byte 0x%1 differs").arg(a, 4, 16)));
    const RadioImage demo = sim::DemoMemory(sim::RadioIdentity{});
    for (std::size_t a = 0; a < 0x100; ++a)
      if (a < 0x4C || a > 0x4F) QCOMPARE(radio[a], demo[a]);
    // Writing changes nothing of the data set.
    QCOMPARE(ws_->DataFileName, std::string("new.dat"));
  }

  // Factory mode: test data that carry another radio's own bytes go into this radio only after
  // a Yes to a question that names both; No writes nothing at all.
  void factoryWriteAsksBeforeAnotherRadiosTestData_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("No") << int(PromptAnswer::No);
    QTest::newRow("Yes") << int(PromptAnswer::Yes);
  }
  void factoryWriteAsksBeforeAnotherRadiosTestData() {
    QFETCH(int, answer);
    MakeWindow();
    ws_->FactoryMode = true;
    ws_->Data.Channels = {UsedChannel(1, "044612500", "WRITE")};
    ws_->TestData = {0x11, 0x22, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0x33, 0x44};
    ws_->TestDataKnown = true;
    prompts_.answers = {PromptAnswer::Ok, static_cast<PromptAnswer>(answer)};
    Trigger("MnuProWrite");

    QCOMPARE(prompts_.Count(PromptButtons::YesNo), 1);
    const QString asked = Q(prompts_.asked[1].text);
    QVERIFY2(asked.startsWith(Lang(texts::kTestDataOfAnotherRadio)), qPrintable(asked));
    QVERIFY2(asked.contains("of the radio: 5A A5 00 01; of the test data: 11 22 33 44"),
             qPrintable(asked));
    const bool yes = answer == int(PromptAnswer::Yes);
    QCOMPARE(commands_->LastOutcome().success, yes);
    QVERIFY(radio_->Runner());
    const RadioImage radio = radio_->Runner()->Memory();
    QCOMPARE(int(radio[2]), yes ? 3 : int(sim::DemoMemory(sim::RadioIdentity{})[2]));
    QCOMPARE(int(radio[0]), 0x5A);  // the radio's own bytes stay whatever the answer
    if (!yes)
      for (std::size_t a = 0x100; a < kImageSize; ++a)
        QCOMPARE(radio[a], sim::DemoMemory(sim::RadioIdentity{})[a]);
  }

  // Refused and failed transfers: the specific message, then the failure message once the
  // progress window is gone; records, file name and saved copy untouched.
  void refusedOrFailedTransfersLeaveTheData_data() {
    QTest::addColumn<bool>("write");
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("band");
    QTest::addColumn<QString>("fault");  // KIND@FRAME
    QTest::addColumn<QString>("first");  // the message before the failure message
    QTest::addColumn<bool>("lost");      // the failure names the lost connection
    QTest::addColumn<bool>("question");  // Retry/Cancel asked (and answered Cancel) first
    QTest::newRow("read, other model") << false << "TR-999" << 49 << ""
                                       << "Model type is wrong. Overwrite?" << false << false;
    QTest::newRow("write, other band") << true << "TR-716" << 51 << ""
                                       << "Frequencys is wrong!" << false << false;
    QTest::newRow("read, radio gone") << false << "TR-716" << 49 << "hangup@40"
                                      << "" << true << false;
    QTest::newRow("write, radio gone") << true << "TR-716" << 49 << "hangup@40"
                                       << "" << true << false;
    // Three handshakes unanswered: the question stands over the progress window, with the
    // port closed; Cancel unloads the window and then reports the failure.
    QTest::newRow("read, radio silent") << false << "TR-716" << 49 << "noanswer@1x3"
                                        << "" << false << true;
  }

  void refusedOrFailedTransfersLeaveTheData() {
    QFETCH(bool, write);
    QFETCH(QString, model);
    QFETCH(int, band);
    QFETCH(QString, fault);
    QFETCH(QString, first);
    QFETCH(bool, lost);
    QFETCH(bool, question);
    sim::SimOptions options;
    options.identity.model = model.toStdString();
    options.identity.band = static_cast<std::uint8_t>(band);
    if (!fault.isEmpty()) {
      std::string error;
      const auto f = sim::ParseFault(fault.toStdString(), error);
      QVERIFY2(f, error.c_str());
      options.faults.push_back(*f);
    }
    MakeWindow(options);
    LoadOwnData();
    const Snapshot before = Take();
    ModalWatcher watcher;
    prompts_.answers = {PromptAnswer::Ok, PromptAnswer::Cancel};
    bool portOpenDuringQuestion = true;
    prompts_.onAsk = [&](const Prompt& p) {
      if (p.buttons == PromptButtons::RetryCancel) portOpenDuringQuestion = port_->IsOpen();
    };
    Trigger(write ? "MnuProWrite" : "mnuProRead");
    prompts_.onAsk = nullptr;

    QCOMPARE(watcher.progressTitles.size(), 1);
    QVERIFY(!commands_->LastOutcome().success);
    QStringList texts = editor_test::Texts(prompts_);
    texts.removeFirst();  // the confirmation
    if (question) {
      QCOMPARE(texts.front(), OnPort(Lang(texts::kNoAnswerRetry)));
      QVERIFY(prompts_.progressShown.at(1));  // asked over the progress window
      QVERIFY(!portOpenDuringQuestion);
      texts.removeFirst();
    }
    const QString failure = Lang(write ? texts::kWriteFailed : texts::kReadFailed);
    QVERIFY2(texts.size() == (first.isEmpty() ? 1 : 2), qPrintable(texts.join(" / ")));
    if (!first.isEmpty()) QCOMPARE(texts.front(), first);
    QVERIFY(texts.back().startsWith(failure));
    QVERIFY(texts.back().endsWith('\n' + Lang(texts::kPortLabel) + ": " +
                                  Lang(texts::kSimulatedRadioName)));
    QCOMPARE(texts.back().contains(Q(ws_->Builtin(BuiltinText::ConnectionLost))), lost);
    QVERIFY(!prompts_.progressShown.back());  // unloaded before the failure message
    // A lost radio ends the transfer at once, without a question.
    QCOMPARE(prompts_.Count(PromptButtons::RetryCancel), question ? 1 : 0);
    QVERIFY(!texts.contains(Lang(write ? texts::kWriteDone : texts::kReadDone)));
    QVERIFY(!port_->IsOpen());
    VerifyUntouched(before);
  }

  // Data read from a radio is in no file: File > New, File > Open and Settings > Initialise
  // ask before they drop it (answered Cancel here, so it stays).
  void readDataAsksBeforeItIsDropped_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("fileQuestion");  // "File has been modify" rather than "MSG" 9001
    QTest::newRow("File > New") << "mnuFileNew" << false;
    QTest::newRow("File > Open") << "mnuFileOpen" << true;
    QTest::newRow("Settings > Initialise") << "MnuSetInit" << false;
  }

  void readDataAsksBeforeItIsDropped() {
    QFETCH(QString, action);
    QFETCH(bool, fileQuestion);
    MakeWindow();
    LoadOwnData();
    ModalWatcher watcher;
    prompts_.answers = {PromptAnswer::Ok};
    Trigger("mnuProRead");
    QVERIFY(commands_->LastOutcome().success);
    const Snapshot read = Take();
    win_->SetFileChooser([](auto, const QString&, const QString&) { return QString(); });
    prompts_ = WatchedPrompts{};
    prompts_.answers = {PromptAnswer::Cancel, PromptAnswer::Cancel};
    win_->Action(action)->trigger();
    QVERIFY(!prompts_.asked.empty());
    QCOMPARE(prompts_.asked.front().buttons, PromptButtons::YesNoCancel);
    QCOMPARE(Q(prompts_.asked.front().text), fileQuestion
                                                 ? Q(ws_->Builtin(BuiltinText::ModifiedQuestion))
                                                 : Q(ws_->LangText("MSG", "9001")));
    VerifyUntouched(read);
    QVERIFY(DataSetModified(*ws_));
  }

  // Escape in the progress window stops a read: no question, no message, nothing changed.
  void escapeStopsAReadWithoutAWord() {
    sim::SimOptions options;
    std::string error;
    options.faults.push_back(*sim::ParseFault("noanswer@6x3", error));  // the link waits here
    MakeWindow(options);
    LoadOwnData();
    const Snapshot before = Take();
    ModalWatcher watcher;
    bool pressed = false;
    watcher.onProgress = [&](FrmProgress* progress) {
      if (pressed || !radio_->Runner() || radio_->Runner()->History().size() < 6) return;
      pressed = true;
      QTest::keyClick(progress, Qt::Key_Escape);
      QVERIFY(!progress->StopQuestion());
    };
    prompts_.answers = {PromptAnswer::Ok};
    Trigger("mnuProRead");
    QVERIFY(pressed);
    QCOMPARE(commands_->LastOutcome().end, LinkEnd::Stopped);
    QVERIFY(!commands_->LastOutcome().success);
    QCOMPARE(editor_test::Texts(prompts_).mid(1),
             QStringList());  // only the confirmation was asked
    QVERIFY(!port_->IsOpen());
    QVERIFY(!commands_->Busy());
    VerifyUntouched(before);
  }

  // Stop during a write that has begun asks first. No lets the write run to its end; Yes
  // stops it, and the message (after the progress window has gone) says that the user
  // stopped it and the radio is partly written.
  void stoppingAWriteAsksFirst_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("No: the write goes on") << false;
    QTest::newRow("Yes: stopped, partly written") << true;
  }

  void stoppingAWriteAsksFirst() {
    QFETCH(bool, yes);
    sim::SimOptions options;
    std::string error;
    options.faults.push_back(*sim::ParseFault("noanswer@40x2", error));  // blocks under way
    MakeWindow(options);
    ws_->Data.Channels = {UsedChannel(1, "044612500", "WRITE")};
    ModalWatcher watcher;
    bool asked = false;
    QString question;
    watcher.onProgress = [&](FrmProgress* progress) {
      if (asked || !radio_->Runner() || radio_->Runner()->History().size() < 40) return;
      asked = true;
      progress->findChild<QPushButton*>("CommandStop")->click();
      QMessageBox* box = progress->StopQuestion();
      QVERIFY(box);
      question = box->text();
      box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
    };
    prompts_.answers = {PromptAnswer::Ok};
    Trigger("MnuProWrite");
    QVERIFY(asked);
    QCOMPARE(question, Lang(texts::kStopWriteQuestion));
    const LinkOutcome& outcome = commands_->LastOutcome();
    const auto history = radio_->Runner()->History();
    const bool lastBlockWritten =
        std::any_of(history.begin(), history.end(), [](const sim::RequestRecord& r) {
          return r.kind == sim::RequestKind::Write && r.address == 0x3FF0;
        });
    if (!yes) {
      QVERIFY(outcome.success);
      QCOMPARE(editor_test::Texts(prompts_).mid(1), QStringList({Lang(texts::kWriteDone)}));
      QVERIFY(lastBlockWritten);
      return;
    }
    QCOMPARE(outcome.end, LinkEnd::Stopped);
    QVERIFY(outcome.radioPartlyWritten);
    QCOMPARE(editor_test::Texts(prompts_).mid(1), QStringList({Lang(texts::kWriteStopped)}));
    QVERIFY(!prompts_.progressShown.back());  // said once the progress window has gone
    QVERIFY(!lastBlockWritten);
    // The first block did reach the radio.
    const RadioImage radio = radio_->Runner()->Memory();
    for (std::size_t a = 0x100; a < 0x110; ++a) QCOMPARE(radio[a], ws_->Image[a]);
    QVERIFY(!port_->IsOpen());
    QVERIFY(!commands_->Busy());
  }

  // A port that cannot be opened: "OTHER" 2002 with the port and the reason; nothing runs.
  void portThatDoesNotOpen() {
    MakeWindow();
    ws_->Setup.ComPort = "/dev/tr716-no-such-port";
    ModalWatcher watcher;
    Trigger("mnuProRead");
    QCOMPARE(prompts_.asked.size(), std::size_t(1));
    const QString text = editor_test::Texts(prompts_).front();
    QVERIFY(text.startsWith(Lang(texts::kPortOpenFailed)));
    QVERIFY(text.contains("/dev/tr716-no-such-port"));
    QVERIFY(text.contains("no such device"));
    QVERIFY(watcher.progressTitles.isEmpty());
    QVERIFY(!commands_->Busy());
  }

  // The window's own serial port gives its cause in the program's language (tr716 keeps the
  // English); the port named the same way in both.
  void portThatDoesNotOpenInTheProgramsLanguage_data() {
    QTest::addColumn<int>("language");
    QTest::newRow("English") << 1;
    QTest::newRow("Chinese") << 2;
  }
  void portThatDoesNotOpenInTheProgramsLanguage() {
    QFETCH(int, language);
    ws_->Language.SetLanguage(language);
    win_ = std::make_unique<FrmMain>(*ws_);
    LinkDevices devices;  // no port given: the window program's own
    devices.ports = [this] { return present_; };
    commands_ = InstallLinkCommands(win_.get(), *ws_, std::move(devices));
    QVERIFY(commands_);
    const std::string device = "/dev/tr716-no-such-port";
    ws_->Setup.ComPort = device;
    ModalWatcher watcher;
    Trigger("mnuProRead");
    QCOMPARE(prompts_.asked.size(), std::size_t(1));
    const QString text = editor_test::Texts(prompts_).front();
    QVERIFY(text.startsWith(Lang(texts::kPortOpenFailed)));
    const QString cause = Q(FillText(ws_->LangText(texts::kSerialNoSuchDevice), device));
    QVERIFY2(text.contains(cause), qPrintable(text));
    QCOMPARE(text.contains("no such device"), language == 1);
    QVERIFY(!commands_->Busy());
  }

  // A radio with a password: the link opens FrmPassWord; the right password restarts the
  // transfer and it succeeds; Cancel fails it and leaves the data.
  void passwordQuestion_data() {
    QTest::addColumn<QString>("entered");  // empty: Cancel
    QTest::addColumn<bool>("success");
    QTest::newRow("right") << "1234" << true;
    QTest::newRow("cancel") << "" << false;
    QTest::newRow("wrong") << "9999" << false;
  }

  void passwordQuestion() {
    QFETCH(QString, entered);
    QFETCH(bool, success);
    sim::SimOptions options;
    options.password = "1234";
    MakeWindow(options);
    LoadOwnData();
    const Snapshot before = Take();
    ModalWatcher watcher;
    watcher.onPassword = [&](FrmPassWord* dialog) {
      if (entered.isEmpty()) {
        dialog->findChild<QPushButton*>("CommandCancel")->click();
        return;
      }
      auto* text1 = dialog->findChild<QLineEdit*>("Text1");
      for (QChar c : entered) QTest::keyClick(text1, c.toLatin1());
      dialog->findChild<QPushButton*>("CommandOK")->click();
    };
    prompts_.answers = {PromptAnswer::Ok};
    Trigger("mnuProRead");
    QCOMPARE(watcher.passwordDialogs, 1);
    QCOMPARE(commands_->LastOutcome().success, success);
    QCOMPARE(Q(ws_->RadioPassword), entered);
    if (success) {
      QCOMPARE(ws_->DataFileName, std::string("new.dat"));
      QCOMPARE(editor_test::Texts(prompts_).last(), Lang(texts::kReadDone));
    } else {
      QCOMPARE(editor_test::Texts(prompts_).last(), OnPort(Lang(texts::kReadFailed)));
      VerifyUntouched(before);
    }
  }

  // Program > Password keeps the password for later transfers.
  void passwordCommand() {
    MakeWindow();
    ws_->RadioPassword = "12";
    ModalWatcher watcher;
    watcher.onPassword = [](FrmPassWord* dialog) {
      auto* text1 = dialog->findChild<QLineEdit*>("Text1");
      QCOMPARE(text1->displayText(), QStringLiteral("**"));
      text1->selectAll();
      QTest::keyClick(text1, Qt::Key_Backspace);
      QTest::keyClick(text1, '8');
      dialog->findChild<QPushButton*>("CommandOK")->click();
    };
    Trigger("MnuProPassWord");
    QCOMPARE(watcher.passwordDialogs, 1);
    QCOMPARE(ws_->RadioPassword, std::string("8"));
    QVERIFY(!port_->IsOpen());
  }

  // Settings > Port from the tool bar: the choice is kept and stored.
  void portCommand() {
    MakeWindow();
    present_ = {"ttyUSB0", "ttyUSB1"};
    ModalWatcher watcher;
    bool handled = false;
    watcher.onComSet = [&](FrmComSet* dialog) {
      handled = true;
      auto* combo = dialog->findChild<QComboBox*>("Combo1");
      QCOMPARE(combo->currentText(), QStringLiteral("Simulated radio"));
      combo->setCurrentIndex(combo->findText("ttyUSB1"));
      emit combo->activated(combo->currentIndex());
      dialog->findChild<QPushButton*>("CommandOK")->click();
    };
    win_->Action("TCommPort")->trigger();
    QVERIFY(handled);
    QCOMPARE(ws_->Setup.ComPort, std::string("ttyUSB1"));
    QCOMPARE(ReadStartupSettings(Config() / kMySetupIniName).ComPort, std::string("ttyUSB1"));
  }

  // Until a port has been chosen, Read (and every radio command) asks for one first: the
  // port dialog lists the USB serial ports first and selects the likely cable. Cancel there
  // ends the command without a word; a port chosen is kept and the read goes on.
  void firstTransferAsksForThePort() {
    for (bool choose : {false, true}) {
      MakeWindow();
      ws_->Setup.ComPort.clear();
      present_ = {"ttyS0", "ttyS1", "ttyUSB0"};
      ModalWatcher watcher;
      QStringList offered;
      watcher.onComSet = [&](FrmComSet* dialog) {
        auto* combo = dialog->findChild<QComboBox*>("Combo1");
        for (int i = 0; i < combo->count(); ++i) offered << combo->itemText(i);
        offered << combo->currentText();
        if (!choose) {
          dialog->findChild<QPushButton*>("CommandCancel")->click();
          return;
        }
        combo->setCurrentIndex(combo->findText(Q(kSimulatedRadioPort)));
        emit combo->activated(combo->currentIndex());
        dialog->findChild<QPushButton*>("CommandOK")->click();
      };
      prompts_ = WatchedPrompts{};
      prompts_.answers = {PromptAnswer::Ok};
      Trigger("mnuProRead");
      QCOMPARE(offered,
               QStringList({"ttyUSB0", "ttyS0", "ttyS1", Q(kSimulatedRadioPort), "ttyUSB0"}));
      if (!choose) {
        QVERIFY(prompts_.asked.empty());
        QVERIFY(ws_->Setup.ComPort.empty());
        QVERIFY(watcher.progressTitles.isEmpty());
        continue;
      }
      QVERIFY(commands_->LastOutcome().success);
      QCOMPARE(ws_->Setup.ComPort, std::string(kSimulatedRadioPort));
      QCOMPARE(ReadStartupSettings(Config() / kMySetupIniName).ComPort,
               std::string(kSimulatedRadioPort));
      // The next read asks no more.
      offered.clear();
      prompts_.answers = {PromptAnswer::No, PromptAnswer::Ok};
      Trigger("mnuProRead");
      QVERIFY(offered.isEmpty());
      QVERIFY(commands_->LastOutcome().success);
    }
  }

  // Edit > Embedded message: no question, no progress window; the viewer shows the radio's
  // identity area. A radio of another model: its message, the failure message, no viewer.
  void identityRead() {
    MakeWindow();
    LoadOwnData();
    const Snapshot before = Take();
    ModalWatcher watcher;
    QString serial;
    bool startValuesNote = true;
    watcher.onViewer = [&](FrmEMG* viewer) {
      serial = viewer->findChild<QLineEdit*>("Text1_1")->text();
      startValuesNote = viewer->findChild<QLabel*>("NotRead") != nullptr;
    };
    Trigger("MnuEMg");
    QTRY_VERIFY_WITH_TIMEOUT(!commands_->Busy() && watcher.viewers == 1, 10000);
    QCOMPARE(serial, QStringLiteral("2024031800000716"));
    QVERIFY(!startValuesNote);  // a radio's own identity, no longer the start values
    QVERIFY(prompts_.asked.empty());
    QVERIFY(watcher.progressTitles.isEmpty());
    QVERIFY(commands_->LastOutcome().success);
    VerifyUntouched(before);  // only the identity area is read
  }

  void identityReadRefused() {
    sim::SimOptions options;
    options.identity.model = "TR-999";
    MakeWindow(options);
    ModalWatcher watcher;
    Trigger("MnuEMg");
    QTRY_VERIFY_WITH_TIMEOUT(commands_->LastOutcome().finished && !commands_->Busy(), 10000);
    QApplication::processEvents();
    QCOMPARE(editor_test::Texts(prompts_), QStringList({Q(ws_->Builtin(BuiltinText::WrongModel)),
                                                        OnPort(Lang(texts::kIdentityReadFailed))}));
    QCOMPARE(watcher.viewers, 0);
  }

  // Tree node "N9": the viewer with what is in memory, without touching the port.
  void embeddedNodeShowsTheViewerWithoutReading() {
    MakeWindow();
    ws_->Embedded.SerialNumber = EmbeddedFixedField("SN-0001", 16);
    ModalWatcher watcher;
    QString serial;
    watcher.onViewer = [&](FrmEMG* viewer) {
      serial = viewer->findChild<QLineEdit*>("Text1_1")->text();
    };
    win_->TreeNodeClick("N9");
    QCOMPARE(watcher.viewers, 1);
    QCOMPARE(serial, QStringLiteral("SN-0001"));
    QVERIFY(!radio_->Runner());  // never started
    QVERIFY(prompts_.asked.empty());
  }

  // Before any read the viewer shows the values of the program start: today in the four
  // date boxes and a serial number of today ending in 00000001; File > New keeps them.
  void embeddedStartValuesOutliveANewDataSet() {
    MakeWindow();
    NewDataSet(*ws_);
    ModalWatcher watcher;
    QStringList shown;
    watcher.onViewer = [&](FrmEMG* viewer) {
      for (int i : {1, 2, 3, 9, 10})
        shown << viewer->findChild<QLineEdit*>(QString("Text1_%1").arg(i))->text();
    };
    win_->TreeNodeClick("N9");
    const QDate today = QDate::currentDate();
    const QString date = today.toString(Qt::ISODate);
    QCOMPARE(shown, QStringList({today.toString("yyyyMMdd") + "00000001", date, date, date, date}));
  }
};

QTEST_MAIN(TestLinkCommands)
#include "test_link_commands.moc"
