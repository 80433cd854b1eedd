// The main window's recent files, command-line and dropped files, channel lists as CSV, undo
// and redo, and several channel rows at once, through the real window and its grid.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/startup.h"
#include "editor_test_support.h"
#include "files/data_file.h"
#include "files/settings_files.h"
#include "image/workspace.h"
#include "model/channel_list.h"
#include "model/value_encodings.h"
#include "ui/common/apply_language.h"
#include "ui/common/qt_text.h"
#include "ui/main/channel_grid_model.h"
#include "ui/main/frm_dialogs.h"
#include "ui/main/frm_edit_several.h"
#include "ui/main/main_window.h"

using namespace tr716;

namespace {

using editor_test::UsedChannel;

using editor_test::HasChinese;
using editor_test::ScriptedPrompts;

std::string Bytes(const RadioDataSet& d) { return PackSettingsRecord(d) + PackChannelFile(d); }

}  // namespace

class TestMainWindowExtras : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  std::unique_ptr<Workspace> ws_;
  ScriptedPrompts prompts_;
  std::unique_ptr<FrmMain> win_;
  std::deque<QString> csvFiles_;

  std::filesystem::path Config() const { return std::filesystem::path(dir_.path().toStdString()); }
  QString Path(const QString& name) const { return dir_.filePath(name); }
  QString Cell(int row, int column) const { return win_->GridModel()->CellText(row, column); }

  // A data file pair on disk with one channel named `name` on row 5.
  void MakeFile(const QString& file, const char* name) {
    Workspace other;
    other.Paths = ws_->Paths;
    StartUp(other);
    other.Data.Channels.push_back(UsedChannel(5, "041000000", name));
    other.DataFileName = file.toStdString();
    QVERIFY(SaveDataFile(other).ok());
  }

  void SetChannels(std::vector<ChannelRecord> channels) {
    ws_->Data.Channels = std::move(channels);
    win_->ShowListByData();
  }

  // What a click on a menu item does: the item's handlers, then the menu's report.
  void ClickMenuItem(const char* menu, const char* item) {
    QAction* action = win_->Action(item);
    action->trigger();
    Q_EMIT win_->Menu(menu)->triggered(action);
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    qputenv("TR716_CONFIG_DIR", dir_.path().toUtf8());
  }

  void init() {
    std::filesystem::remove(Config() / "tr716.conf");
    ws_ = std::make_unique<Workspace>();
    ws_->Paths.DataDir = TR716_DATA_DIR;
    ws_->Paths.ConfigDir = Config();
    StartUp(*ws_);
    prompts_ = ScriptedPrompts{};
    ws_->Prompts = &prompts_;
    csvFiles_.clear();
    win_ = std::make_unique<FrmMain>(*ws_);
    win_->SetCsvChooser([this](FrmMain::FileDialogMode, const QString&) {
      if (csvFiles_.empty()) return QString();
      const QString f = csvFiles_.front();
      csvFiles_.pop_front();
      return f;
    });
  }

  void cleanup() {
    if (win_) win_->Ws().Prompts = &win_->Ws().Silent;
    win_.reset();
    ws_.reset();
  }

  void menusCarryTheNewItems() {
    const struct {
      const char* name;
      int textId;
    } items[] = {{"mnuFileExportCSV", 6601}, {"mnuFileImportCSV", 6602},
                 {"mnuFileRecent", 6600},    {"mnuEditUndo", 6610},
                 {"mnuEditRedo", 6611},      {"MnuCHEditSeveral", 6616}};
    for (const auto& item : items) {
      QAction* action = win_->Action(item.name);
      QVERIFY2(action, item.name);
      QCOMPARE(action->text(), LangQ(ws_->Language, item.textId));
    }
    QCOMPARE(win_->Action("mnuEditUndo")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(win_->Action("mnuEditRedo")->shortcuts(),
             QList<QKeySequence>({QKeySequence(Qt::CTRL | Qt::Key_Y),
                                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
    QVERIFY(!win_->Action("mnuEditUndo")->isEnabled());
    QVERIFY(!win_->Action("mnuFileRecent")->isEnabled());  // nothing opened yet
    QCOMPARE(win_->Grid()->selectionMode(), QAbstractItemView::ExtendedSelection);

    // Chinese captions, and the undo caption keeps naming its step after the switch.
    SetChannels({UsedChannel(2, "040100000")});
    win_->SetCurrentRow(2);
    win_->Action("MnuCHDelete")->trigger();
    ws_->Language.SetLanguage(2);
    win_->Form_ReLoad();
    Q_EMIT win_->Menu("MnuSet")->triggered(
        win_->Action("MnuSetLanguage"));  // the menu's report after it
    QVERIFY(win_->Action("mnuFileExportCSV")->text().contains(QStringLiteral("导出")));
    QCOMPARE(win_->Menu("mnuFileRecent")->title(), LangQ(ws_->Language, 6600));
    QCOMPARE(
        win_->Action("mnuEditUndo")->text(),
        LangQ(ws_->Language, 6610) + ' ' + WithoutAccelerator(win_->Action("MnuCHDelete")->text()));
    QVERIFY(win_->UndoText().contains(QStringLiteral("删除")));
  }

  void recentFilesKeepTheLastEightAndForgetMissingOnes() {
    for (int i = 0; i < 9; ++i) MakeFile(Path(QStringLiteral("f%1.dat").arg(i)), "F");
    for (int i = 0; i < 9; ++i) QVERIFY(win_->OpenPath(Path(QStringLiteral("f%1.dat").arg(i))));
    QStringList expected;
    for (int i = 8; i >= 1; --i) expected << Path(QStringLiteral("f%1.dat").arg(i));
    QCOMPARE(win_->RecentFiles(), expected);
    QMenu* recent = win_->Menu("mnuFileRecent");
    QCOMPARE(recent->actions().size(), 8);
    QVERIFY(recent->actions().at(0)->text().endsWith("f8.dat"));

    // Opening an older one moves it to the top; the list survives a new window.
    recent->actions().at(3)->trigger();
    QCOMPARE(Q(ws_->DataFileName), Path("f5.dat"));
    QCOMPARE(win_->RecentFiles().front(), Path("f5.dat"));
    win_ = std::make_unique<FrmMain>(*ws_);
    QCOMPARE(win_->RecentFiles().size(), 8);

    // A file that has gone: the error is shown and the entry leaves the list.
    std::filesystem::remove(Config() / "f7.dat");
    const std::size_t before = prompts_.asked.size();
    QVERIFY(!win_->OpenPath(Path("f7.dat")));
    QCOMPARE(prompts_.asked.size(), before + 1);
    QVERIFY(editor_test::LastText(prompts_).startsWith("file error."));
    QVERIFY(!win_->RecentFiles().contains(Path("f7.dat")));
    QCOMPARE(Q(ws_->DataFileName), Path("f5.dat"));

    // Saving under a new name puts that name on top as well.
    ws_->DataFileName = Path("saved.dat").toStdString();
    QVERIFY(SaveDataFile(*ws_).ok());
    win_->SetFileChooser(
        [this](FrmMain::FileDialogMode, const QString&, const QString&) { return Path("as.dat"); });
    win_->Action("mnuFileSaveAs")->trigger();
    QCOMPARE(win_->RecentFiles().front(), Path("as.dat"));
  }

  void aDroppedDataFileOpensAfterTheUnsavedChangesQuestion() {
    MakeFile(Path("drop.dat"), "DROP");
    const auto drag = [this](const QString& file, QEvent::Type type) {
      auto* mime = new QMimeData;
      mime->setUrls({QUrl::fromLocalFile(file)});
      bool accepted = false;
      if (type == QEvent::DragEnter) {
        QDragEnterEvent event(QPoint(10, 10), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(win_.get(), &event);
        accepted = event.isAccepted();
      } else {
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(win_.get(), &enter);  // a drop goes where the drag was let in
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(win_.get(), &event);
        accepted = event.isAccepted();
      }
      delete mime;
      return accepted;
    };
    QVERIFY(drag(Path("drop.dat"), QEvent::DragEnter));
    QVERIFY(!drag(Path("list.csv"), QEvent::DragEnter));

    // Unsaved changes: Cancel keeps them, No opens the dropped file.
    SetChannels({UsedChannel(3, "040300000", "MINE")});
    drag(Path("drop.dat"), QEvent::Drop);
    QCOMPARE(prompts_.asked.size(), std::size_t(1));
    QCOMPARE(prompts_.asked[0].buttons, PromptButtons::YesNoCancel);
    QCOMPARE(Cell(3, 3), QString("MINE"));
    prompts_.answers = {PromptAnswer::No};
    drag(Path("drop.dat"), QEvent::Drop);
    QCOMPARE(prompts_.asked.size(), std::size_t(2));
    QCOMPARE(Q(ws_->DataFileName), Path("drop.dat"));
    QCOMPARE(Cell(5, 3), QString("DROP"));
    QVERIFY(win_->windowTitle().contains("drop.dat"));
  }

  void theWindowProgramOpensAFileNamedAtStartUp() {
    MakeFile(Path("start.dat"), "START");
    // RunWindowProgram runs its own event loop: the splash is clicked away, the main window
    // shows and opens the file, then the test closes it.
    QTimer::singleShot(0, [this] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* splash = qobject_cast<FrmSplash*>(w)) splash->Finish();
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* main = qobject_cast<FrmMain*>(w); main && main != win_.get()) {
          opened_ = Q(main->Ws().DataFileName);
          openedName_ = Q(TrimFixed(main->Ws().Data.Channels.back().Name));
          main->close();
        }
      }
      // Posted, so that it ends the program's loop even if this ran before the loop began.
      QMetaObject::invokeMethod(
          qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    });
    RunWindowProgram(*qApp, Path("start.dat").toStdString());
    QCOMPARE(opened_, Path("start.dat"));
    QCOMPARE(openedName_, QString("START"));
  }

  void channelListExportThenImportShowsTheChangesFirst() {
    ChannelRecord rep = UsedChannel(13, "043910000", "REP");
    rep.OffsetDir = 1;
    rep.TxOffset = tr716::FrequencyField::FromRecord("000760000");
    SetChannels({UsedChannel(1, "044600625", "BASE"), rep, UsedChannel(kChannelVFO, "044500000")});
    csvFiles_ = {Path("list.csv")};
    win_->Action("mnuFileExportCSV")->trigger();
    QVERIFY(QFileInfo::exists(Path("list.csv")));
    // Nothing else shows that the export is done: the status bar says where the file went.
    QCOMPARE(win_->statusBar()->currentMessage(),
             LangQ(ws_->Language, 6622).arg(QDir::toNativeSeparators(Path("list.csv"))));

    // The file comes back with a channel changed, one added and a bad row.
    std::ofstream(Path("hand.csv").toStdString(), std::ios::binary)
        << "Location;Frequency;Name\n0;446.1;BASE\n12;439.1;REP\n20;512;FAR\n30;430;NEW\n";
    const std::string before = Bytes(ws_->Data);
    csvFiles_ = {Path("hand.csv")};
    win_->Action("mnuFileImportCSV")->trigger();  // answered Cancel
    QCOMPARE(Bytes(ws_->Data), before);
    const QString asked = editor_test::LastText(prompts_);
    // The channels by their grid labels, after how many: "0" is a channel, not a count.
    QVERIFY2(asked.contains("Channels added (1): 30"), qPrintable(asked));
    QVERIFY2(asked.contains("Channels changed (1): 0"), qPrintable(asked));
    QVERIFY2(asked.contains("Line 4: Frequency \"512\""), qPrintable(asked));
    QCOMPARE(prompts_.asked.back().buttons, PromptButtons::OkCancel);

    prompts_.answers = {PromptAnswer::Ok};
    csvFiles_ = {Path("hand.csv")};
    win_->Action("mnuFileImportCSV")->trigger();
    QCOMPARE(Cell(1, 1), QString("446.10000"));
    QCOMPARE(Cell(31, 3), QString("NEW"));
    QCOMPARE(Cell(13, 2), QString("431.50000"));  // untouched: REP as it was
    QVERIFY(win_->UndoText().startsWith("Import Channels"));
    win_->UndoChange();
    QCOMPARE(Bytes(ws_->Data), before);
    QCOMPARE(Cell(31, 3), QString());

    // Exported and imported again: nothing to change, and nothing is asked but that.
    prompts_ = ScriptedPrompts{};
    csvFiles_ = {Path("list.csv")};
    win_->Action("mnuFileImportCSV")->trigger();
    QCOMPARE(editor_test::LastText(prompts_), LangQ(ws_->Language, 6609));
    QCOMPARE(prompts_.asked.back().buttons, PromptButtons::Ok);
  }

  // The preview names warnings (rows that are taken) apart from rows left out, in the
  // program's language; a file of another program asks before it touches PA, PB and VFO.
  void channelListImportListsWarningsApartFromRowsLeftOut() {
    SetChannels({UsedChannel(kChannelVFO, "044500000")});
    std::ofstream(Path("other.csv").toStdString(), std::ios::binary)
        << "Location,Name,Frequency,Power\r\n0,LONGNAME,446.1,50W\r\n1,FAR,512,2.0W\r\n"
           "201,PB,446.3,0.5W\r\n,,,\r\n";
    for (const int language : {1, 2}) {
      ws_->Language.SetLanguage(language);
      prompts_ = ScriptedPrompts{};
      prompts_.answers = {PromptAnswer::Yes, PromptAnswer::Cancel};
      csvFiles_ = {Path("other.csv")};
      win_->Action("mnuFileImportCSV")->trigger();
      QCOMPARE(prompts_.asked.size(), std::size_t{2});
      QCOMPARE(prompts_.asked[0].buttons, PromptButtons::YesNo);
      QCOMPARE(Q(prompts_.asked[0].text), LangQ(ws_->Language, 6641));
      const QStringList lines = Q(prompts_.asked[1].text).split('\n');
      const QString line = LangQ(ws_->Language, 6608);
      const qsizetype warnings = lines.indexOf(LangQ(ws_->Language, 6640));
      const qsizetype leftOut = lines.indexOf(LangQ(ws_->Language, 6607));
      QVERIFY2(warnings > 0 && leftOut > warnings, qPrintable(lines.join('\n')));
      QCOMPARE(lines[warnings + 1],
               line + " 2: Name \"LONGNAME\": " + LangQ(ws_->Language, texts::kCsvNameCut));
      QVERIFY(lines[warnings + 2].startsWith(line + " 2: Power: "));
      QCOMPARE(leftOut, warnings + 3);
      QVERIFY(lines[leftOut + 1].startsWith(line + " 3: Frequency \"512\""));
      QCOMPARE(lines.size(), leftOut + 2);  // PB is taken once allowed; the empty row is no news
      QVERIFY(lines.join('\n').contains("PB"));
      if (language == 2) {
        QVERIFY(HasChinese(lines[warnings]) && HasChinese(lines[leftOut]));
        QVERIFY(HasChinese(Q(prompts_.asked[0].text)));
      }
    }
    ws_->Language.SetLanguage(1);
  }

  // In Chinese the reasons of the rows left out are Chinese too; the file's column names and
  // cells stay as the file has them. Rows of another program's list, and one shifted out of
  // the transmit band, which the channel rules refuse.
  void channelListImportGivesItsReasonsInTheProgramsLanguage() {
    std::ofstream(Path("community.csv").toStdString(), std::ios::binary)
        << "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
           "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\n"
           "0,Calling,446.006250,,0.600000,,88.5,88.5,023,NN,023,Tone->Tone,NFM,5.00,,50W,,,,,\n"
           "8,Marine,156.800000,,0.600000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,50W,,,,,\n"
           "210,Extra,445.600000,,0.600000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,50W,,,,,\n"
           "11,Shifted,446.000000,+,50.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,50W,,,,,\n";
    ws_->Language.SetLanguage(2);
    csvFiles_ = {Path("community.csv")};
    win_->Action("mnuFileImportCSV")->trigger();  // answered Cancel
    const QStringList lines = editor_test::LastText(prompts_).split('\n');
    const qsizetype leftOut = lines.indexOf(LangQ(ws_->Language, 6607));
    QVERIFY2(leftOut > 0 && lines.size() == leftOut + 4, qPrintable(lines.join('\n')));
    QCOMPARE(lines[leftOut + 1],
             QString::fromUtf8("行 3: Frequency \"156.800000\": 超出接收频段 ") +
                 Q(ws_->Identity.BandText));
    QCOMPARE(lines[leftOut + 2], QString::fromUtf8("行 4: Location 210: 超出对讲机的信道 0..199"));
    QCOMPARE(lines[leftOut + 3], QString::fromUtf8("行 5: 发射频率 496.00000 MHz 超出发射频段 ") +
                                     Q(ws_->Identity.BandText));
    ws_->Language.SetLanguage(1);
  }

  void undoAndRedoGiveByteIdenticalDataSetsAfterEveryKindOfChange() {
    SetChannels({UsedChannel(1, "040000000", "ONE"), UsedChannel(2, "040100000", "TWO"),
                 UsedChannel(kChannelVFO, "044500000")});
    win_->CommitChange("setup");  // the starting point of this test
    std::vector<std::string> states = {Bytes(ws_->Data)};
    QStringList names;

    // The channel dialog's OK.
    win_->SetChannelEditor([this](int row) {
      for (ChannelRecord& c : ws_->Data.Channels)
        if (c.ChannelNo == row) c.Name = "EDITED";
      return true;
    });
    win_->EditChannel(2);
    states.push_back(Bytes(ws_->Data));
    names << "Channel 1";
    // Cut, paste and delete.
    win_->SetCurrentRow(1);
    win_->Action("MnuCHCut")->trigger();
    states.push_back(Bytes(ws_->Data));
    names << "Cut";
    win_->SetCurrentRow(9);
    win_->Action("MnuCHPaste")->trigger();
    states.push_back(Bytes(ws_->Data));
    names << "Paste";
    win_->SetCurrentRow(2);
    win_->Action("MnuCHDelete")->trigger();
    states.push_back(Bytes(ws_->Data));
    names << "Delete";
    // An editor's OK and a read, as the windows that own them are wired: connected after the
    // main window was built, reached through the menu.
    win_->Action("MnuViewAlert")->setEnabled(true);
    connect(win_->Action("MnuViewAlert"), &QAction::triggered, this,
            [this] { ws_->Data.Alert.AlarmMode = 2; });
    QTimer::singleShot(0, [] {  // the alert editor itself is left with Escape
      if (QWidget* dialog = QApplication::activeModalWidget())
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    ClickMenuItem("mnuEdit", "MnuViewAlert");
    states.push_back(Bytes(ws_->Data));
    names << CaptionAsTitle(win_->Action("MnuViewAlert")->text());
    QCOMPARE(win_->UndoText(), names.back());
    connect(win_->Action("mnuProRead"), &QAction::triggered, this, [this] {
      ws_->Data.Channels = {UsedChannel(50, "047000000", "RADIO")};
      ws_->Data.Option.PowerOnText = "READ";
      win_->ShowListByData();
    });
    win_->Action("TCommRead")->trigger();  // the tool-bar button
    states.push_back(Bytes(ws_->Data));
    names << WithoutAccelerator(win_->Action("mnuProRead")->text());  // the button's command
    QCOMPARE(win_->UndoText(), names.back());

    QCOMPARE(win_->UndoText(), names.back());
    QCOMPARE(win_->findChild<QLabel*>("sbStatus")->text(),
             LangQ(ws_->Language, texts::kStepDone).arg(names.back()));
    QVERIFY(win_->Action("mnuEditUndo")->text().endsWith(names.back()));

    // Back to the start with Ctrl+Z, forward again with Ctrl+Y and Ctrl+Shift+Z.
    win_->show();
    win_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(win_.get()));
    for (int i = int(states.size()) - 2; i >= 0; --i) {
      QTest::keyClick(win_.get(), Qt::Key_Z, Qt::ControlModifier);
      QCOMPARE(Bytes(ws_->Data), states[std::size_t(i)]);
      if (i > 0) QCOMPARE(win_->UndoText(), names[i - 1]);
    }
    QCOMPARE(win_->UndoText(), QString("setup"));
    QCOMPARE(Cell(2, 3), QString("TWO"));
    for (std::size_t i = 1; i < states.size(); ++i) {
      if (i % 2)
        QTest::keyClick(win_.get(), Qt::Key_Y, Qt::ControlModifier);
      else
        QTest::keyClick(win_.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
      QCOMPARE(Bytes(ws_->Data), states[i]);
    }
    QCOMPARE(Cell(50, 3), QString("RADIO"));
    QVERIFY(!win_->Action("mnuEditRedo")->isEnabled());

    // A new data set is a fresh start: nothing before it can be undone.
    prompts_.answers = {PromptAnswer::No, PromptAnswer::Ok};
    win_->Action("mnuFileNew")->trigger();
    QVERIFY(!win_->Action("mnuEditUndo")->isEnabled());
    QCOMPARE(win_->findChild<QLabel*>("sbStatus")->text(), LangQ(ws_->Language, 6621));
  }

  void severalRowsAreCutCopiedPastedAndDeletedTogether() {
    SetChannels({UsedChannel(2, "040100000", "A"), UsedChannel(3, "040200000", "B"),
                 UsedChannel(kChannelVFO, "044500000")});
    win_->show();
    QVERIFY(QTest::qWaitForWindowExposed(win_.get()));
    QTableView* grid = win_->Grid();
    grid->setFocus();

    // Rows "1".."3" with Shift+arrows: row "3" holds nothing.
    win_->SetCurrentRow(2);
    grid->selectionModel()->select(grid->currentIndex(),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(win_->SelectedRows(), std::vector<int>({2, 3, 4}));
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);

    // Pasted from row "10" on: three rows, the empty one empties its target.
    SetChannels({UsedChannel(2, "040100000", "A"), UsedChannel(3, "040200000", "B"),
                 UsedChannel(13, "040900000", "GONE"), UsedChannel(kChannelVFO, "044500000")});
    win_->SetCurrentRow(11);
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Cell(11, 3), QString("A"));
    QCOMPARE(Cell(12, 3), QString("B"));
    QCOMPARE(Cell(13, 1), QString());
    QCOMPARE(win_->SelectedRows(), std::vector<int>({11, 12, 13}));

    // From row "198" the paste would run past "199": refused, nothing changes.
    const std::string before = Bytes(ws_->Data);
    win_->SetCurrentRow(199);
    win_->Action("MnuCHPaste")->trigger();
    QCOMPARE(Bytes(ws_->Data), before);
    QCOMPARE(editor_test::LastText(prompts_), LangQ(ws_->Language, 6615));
    win_->SetCurrentRow(198);  // "197".."199" still fit
    win_->Action("MnuCHPaste")->trigger();
    QCOMPARE(Cell(198, 3), QString("A"));
    QCOMPARE(Cell(199, 3), QString("B"));

    // Cut several, then delete several with the Del key.
    win_->SelectRows(11, 12);
    win_->Action("MnuCHCut")->trigger();
    QCOMPARE(Cell(11, 1), QString());
    QCOMPARE(Cell(12, 1), QString());
    win_->SelectRows(198, 199);
    QTest::keyClick(grid, Qt::Key_Delete);
    QVERIFY(!ChannelExists(ws_->Data.Channels, 198));
    QVERIFY(!ChannelExists(ws_->Data.Channels, 199));
    QVERIFY(ChannelExists(ws_->Data.Channels, 2));
    // Each was one step: undo brings both rows back at once.
    win_->UndoChange();
    QCOMPARE(Cell(198, 3), QString("A"));
    QCOMPARE(Cell(199, 3), QString("B"));

    // A single copy through the old path takes over the clipboard again.
    win_->SetCurrentRow(3);
    grid->selectionModel()->clearSelection();
    win_->SetCHEdit(ChannelEdit::Copy);
    win_->SetCurrentRow(40);
    win_->Action("MnuCHPaste")->trigger();
    QCOMPARE(Cell(40, 3), QString("B"));
    QCOMPARE(Cell(41, 1), QString());
  }

  // A copy taken in a UHF data set, then a VHF one is opened: pasting would put a 400 MHz
  // channel into a 136-174 MHz radio. Nothing is pasted, the dealer is told why, and no undo
  // step is left behind.
  void pasteRefusesChannelsOfAnotherBand() {
    for (const bool several : {false, true}) {
      ws_->Identity.SetBand(48);
      SetChannels({UsedChannel(2, "040100000", "A"), UsedChannel(3, "040200000", "B"),
                   UsedChannel(kChannelVFO, "044500000")});
      if (several) {
        win_->SelectRows(2, 3);
        win_->Action("MnuCHCopy")->trigger();
      } else {
        win_->SetCurrentRow(2);
        win_->Grid()->selectionModel()->clearSelection();
        win_->Action("MnuCHCopy")->trigger();
      }
      ws_->Identity.SetBand(2);
      SetChannels({UsedChannel(2, "014500000", "VHF"), UsedChannel(kChannelVFO, "014600000")});
      win_->ForgetUndo();
      const std::string before = Bytes(ws_->Data);
      const std::size_t asked = prompts_.asked.size();
      win_->SetCurrentRow(10);
      win_->Grid()->selectionModel()->clearSelection();
      win_->Action("MnuCHPaste")->trigger();
      QCOMPARE(Bytes(ws_->Data), before);
      QCOMPARE(prompts_.asked.size(), asked + 1);
      const QString refusal = LangQ(ws_->Language, texts::kPasteOutOfBand);
      QVERIFY2(editor_test::LastText(prompts_).startsWith(refusal.left(refusal.indexOf("%1"))),
               qPrintable(editor_test::LastText(prompts_)));
      QVERIFY(!win_->Action("mnuEditUndo")->isEnabled());
    }
  }

  void editSeveralSetsTheChosenFieldsOfEverySelectedChannel() {
    ChannelRecord a = UsedChannel(2, "040100000", "A");
    a.TxPower = 1;
    a.StepIndex = 3;
    ChannelRecord b = UsedChannel(4, "040200000", "B");
    b.TxPower = 0;
    b.StepIndex = 1;
    SetChannels({a, b, UsedChannel(kChannelVFO, "044500000")});
    win_->SelectRows(2, 5);  // row "2" holds nothing and stays empty

    const auto answer = [](std::function<void(FrmEditSeveral*)> act) {
      QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<FrmEditSeveral*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        act(dialog);
      });
    };
    // Escape is Cancel: nothing changes.
    const std::string before = Bytes(ws_->Data);
    answer([](FrmEditSeveral* d) {
      d->ComboPower->setCurrentIndex(3);
      QTest::keyClick(d, Qt::Key_Escape);
    });
    win_->Action("MnuCHEditSeveral")->trigger();
    QCOMPARE(Bytes(ws_->Data), before);

    // Power Low, bandwidth 12.5 kHz, scan skip on; step and busy lock left unchanged.
    answer([](FrmEditSeveral* d) {
      QCOMPARE(d->ComboStep->currentIndex(), 0);  // every list starts at "(unchanged)"
      d->ComboPower->setCurrentIndex(3);
      d->ComboBandwidth->setCurrentIndex(3);
      d->ComboSkip->setCurrentIndex(2);
      QTest::mouseClick(d->findChild<QPushButton*>("CommandOK"), Qt::LeftButton);
    });
    win_->Action("MnuCHEditSeveral")->trigger();
    for (const ChannelRecord& c : ws_->Data.Channels) {
      if (c.ChannelNo == kChannelVFO) continue;
      QCOMPARE(c.TxPower, std::int16_t(2));
      QCOMPARE(c.Bandwidth, std::int16_t(2));
      QCOMPARE(c.ScanSkip, std::int16_t(1));
    }
    QCOMPARE(ws_->Data.Channels[0].StepIndex, std::int16_t(3));
    QCOMPARE(ws_->Data.Channels[1].StepIndex, std::int16_t(1));
    QVERIFY(!ChannelExists(ws_->Data.Channels, 3));
    QCOMPARE(Cell(2, 5), QString("12.5K"));
    QCOMPARE(ws_->Data.Channels[2].Bandwidth, std::int16_t(0));  // the VFO was not selected
    win_->UndoChange();
    QCOMPARE(Bytes(ws_->Data), before);
  }

 private:
  QString opened_, openedName_;
};

QTEST_MAIN(TestMainWindowExtras)
#include "test_main_window_extras.moc"
