// The main window: menus and tool bar, the channel grid, the tree, the channel clipboard,
// the file commands with their questions, the exit question, localisation and geometry.
#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <deque>
#include <filesystem>
#include <memory>

#include "app/startup.h"
#include "editor_test_support.h"
#include "files/data_file.h"
#include "files/settings_files.h"
#include "image/workspace.h"
#include "model/channel_list.h"
#include "ui/common/apply_language.h"
#include "ui/common/qt_text.h"
#include "ui/main/channel_grid_model.h"
#include "ui/main/main_window.h"

using namespace tr716;

namespace {

using editor_test::HasChinese;
using editor_test::ScriptedPrompts;

// Builds an in-use channel from the blank record for that number, with only the receive frequency
// set. The default record string shows as "400.12500" in the grid, and the cell tests below start
// from it.
ChannelRecord Channel(int number, const char* rx = "040012500") {
  ChannelRecord c = BlankChannel(number);
  c.InUse = 1;
  c.RxFreq = tr716::FrequencyField::FromRecord(rx);
  return c;
}

}  // namespace

// Each slot runs on a fresh workspace and window made by init(). Scripted prompts answer every
// question, and the injected file chooser and channel editor record what the window asked for
// instead of opening dialogs, unless a test switches them back to the real ones.
class TestMainWindow : public QObject {
  Q_OBJECT

 private:
  // Holds the config folder and every file the tests write; it is removed with the test object.
  QTemporaryDir dir_;
  std::unique_ptr<Workspace> ws_;
  // Answers the window's questions from its answers list in turn and records each question asked.
  // An empty list answers Cancel, as the open test relies on.
  ScriptedPrompts prompts_;
  // The window is built on *ws_ and reaches it through Ws(), so cleanup() destroys the window
  // before the workspace.
  std::unique_ptr<FrmMain> win_;
  std::deque<QString> files_;  // what the file dialog answers, in turn
  // The mode of each file dialog asked for, in order, so tests can check that Save As ran before
  // Open.
  QList<FrmMain::FileDialogMode> dialogs_;
  QStringList proposed_;  // where each file dialog was asked to start
  // Rows handed to the channel editor, counted as the grid labels count them: model row 2 arrives
  // as 3.
  QList<int> edited_;

  // The config folder as a std::filesystem path, for removing files and building settings paths.
  std::filesystem::path Config() const { return std::filesystem::path(dir_.path().toStdString()); }
  QString Path(const char* name) const { return dir_.filePath(name); }
  // Text number n in the workspace's current language. Tests compare against this rather than
  // fixed strings so they hold in either language.
  QString Lang(int n) const { return Q(ws_->LangText(n)); }
  // Rows here are 1-based and equal the channel number: row 1 shows label "0" and row 203 the VFO,
  // while the model's own indices start at 0.
  QString Cell(int row, int column) const { return win_->GridModel()->CellText(row, column); }

  // Can be called again within a test to stand for the next run of the program. The new window
  // reads the same workspace and config folder, which is how the folder and geometry tests see
  // what the last window kept.
  void MakeWindow() {
    win_ = std::make_unique<FrmMain>(*ws_);
    win_->SetFileChooser(
        [this](FrmMain::FileDialogMode mode, const QString& proposed, const QString& filter) {
          dialogs_ << mode;
          proposed_ << proposed;
          // QCOMPARE returns from the function it sits in when it fails, but this chooser must
          // return a QString, so the check runs in its own void lambda. A mismatch is still
          // recorded as a failure.
          [&] { QCOMPARE(filter, QStringLiteral("Data File (*.dat)")); }();
          // With the queue empty the chooser answers an empty string, which the window treats as a
          // cancelled dialog; Save As then returns false.
          if (files_.empty()) return QString();
          const QString f = files_.front();
          files_.pop_front();
          return f;
        });
    // Records the row and reports the edit as accepted without showing any dialog.
    win_->SetChannelEditor([this](int row) {
      edited_ << row;
      return true;
    });
  }

  // Writing Data directly bypasses the window, so ShowListByData must follow or the grid keeps
  // showing the old list.
  void SetChannels(std::vector<ChannelRecord> channels) {
    ws_->Data.Channels = std::move(channels);
    win_->ShowListByData();
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    // Set before any workspace or window exists, so code that takes the config folder from the
    // environment writes into the temporary folder.
    qputenv("TR716_CONFIG_DIR", dir_.path().toUtf8());
  }

  void init() {
    // std::filesystem::remove returns false for a missing file instead of throwing, so the first
    // test runs the same as later ones. Removing the geometry store and both ini files gives every
    // test the first-start defaults.
    std::filesystem::remove(Config() / "tr716.conf");
    std::filesystem::remove(Config() / kSettingIniName);
    std::filesystem::remove(Config() / kMySetupIniName);  // holds the language last chosen
    ws_ = std::make_unique<Workspace>();
    ws_->Paths.DataDir = TR716_DATA_DIR;
    ws_->Paths.ConfigDir = Config();
    // The paths are set before StartUp so it works against the test's data and config folders.
    StartUp(*ws_);
    // A fresh script per test, so answers left over from an earlier test cannot leak into this
    // one.
    prompts_ = ScriptedPrompts{};
    ws_->Prompts = &prompts_;
    files_.clear();
    dialogs_.clear();
    proposed_.clear();
    edited_.clear();
    // The window is made last, so it sees the finished workspace and the fresh recording lists.
    MakeWindow();
  }

  void cleanup() {
    // Questions the window may ask while closing or being destroyed go to the workspace's silent
    // prompts, so they neither use up nor add to the script.
    if (win_) win_->Ws().Prompts = &win_->Ws().Silent;
    win_.reset();
    ws_.reset();
    ApplyQtTranslations(LanguageState{});  // the next test starts with Qt's English texts
  }

  // Looks every menu item up by object name and checks that it shows its text from the language
  // table. Also checks the order of the top-level menus, the shortcuts, what starts enabled,
  // visible or checked, and the tool bar's buttons with their commands, tips and icons.
  void menusAndToolBarCarryTheirNamesAndTexts() {
    struct Item {
      const char* name;
      int textId;
    };
    const Item items[] = {
        {"mnuFile", 1000},          {"mnuFileNew", 1001},     {"mnuFileOpen", 1002},
        {"mnuFileSave", 1003},      {"mnuFileSaveAs", 1004},  {"mnuFilePrint", 1005},
        {"mnuFileExit", 1006},      {"MnuModel", 1060},       {"MnuModelInfo", 1061},
        {"MnuCHEdit", 1070},        {"MnuCHCut", 1071},       {"MnuCHCopy", 1072},
        {"MnuCHPaste", 1073},       {"MnuCHDelete", 1074},    {"mnuEdit", 1010},
        {"mnuEditCH", 1011},        {"MnuViewSetMode", 1021}, {"MnuViewRadio", 1022},
        {"MnuViewDTMF", 1023},      {"MnuView2Tone", 1024},   {"MnuView5Tone", 1025},
        {"MnuViewScan", 2401},      {"MnuViewAlert", 2601},   {"MnuCommBook", 1804},
        {"MnuEMg", 1028},           {"mnuTestData", 8001},    {"MnuSet", 1030},
        {"MnuSetCom", 1031},        {"MnuSetLanguage", 1032}, {"MnuSetInit", 1033},
        {"mnuPro", 1040},           {"mnuProRead", 1041},     {"MnuProWrite", 1042},
        {"MnuProPassWord", 1043},   {"MnuView", 1020},        {"MnuViewToolBar", 1026},
        {"MnuViewStatusBar", 1027}, {"MnuHelp", 1050},        {"MnuHelpContent", 1051},
        {"MnuHelpAbout", 1052},
    };
    for (const Item& item : items) {
      QAction* action = win_->Action(item.name);
      QVERIFY2(action, item.name);
      QCOMPARE(action->objectName(), QString(item.name));
      // An empty text would match an action that also has none, so the text number must first
      // exist in the table.
      QVERIFY2(!Lang(item.textId).isEmpty(), item.name);
      QCOMPARE(action->text(), Lang(item.textId));
    }
    QCOMPARE(win_->Menu("MnuCHEdit")->title(), Lang(1070));
    // Top-level menus in their order.
    QStringList order;
    // Each top-level menu sits on the menu bar as its menu action, which carries the menu's object
    // name.
    for (QAction* a : win_->menuBar()->actions()) order << a->objectName();
    QCOMPARE(order, QStringList({"mnuFile", "MnuModel", "MnuCHEdit", "mnuEdit", "MnuSet", "mnuPro",
                                 "MnuView", "MnuHelp"}));

    QCOMPARE(win_->Action("mnuFileNew")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    QCOMPARE(win_->Action("mnuFileOpen")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    QCOMPARE(win_->Action("mnuFileSave")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    QCOMPARE(win_->Action("MnuCHCut")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_X));
    QCOMPARE(win_->Action("MnuCHCopy")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
    QCOMPARE(win_->Action("MnuCHPaste")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_V));
    QCOMPARE(win_->Action("MnuCHDelete")->shortcut(), QKeySequence(Qt::Key_Delete));

    // Language is reachable; the items without a viewer on this platform are not.
    QVERIFY(win_->Action("MnuSetLanguage")->isEnabled());
    QVERIFY(!win_->Action("MnuViewRadio")->isEnabled());
    QVERIFY(!win_->Action("MnuHelpContent")->isEnabled());
    // All feature flags 0 and no factory marker: the four optional items are hidden.
    for (const char* name : {"MnuViewDTMF", "MnuView2Tone", "MnuView5Tone", "mnuTestData"})
      QVERIFY2(!win_->Action(name)->isVisible(), name);
    QVERIFY(win_->Action("MnuViewToolBar")->isChecked());
    QVERIFY(win_->Action("MnuViewStatusBar")->isChecked());

    struct Button {
      const char* key;
      int toolTipId;
      const char* item;  // the menu item it stands for
    };
    const Button buttons[] = {
        {"TNewFile", 1001, "mnuFileNew"},   {"TOpenFile", 1002, "mnuFileOpen"},
        {"TSaveFile", 1003, "mnuFileSave"}, {"TCommRead", 1041, "mnuProRead"},
        {"TCommPort", 1031, "MnuSetCom"},   {"TCommWrite", 1042, "MnuProWrite"},
        {"CHCut", 1071, "MnuCHCut"},        {"CHCopy", 1072, "MnuCHCopy"},
        {"CHPaste", 1073, "MnuCHPaste"},    {"CHDelete", 1074, "MnuCHDelete"},
        {"TAbout", 1052, "MnuHelpAbout"}};
    QStringList keys;
    // Separators are skipped, so the list holds only the eleven buttons, compared in order with
    // the table above.
    for (QAction* a : win_->ToolBar()->actions())
      if (!a->isSeparator()) keys << a->objectName();
    QStringList expected;
    for (const Button& b : buttons) {
      expected << b.key;
      // ButtonCommand gives the menu action a tool-bar button runs; each button must map to the
      // item in its row.
      QCOMPARE(ButtonCommand(win_->Action(b.key)), win_->Action(b.item));
      // The tip names the command and its shortcut.
      const QString shortcut = win_->Action(b.item)->shortcut().toString(QKeySequence::NativeText);
      // For example, CHCopy's tip is the text of 1072 with its '&' removed, then the copy shortcut
      // in the platform's native spelling in brackets.
      QCOMPARE(win_->Action(b.key)->toolTip(),
               WithoutAccelerator(Lang(b.toolTipId)) + " (" + shortcut + ")");
      QVERIFY(!win_->Action(b.key)->icon().isNull());
    }
    QCOMPARE(keys, expected);
  }

  // Every tool-bar button's command has a shortcut of its own, the standard one where there is
  // one; the button itself holds none, so that no key stands for two actions. A key runs its
  // command, and only that one.
  void toolBarCommandsHaveShortcutsOfTheirOwn() {
    const struct {
      const char* item;
      QKeySequence keys;
    } expected[] = {
        {"mnuFileNew", QKeySequence::New},
        {"mnuFileOpen", QKeySequence::Open},
        {"mnuFileSave", QKeySequence::Save},
        {"mnuFileSaveAs", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {"mnuFilePrint", QKeySequence::Print},
        {"mnuFileExit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {"mnuProRead", QKeySequence(Qt::CTRL | Qt::Key_R)},
        {"MnuProWrite", QKeySequence(Qt::CTRL | Qt::Key_W)},
        {"MnuSetCom", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)},
        {"MnuCHCut", QKeySequence::Cut},
        {"MnuCHCopy", QKeySequence::Copy},
        {"MnuCHPaste", QKeySequence::Paste},
        {"MnuCHDelete", QKeySequence::Delete},
        {"MnuHelpAbout", QKeySequence(Qt::Key_F1)},
    };
    for (const auto& e : expected) QCOMPARE(win_->Action(e.item)->shortcut(), e.keys);

    QMap<QString, QString> owner;  // every key of every action in the window, once
    // findChildren covers actions in the menus, the tool bar and anywhere else in the window, so a
    // clash with an item outside the menus is caught too.
    for (QAction* action : win_->findChildren<QAction*>()) {
      for (const QKeySequence& keys : action->shortcuts()) {
        // PortableText gives one spelling per key sequence, so equal keys always meet in the same
        // map entry.
        const QString text = keys.toString(QKeySequence::PortableText);
        QVERIFY2(!owner.contains(text),
                 qPrintable(text + ": " + owner.value(text) + " and " + action->objectName()));
        owner.insert(text, action->objectName());
      }
    }
    for (QAction* button : win_->ToolBar()->actions()) {
      if (button->isSeparator()) continue;
      QVERIFY2(button->shortcut().isEmpty(), qPrintable(button->objectName()));
      const QAction* item = ButtonCommand(button);
      // Each button's own shortcut must be empty, while its command's is not, so the key reaches
      // the command once.
      QVERIFY2(item && !item->shortcut().isEmpty(), qPrintable(button->objectName()));
    }

    // The keys reach their commands from the grid, which has the focus at work. (The radio
    // commands are not installed in this window: their items run nothing here.)
    win_->show();
    QVERIFY(QTest::qWaitForWindowActive(win_.get()));
    // The grid takes the focus first, so the shortcuts must work from the place a user types in.
    win_->findChild<QTableView*>()->setFocus();
    const char* const radioCommands[] = {"mnuProRead", "MnuProWrite", "MnuSetCom"};
    // Each pass presses one command's key and checks that only that action fired. The spies are
    // made anew per pass, so counts start from zero.
    for (const char* pressed : radioCommands) {
      std::vector<std::unique_ptr<QSignalSpy>> spies;
      for (const char* name : radioCommands)
        spies.push_back(std::make_unique<QSignalSpy>(win_->Action(name), &QAction::triggered));
      // The keys are sent to the focused widget, the grid, not to the window, so the shortcut must
      // reach its action from there.
      QTest::keySequence(QApplication::focusWidget(), win_->Action(pressed)->shortcut());
      for (std::size_t i = 0; i < std::size(radioCommands); ++i)
        QCOMPARE(spies[i]->count(), radioCommands[i] == pressed ? 1 : 0);
    }
  }

  void newDataSetGridShowsOnlyTheVfo() {
    QAbstractItemModelTester tester(win_->GridModel(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    ChannelGridModel* model = win_->GridModel();
    // There are always 203 rows whatever the list holds, one per channel number, empty ones
    // included. A new data set holds only the VFO record.
    QCOMPARE(model->rowCount(), 203);
    QCOMPARE(model->columnCount(), 12);
    QCOMPARE(ws_->Data.Channels.size(), std::size_t(1));
    QCOMPARE(ws_->Data.Channels[0].ChannelNo, std::int16_t(kChannelVFO));
    QCOMPARE(Cell(1, 0), QString("0"));
    QCOMPARE(Cell(200, 0), QString("199"));
    QCOMPARE(Cell(201, 0), QString("PA"));
    QCOMPARE(Cell(202, 0), QString("PB"));
    QCOMPARE(Cell(203, 0), QString("VFO"));
    // Rows 1 to 202 have no record, so every column but the label must be empty.
    for (int row = 1; row <= 202; ++row)
      for (int c = 1; c <= 11; ++c)
        if (!Cell(row, c).isEmpty()) QFAIL(qPrintable(QString("row %1 col %2").arg(row).arg(c)));
    QCOMPARE(Cell(203, 1), QString("445.00000"));
    QCOMPARE(Cell(203, 2), QString("445.00000"));
    // Column 11 has no header text and stays empty even on a channel's row.
    QCOMPARE(Cell(203, 11), QString());

    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), Lang(3006));
    QCOMPARE(model->headerData(8, Qt::Horizontal).toString(), Lang(1107) + "\n" + Lang(1112));
    QCOMPARE(model->headerData(9, Qt::Horizontal).toString(), Lang(1107) + "\n" + Lang(1113));
    QCOMPARE(model->headerData(11, Qt::Horizontal).toString(), QString());
    QCOMPARE(model->headerData(1, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(),
             QColor(0, 0, 155));
    // index(4, 0) is model row 4, that is grid row 5, in the label column.
    QCOMPARE(model->index(4, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255));
    QCOMPARE(model->index(1, 5).data(Qt::BackgroundRole).value<QColor>(),
             QColor(250, 250, 240));                                  // row 2
    QVERIFY(!model->index(2, 5).data(Qt::BackgroundRole).isValid());  // row 3
    // Cells are never edited in place; changes go through the channel editor instead.
    QVERIFY(!(model->flags(model->index(3, 3)) & Qt::ItemIsEditable));
    // Column 6 is hidden in the view, but its model texts are still checked in the next test.
    QVERIFY(win_->Grid()->isColumnHidden(6));
    // The title joins the band text from the workspace identity with a file label; a new data
    // set's file part is "new.dat".
    QCOMPARE(win_->windowTitle(),
             "KESTRAVO_N[KESTRAVO:Rx(400 - 489.9950 MHz) Tx(400 - 489.9950 MHz)][" + Lang(2012) +
                 ":new.dat]");
  }

  void cellTextsFollowTheFieldRules() {
    QAbstractItemModelTester tester(win_->GridModel(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    std::vector<ChannelRecord> list;
    // Every channel starts from the same base, receiving 400.12500 with a 5.00000 offset, so only
    // what each lambda sets differs between rows.
    auto add = [&](int number, auto&& set) {
      ChannelRecord c = Channel(number);
      c.TxOffset = tr716::FrequencyField::FromRecord("000500000");
      set(c);
      list.push_back(c);
    };
    // Offset direction 0 leaves transmit equal to receive, 1 subtracts the offset and 2 adds it.
    // That gives 400.125 − 5 = 395.125 in row 2 and 400.125 + 5 = 405.125 in row 3.
    add(1, [](ChannelRecord& c) { c.OffsetDir = 0; });
    add(2, [](ChannelRecord& c) { c.OffsetDir = 1; });
    add(3, [](ChannelRecord& c) { c.OffsetDir = 2; });
    // DCS index 19 is "023N" in DcsCodes() and shows with a D prefix. TxDcsInvert turns the
    // transmit code's N into I, giving "D023I".
    add(4, [](ChannelRecord& c) {
      c.RxToneMode = 2;
      c.RxDcs = 19;
      c.TxToneMode = 2;
      c.TxDcs = 19;
      c.TxDcsInvert = 1;
    });
    add(5, [](ChannelRecord& c) {
      c.RxToneMode = 1;
      c.RxCtcss = 13;
      c.TxToneMode = 1;
      c.TxCtcss = 60;
    });
    add(6, [](ChannelRecord& c) {
      c.SignalType = 1;
      c.DtmfCode = 0;
      c.TxDcs = 600;
      c.TxToneMode = 2;
    });
    add(7, [](ChannelRecord& c) {
      c.SignalType = 3;
      c.FiveToneEntry = 12;
      c.Bandwidth = 1;
      c.TxPower = 1;
    });
    add(8, [](ChannelRecord& c) {
      c.SignalType = 2;
      c.TwoToneEntry = 0;
      c.Bandwidth = 2;
      c.TxPower = 2;
    });
    add(9, [](ChannelRecord& c) {
      c.SignalType = 7;
      c.Bandwidth = 3;
      c.TxPower = 3;
      c.Spare1 = 1;
      // The name holds a NUL after "AB", and the cell shows only the text before it.
      c.Name = std::string("AB\0    ", 7);
    });
    add(10, [](ChannelRecord& c) {
      c.OffsetDir = 1;
      // An all-F receive field leaves both frequency cells empty even though an offset direction
      // is set.
      c.RxFreq = tr716::FrequencyField::FromRecord("FFFFFFFFF");
    });
    // The PA channel shows at grid row 201; the trailing spaces of its name are dropped in the
    // cell.
    add(kChannelPA, [](ChannelRecord& c) {
      c.StepIndex = 0;
      c.Spare1 = 5;
      c.Name = "PA-1   ";
    });
    SetChannels(list);

    struct Case {
      int row, column;
      QString text;
    } cases[] = {
        {1, 1, "400.12500"},
        {1, 2, "400.12500"},
        {2, 2, "395.12500"},
        {3, 2, "405.12500"},
        {4, 8, "D023N"},
        {4, 9, "D023I"},
        {5, 8, "100.0"},
        {5, 9, "62.5"},
        {6, 10, "DTMF M1"},
        {6, 9, "D000N"},
        {7, 10, "5tone 12"},
        {8, 10, "2tone 0"},
        {9, 10, Lang(1206)},
        {1, 8, Lang(1206)},
        {1, 5, "25K"},
        {7, 5, "20K"},
        {8, 5, "12.5K"},
        {9, 5, "12.5K"},
        {1, 7, Lang(1204)},
        {7, 7, Lang(1221)},
        {8, 7, Lang(1205)},
        {9, 7, Lang(1204)},
        {9, 6, Lang(1202) + "1"},
        {1, 6, Lang(1202) + "0"},
        {201, 6, Lang(1202) + "0"},
        {9, 3, "AB"},
        {201, 3, "PA-1"},
        {10, 1, ""},
        {10, 2, ""},
        {201, 4, "5K"},
        {11, 1, ""},
    };
    // The failure message names the row, the column and the text the cell actually shows.
    for (const Case& c : cases)
      QVERIFY2(
          Cell(c.row, c.column) == c.text,
          qPrintable(
              QString("row %1 col %2: %3").arg(c.row).arg(c.column).arg(Cell(c.row, c.column))));
    // The same step index reads differently on a 2.5 kHz band.
    ws_->Identity.SetBand(3);
    // A band change needs a redraw just as a data change does.
    win_->ShowListByData();
    QCOMPARE(Cell(201, 4), QString("2.5K"));
    QVERIFY(win_->windowTitle().contains(Q(ws_->Identity.BandText)));
    // These check the tables behind the cell texts directly: nine steps on band 49, index 511 as
    // the last DCS entry, and 51 CTCSS tones.
    QCOMPARE(StepList(3).front(), std::string("2.5K"));
    QCOMPARE(StepList(49).front(), std::string("5K"));
    QCOMPARE(StepList(49).size(), std::size_t(9));
    QCOMPARE(DcsCodes()[19], std::string("023N"));
    QCOMPARE(DcsCodes()[511], std::string("777N"));
    QCOMPARE(CtcssTones().size(), std::size_t(51));
  }

  void treeFollowsFlagsAndFactoryMode() {
    // Lists the root key first, then each child's key in display order, read from the UserRole
    // data each node carries.
    auto keys = [this] {
      QStringList list;
      QTreeWidgetItem* root = win_->Tree()->topLevelItem(0);
      list << root->data(0, Qt::UserRole).toString();
      for (int i = 0; i < root->childCount(); ++i)
        list << root->child(i)->data(0, Qt::UserRole).toString();
      return list;
    };
    QCOMPARE(keys(), QStringList({"N0", "N1", "N4", "N10", "N11", "N8", "N9"}));
    QCOMPARE(win_->Tree()->topLevelItem(0)->text(0), QString("KESTRAVO"));
    QVERIFY(win_->Tree()->topLevelItem(0)->isExpanded());
    QCOMPARE(win_->TreeNode("N4")->text(0), Lang(5021));
    QCOMPARE(win_->TreeNode("N1")->text(0), QString("CH"));

    // With three flags on and factory mode set, four nodes appear. LoadShowTree rebuilds the tree
    // and ShowFeatureMenus the menus, so both must run.
    ws_->Flags = FeatureFlags{1, 1, 1, 0};
    ws_->FactoryMode = true;
    win_->LoadShowTree();
    win_->ShowFeatureMenus();
    QCOMPARE(keys(),
             QStringList({"N0", "N1", "N4", "N5", "N6", "N7", "N10", "N11", "N8", "N9", "N14"}));
    for (const char* name : {"MnuViewDTMF", "MnuView2Tone", "MnuView5Tone", "mnuTestData"})
      QVERIFY2(win_->Action(name)->isVisible(), name);

    // A node does what its menu item does, once that item is available. Only the routing is
    // checked here: the scan dialog itself stays shut.
    QObject::disconnect(win_->Action("MnuViewScan"), &QAction::triggered, win_.get(), nullptr);
    win_->Action("MnuViewScan")->setEnabled(false);
    int scans = 0;
    connect(win_->Action("MnuViewScan"), &QAction::triggered, this, [&] { ++scans; });
    // A node triggers its menu action, and QAction::trigger does nothing on a disabled action, so
    // the count stays at zero.
    win_->TreeNodeClick("N10");
    QCOMPARE(scans, 0);  // still disabled
    win_->Action("MnuViewScan")->setEnabled(true);
    QVERIFY(win_->Action("MnuViewScan")->isEnabled());
    win_->TreeNodeClick("N10");
    QCOMPARE(scans, 1);
    // The mouse and Enter reach a node the same way; moving through the tree opens nothing.
    win_->show();
    QVERIFY(QTest::qWaitForWindowActive(win_.get()));
    QTreeWidget* tree = win_->Tree();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      tree->visualItemRect(win_->TreeNode("N10")).center());
    QCOMPARE(scans, 2);
    tree->setFocus();
    tree->setCurrentItem(win_->TreeNode("N8"));
    // The display order is N10, N11, N8, so two steps up from N8 pass N11 and land on N10. Moving
    // only changes the current item.
    QTest::keyClick(tree, Qt::Key_Up);
    QTest::keyClick(tree, Qt::Key_Up);
    QCOMPARE(scans, 2);
    // Return on the current node N10 runs it, just as a click does.
    QTest::keyClick(tree, Qt::Key_Return);
    QCOMPARE(scans, 3);
    QTest::keyClick(tree, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(scans, 4);
    int viewer = 0;
    // Replaces what N9 does with a counter, so its real handler never opens.
    win_->SetTreeNodeHandler("N9", [&] { ++viewer; });
    win_->TreeNodeClick("N9");
    QCOMPARE(viewer, 1);
  }

  // Without any radio read on this computer, the signalling editors a data set holds data
  // for are offered all the same; a new data set offers none.
  void signallingEditorsFollowTheDataSet_data() {
    QTest::addColumn<int>("kind");  // what the data set holds
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("DTMF memory") << 0 << QStringList({"N5"});
    QTest::newRow("channel sends 2-tone") << 1 << QStringList({"N6"});
    QTest::newRow("5-tone entry") << 2 << QStringList({"N7"});
    QTest::newRow("channel 5-tone PTT-ID") << 3 << QStringList({"N7"});
  }

  void signallingEditorsFollowTheDataSet() {
    QFETCH(int, kind);
    QFETCH(QStringList, shown);
    const QStringList all = {"N5", "N6", "N7"};
    const char* menus[] = {"MnuViewDTMF", "MnuView2Tone", "MnuView5Tone"};
    // Collects the nodes shown and adds "menu differs" wherever a node's presence and its menu
    // item's visibility disagree, so such a mismatch also fails the comparison.
    const auto offered = [&] {
      QStringList list;
      for (int i = 0; i < 3; ++i) {
        const bool node = win_->TreeNode(all[i]) != nullptr;
        if (node != win_->Action(menus[i])->isVisible()) list << QStringLiteral("menu differs");
        if (node) list << all[i];
      }
      return list;
    };
    // With all flags at zero, what is offered below can come only from the data set.
    QCOMPARE(ws_->Flags, FeatureFlags{});
    QCOMPARE(offered(), QStringList());
    ChannelRecord c = Channel(1);
    // Each kind puts one signalling type's data in the set: a DTMF memory slot, a channel that
    // signals 2-tone, a 5-tone call-list entry, or a channel with 5-tone PTT-ID.
    if (kind == 0) ws_->Data.Dtmf.CodeMemory[3] = {"123", 3};
    if (kind == 1) c.SignalType = 2;
    if (kind == 2) ws_->Data.FiveTone.CallList[7].Empty = 0;
    if (kind == 3) c.FiveTonePttId = 1;
    SetChannels({c});
    QCOMPARE(offered(), shown);
    QCOMPARE(ws_->Flags, FeatureFlags{});  // what a radio showed stays its own
    // No declines saving and Ok accepts the clearing warning; the new data set then offers none of
    // the three.
    prompts_.answers = {PromptAnswer::No, PromptAnswer::Ok};
    win_->Action("mnuFileNew")->trigger();
    QCOMPARE(offered(), QStringList());
  }

  void channelClipboard() {
    QAbstractItemModelTester tester(win_->GridModel(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Channel 4 shows at grid row 4 with label "3". The extra fields let the paste test check that
    // every field moves, not just the frequency.
    ChannelRecord three = Channel(4, "040300000");
    three.Name = "THREE  ";
    three.PttId = 7;
    three.ChannelCode = "12345";
    SetChannels({Channel(8, "040700000"), three, Channel(kChannelVFO)});
    // Counts redraws: only changes to rows should emit dataChanged.
    QSignalSpy changed(win_->GridModel(), &QAbstractItemModel::dataChanged);

    // Paste before any cut or copy does nothing.
    win_->SetCurrentRow(8);
    // Calls SetCHEdit directly with its default index, not through the menu.
    win_->SetCHEdit(ChannelEdit::Paste);
    QCOMPARE(ws_->Data.Channels.size(), std::size_t(3));
    QCOMPARE(changed.count(), 0);

    // Copy on an empty row, then paste on channel "7": the channel goes.
    win_->SetCurrentRow(2);
    // Copying an empty row keeps "no channel" on the clipboard, and pasting it removes the
    // target's record.
    win_->Action("MnuCHCopy")->trigger();
    QCOMPARE(changed.count(), 0);  // a copy redraws nothing
    win_->SetCurrentRow(8);
    win_->Action("MnuCHPaste")->trigger();
    QVERIFY(!ChannelExists(ws_->Data.Channels, 8));
    QCOMPARE(Cell(8, 1), QString());
    QCOMPARE(changed.count(), 1);
    // dataChanged reports model row 7 for grid row 8, the shift from 1-based rows to model
    // indices.
    QCOMPARE(changed.last().at(0).toModelIndex().row(), 7);

    // Cut on "3", paste on "10": every field moves, the old row empties.
    win_->SetCurrentRow(4);
    win_->Action("CHCut")->trigger();  // the tool-bar button
    QCOMPARE(Cell(4, 1), QString());
    win_->SetCurrentRow(11);
    // Before the paste there were three records. Channel 8 was removed by pasting the empty row,
    // and channel 4 moves to 11 here; with the VFO, two remain.
    win_->SetCHEdit(ChannelEdit::Paste, 0);
    QCOMPARE(Cell(11, 1), QString("403.00000"));
    QCOMPARE(Cell(11, 3), QString("THREE"));
    QCOMPARE(ws_->Data.Channels.size(), std::size_t(2));
    const ChannelRecord& moved = ws_->Data.Channels.back();  // appended at the end
    // The moved record takes the number of the row it was pasted on.
    QCOMPARE(moved.ChannelNo, std::int16_t(11));
    QCOMPARE(moved.PttId, std::int16_t(7));
    QCOMPARE(moved.ChannelCode, std::string("12345"));

    // Another grid index never changes the list.
    win_->SetCurrentRow(kChannelVFO);
    win_->SetCHEdit(ChannelEdit::Delete, 1);
    QVERIFY(ChannelExists(ws_->Data.Channels, kChannelVFO));

    // Delete takes even the VFO, without a question; the Del key reaches it from the grid.
    win_->show();
    // The window is activated before waiting, since the key clicks below need an active window to
    // reach the grid.
    win_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(win_.get()));
    win_->Grid()->setFocus();
    QTest::keyClick(win_->Grid(), Qt::Key_Delete);
    QVERIFY(!ChannelExists(ws_->Data.Channels, kChannelVFO));
    QCOMPARE(Cell(kChannelVFO, 1), QString());
    // Delete asks nothing, not even for the VFO.
    QVERIFY(prompts_.asked.empty());

    // Ctrl+C / Ctrl+V from the grid, and a new data set forgets the clipboard. The system
    // clipboard is never touched, whichever copy key is pressed.
    QGuiApplication::clipboard()->setText("other program");
    win_->SetCurrentRow(11);
    // Ctrl+Insert is a second copy key; neither it nor Ctrl+C may touch the system clipboard.
    QTest::keyClick(win_->Grid(), Qt::Key_Insert, Qt::ControlModifier);
    QTest::keyClick(win_->Grid(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("other program"));
    win_->SetCurrentRow(1);
    // Row 11 holds the moved "THREE", so seeing it in row 1 shows that the copy went to the
    // window's own clipboard.
    QTest::keyClick(win_->Grid(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Cell(1, 3), QString("THREE"));
    prompts_.answers = {PromptAnswer::No, PromptAnswer::Ok};
    win_->FileNew();
    win_->SetCurrentRow(2);
    win_->SetCHEdit(ChannelEdit::Paste);
    // After FileNew the window's clipboard is empty, so this paste does nothing, like the first
    // one in this test.
    QVERIFY(!ChannelExists(ws_->Data.Channels, 2));
  }

  void gridOpensTheChannelDialogOnDataCellsOnly() {
    win_->show();
    QVERIFY(QTest::qWaitForWindowExposed(win_.get()));
    QTableView* grid = win_->Grid();
    auto doubleClick = [grid](int row, int column) {
      // The view reacts to a double click only on the cell that took the first press.
      const QPoint at = grid->visualRect(grid->model()->index(row, column)).center();
      QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
      QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    };
    QSignalSpy changed(win_->GridModel(), &QAbstractItemModel::dataChanged);
    // Model row 2, column 3 is grid row 3: the editor receives 3 and the model redraws row 2.
    doubleClick(2, 3);
    // The label column opens nothing, so edited_ gains no entry here.
    doubleClick(4, 0);  // the label column
    QCOMPARE(edited_, QList<int>({3}));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.last().at(0).toModelIndex().row(), 2);

    // On model row 5, column 2, Return, keypad Enter and the menu item each open row 6. The menu
    // item and Return on column 0 add nothing, which gives {3, 6, 6, 6}.
    grid->setCurrentIndex(grid->model()->index(5, 2));
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Return);
    QTest::keyClick(grid, Qt::Key_Enter, Qt::KeypadModifier);  // the number pad's Enter too
    win_->Action("mnuEditCH")->trigger();
    grid->setCurrentIndex(grid->model()->index(5, 0));
    win_->Action("mnuEditCH")->trigger();
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(edited_, QList<int>({3, 6, 6, 6}));
  }

  void channelDialogTitleNamesTheChannel() {
    // An empty editor function makes the window open its real channel dialog.
    win_->SetChannelEditor({});  // the real dialog
    win_->show();
    QVERIFY(QTest::qWaitForWindowExposed(win_.get()));
    const struct {
      int row;
      const char* label;
    } cases[] = {{13, "12"}, {1, "0"}, {200, "199"}, {201, "PA"}, {202, "PB"}, {203, "VFO"}};
    for (const auto& c : cases) {
      QString title;
      // The zero-delay timer fires inside the modal dialog's event loop, which EditChannel enters.
      // It reads the title and rejects the dialog, so EditChannel returns and the loop goes on.
      QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        title = dialog->windowTitle();
        dialog->reject();
      });
      win_->EditChannel(c.row);
      // For example, row 13 shows label "12": the title is text 1300, a spaced em dash, then that
      // label.
      QCOMPARE(title, Lang(1300) + QString::fromUtf8(" \u2014 ") + c.label);
    }
  }

  void fileDialogsStartInTheFileFolderOrTheLastOne() {
    QDir top(dir_.path());
    QVERIFY(top.mkpath("a") && top.mkpath("b"));
    const QString a = top.filePath("a"), b = top.filePath("b");

    // Nothing used yet: the new data set's name, in a folder of the user's.
    files_ = {b + "/other.dat"};
    QVERIFY(win_->FileSaveAs());
    QVERIFY(proposed_.last().endsWith("/new.dat"));
    QVERIFY(!proposed_.last().startsWith(b));

    // New data has no folder of its own: the last folder used.
    prompts_.answers = {PromptAnswer::Ok};
    win_->FileNew();
    files_ = {a + "/radio1.dat"};
    QVERIFY(win_->FileSaveAs());
    QCOMPARE(proposed_.last(), b + "/new.dat");
    // A data set with a file: that file's folder and name.
    QVERIFY(!win_->FileSaveAs());
    QCOMPARE(proposed_.last(), a + "/radio1.dat");
    // Open proposes the folder alone, not a file in it.
    win_->FileOpen();
    QCOMPARE(proposed_.last(), a);

    // Opening from another folder moves both.
    files_ = {b + "/other.dat"};
    win_->FileOpen();
    QCOMPARE(Q(ws_->DataFileName), b + "/other.dat");
    QVERIFY(!win_->FileSaveAs());
    QCOMPARE(proposed_.last(), b + "/other.dat");

    // The last folder outlives the window: the next run starts there with new data.
    prompts_.answers = {PromptAnswer::Ok};
    win_->FileNew();
    // A new window on the same workspace and config folder stands for the next run of the program.
    MakeWindow();
    win_->FileOpen();
    QCOMPARE(proposed_.last(), b);
    // A folder that has gone is not offered.
    QVERIFY(QDir(b).removeRecursively());
    win_->FileOpen();
    QVERIFY(!proposed_.last().startsWith(b));
    // In place of the removed folder, the dialog is offered another folder that exists.
    QVERIFY(QFileInfo(proposed_.last()).isDir());
  }

  void realFileDialogStartsThereAndSpeaksTheLanguage() {
    QVERIFY(QDir(dir_.path()).mkpath("c"));
    const QString folder = QDir(dir_.path()).filePath("c");
    files_ = {folder + "/x.dat"};
    // Saving first gives the data set a file in folder c, where the real dialogs should then
    // start.
    QVERIFY(win_->FileSaveAs());
    win_->SetFileChooser({});  // Qt's own dialog from here on
    win_->show();
    QVERIFY(QTest::qWaitForWindowExposed(win_.get()));

    struct Seen {
      QString directory, selected, accept, cancel;
    };
    // look schedules a zero-delay timer, then runs the command. The timer fires inside the modal
    // file dialog's loop, reads the folder, the selected file and the button captions, and rejects
    // the dialog.
    const auto look = [&](auto command, QDialogButtonBox::StandardButton acceptButton) {
      Seen seen;
      QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        seen.directory = dialog->directory().absolutePath();
        seen.selected = dialog->selectedFiles().value(0);
        auto* box = dialog->findChild<QDialogButtonBox*>();
        // The accept button is Open for the open dialog and Save for Save As; its caption is read
        // only if the box has that button.
        if (box && box->button(acceptButton)) seen.accept = box->button(acceptButton)->text();
        if (box && box->button(QDialogButtonBox::Cancel))
          seen.cancel = box->button(QDialogButtonBox::Cancel)->text();
        dialog->reject();
      });
      command();
      return seen;
    };
    const auto open = [this] { win_->FileOpen(); };
    // QVERIFY returns from this void lambda when it fails, so the failure is recorded without
    // touching look's result.
    const auto saveAs = [this] { QVERIFY(!win_->FileSaveAs()); };

    const Seen english = look(open, QDialogButtonBox::Open);
    QCOMPARE(english.directory, folder);
    QCOMPARE(WithoutAccelerator(english.accept), QString("Open"));
    const Seen save = look(saveAs, QDialogButtonBox::Save);
    QCOMPARE(save.selected, folder + "/x.dat");

    // Chinese: Qt's own captions switch with the program's language, and back.
    ws_->Language.SetLanguage(2);
    // Form_ReLoad reapplies the program's texts together with Qt's translations, and the file
    // dialog's captions come from the latter.
    win_->Form_ReLoad();
    const Seen chinese = look(open, QDialogButtonBox::Open);
    QCOMPARE(chinese.directory, folder);
    QVERIFY2(HasChinese(chinese.accept), qPrintable(chinese.accept));
    QVERIFY2(HasChinese(chinese.cancel), qPrintable(chinese.cancel));
    ws_->Language.SetLanguage(1);
    win_->Form_ReLoad();
    QCOMPARE(WithoutAccelerator(look(open, QDialogButtonBox::Open).accept), QString("Open"));
    // Every look rejected its dialog, so the data set's file name is still the one saved at the
    // start.
    QCOMPARE(Q(ws_->DataFileName), folder + "/x.dat");  // every dialog was cancelled
  }

  void saveRightAfterStartIsSaveAs() {
    files_ = {Path("radio1.dat")};
    // With no file yet, Save goes to the Save dialog and asks no question.
    QVERIFY(win_->FileSave());
    QCOMPARE(dialogs_, QList<FrmMain::FileDialogMode>({FrmMain::FileDialogMode::Save}));
    QVERIFY(prompts_.asked.empty());
    QVERIFY(QFileInfo::exists(Path("radio1.dat")));
    QVERIFY(!ws_->NeverSaved);
    QVERIFY(win_->windowTitle().endsWith(":" + Path("radio1.dat") + "]"));

    // A second save asks before overwriting; Cancel writes nothing.
    ws_->Data.Channels[0].Name = "CHANGED";
    prompts_.answers = {PromptAnswer::Cancel};
    QVERIFY(!win_->FileSave());
    // The overwrite question quotes only the file name, not its folder.
    QCOMPARE(editor_test::Texts(prompts_),
             QStringList({"\"radio1.dat\"file will be Overwrite,Continue?"}));
    QCOMPARE(prompts_.asked[0].icon, PromptIcon::Question);
    QCOMPARE(prompts_.asked[0].buttons, PromptButtons::OkCancel);
    QVERIFY(DataSetModified(*ws_));
    prompts_.answers = {PromptAnswer::Ok};
    QVERIFY(win_->FileSave());
    QVERIFY(!DataSetModified(*ws_));
    // Both later saves used the known file name, so the dialog count is still one.
    QCOMPARE(dialogs_.size(), 1);

    // Save As with a cancelled dialog changes nothing.
    QVERIFY(!win_->FileSaveAs());
    QCOMPARE(Q(ws_->DataFileName), Path("radio1.dat"));
  }

  void newAsksTheRightQuestions() {
    const QString modified = Q(ws_->LangText("MSG", "9001"));
    const QString cleared = "All data will be cleared.";
    // Unchanged data: only the warning; Cancel keeps the data.
    SetChannels({Channel(1), Channel(kChannelVFO)});
    // CommitSavedCopy makes the current data the saved copy, so DataSetModified is false and New
    // asks only its clearing warning.
    CommitSavedCopy(*ws_);
    prompts_.answers = {PromptAnswer::Cancel};
    win_->FileNew();
    QCOMPARE(editor_test::Texts(prompts_), QStringList({cleared}));
    QCOMPARE(ws_->Data.Channels.size(), std::size_t(2));

    // Modified data answered Cancel: nothing more is asked and nothing changes.
    ws_->Data.Channels[0].Name = "X";
    prompts_ = ScriptedPrompts{};
    prompts_.answers = {PromptAnswer::Cancel};
    win_->FileNew();
    QCOMPARE(editor_test::Texts(prompts_), QStringList({modified}));
    QCOMPARE(ws_->Data.Channels.size(), std::size_t(2));

    // Answered No, the warning follows; OK there clears.
    prompts_ = ScriptedPrompts{};
    prompts_.answers = {PromptAnswer::No, PromptAnswer::Ok};
    win_->FileNew();
    QCOMPARE(editor_test::Texts(prompts_), QStringList({modified, cleared}));
    QCOMPARE(prompts_.asked[0].buttons, PromptButtons::YesNoCancel);
    QCOMPARE(prompts_.asked[0].icon, PromptIcon::Warning);
    QCOMPARE(ws_->Data.Channels.size(), std::size_t(1));
    QCOMPARE(Cell(1, 1), QString());

    // Yes saves first (a new data set: Save As); a cancelled save stops the command.
    ws_->Data.Channels[0].Name = "Y";
    prompts_ = ScriptedPrompts{};
    // Yes starts Save As with an empty file queue. That save is cancelled, so New stops before its
    // warning and the name stays "Y".
    prompts_.answers = {PromptAnswer::Yes};
    win_->FileNew();
    QCOMPARE(editor_test::Texts(prompts_), QStringList({modified}));
    QCOMPARE(ws_->Data.Channels[0].Name, std::string("Y"));

    // Initialise never shows the warning.
    prompts_ = ScriptedPrompts{};
    prompts_.answers = {PromptAnswer::No};
    // Initialise on modified data asks only whether to save. No lets it clear with no warning, and
    // the data is unmodified afterwards.
    win_->Action("MnuSetInit")->trigger();
    QCOMPARE(editor_test::Texts(prompts_), QStringList({modified}));
    QVERIFY(!DataSetModified(*ws_));
    prompts_ = ScriptedPrompts{};
    // On unmodified data SetInit asks nothing at all.
    win_->SetInit();
    QVERIFY(prompts_.asked.empty());
  }

  void openOnModifiedDataSavesFirstWhenAsked() {
    // A file to open later, with a channel of its own.
    SetChannels({Channel(5, "041000000"), Channel(kChannelVFO)});
    files_ = {Path("other.dat")};
    QVERIFY(win_->FileSaveAs());
    win_->FileNew();  // answered Cancel by the empty script: nothing happens
    prompts_ = ScriptedPrompts{};
    prompts_.answers = {PromptAnswer::Ok};
    win_->FileNew();
    QCOMPARE(ws_->Data.Channels.size(), std::size_t(1));

    // Modified new data, Open answered Yes: Save As first, then the open dialog.
    ws_->Data.Channels[0].Name = "KEEP";
    dialogs_.clear();
    prompts_ = ScriptedPrompts{};
    prompts_.answers = {PromptAnswer::Yes};
    // The first file answers Save As and the second answers Open, in the order dialogs_ records
    // them.
    files_ = {Path("kept.dat"), Path("other.dat")};
    win_->FileOpen();
    QCOMPARE(editor_test::Texts(prompts_), QStringList({"File has been modify,save it now?"}));
    QCOMPARE(dialogs_, QList<FrmMain::FileDialogMode>(
                           {FrmMain::FileDialogMode::Save, FrmMain::FileDialogMode::Open}));
    QVERIFY(QFileInfo::exists(Path("kept.dat")));
    QCOMPARE(Q(ws_->DataFileName), Path("other.dat"));
    // Channel 5 comes from other.dat, whose record string "041000000" shows as 410.00000.
    QCOMPARE(Cell(5, 1), QString("410.00000"));
    QVERIFY(win_->windowTitle().contains("other.dat"));

    // Cancel stops before the dialog; a cancelled dialog changes nothing.
    ws_->Data.Channels[0].Name = "AGAIN";
    dialogs_.clear();
    prompts_ = ScriptedPrompts{};
    prompts_.answers = {PromptAnswer::Cancel};
    win_->FileOpen();
    QVERIFY(dialogs_.isEmpty());
    // No skips saving and goes straight to the Open dialog, which the empty queue cancels, so the
    // file name stays.
    prompts_.answers = {PromptAnswer::No};
    win_->FileOpen();
    QCOMPARE(dialogs_.size(), 1);
    QCOMPARE(Q(ws_->DataFileName), Path("other.dat"));
  }

  void fileErrorsShowTheFileAndTheReasonBelowTheMessage() {
    const std::string kept = ws_->DataFileName;
    files_ = {Path("missing.dat")};
    win_->FileOpen();
    // An error shows "file error.", a line break, the path, then the reason, all under a lone Ok
    // button.
    QCOMPARE(editor_test::Texts(prompts_),
             QStringList({"file error.\n" + Path("missing.dat") +
                          ": cannot open: No such file or directory"}));
    QCOMPARE(prompts_.asked[0].buttons, PromptButtons::Ok);
    QCOMPARE(ws_->DataFileName, kept);

    // A folder named like the data file: refused before anything is written.
    QVERIFY(QDir(dir_.path()).mkdir("adir.dat"));
    prompts_ = ScriptedPrompts{};
    files_ = {Path("adir.dat")};
    QVERIFY(!win_->FileSaveAs());
    QCOMPARE(editor_test::Texts(prompts_),
             QStringList({"file error.\n" + Path("adir.dat") + ": is a folder, not a file"}));
    // No sibling .fre file appears either.
    QVERIFY(!QFileInfo::exists(Path("adir.fre")));
    QCOMPARE(ws_->DataFileName, kept);
  }

  void exitAsksAboutUnsavedData() {
    win_->show();
    QVERIFY(QTest::qWaitForWindowExposed(win_.get()));
    ws_->Data.Channels[0].Name = "DIRTY";
    const QString modified = Q(ws_->LangText("MSG", "9001"));

    // Cancel vetoes the close, so close() returns false and the window stays shown.
    prompts_.answers = {PromptAnswer::Cancel};
    QVERIFY(!win_->close());
    QCOMPARE(editor_test::Texts(prompts_), QStringList({modified}));
    QVERIFY(win_->isVisible());

    prompts_.answers = {PromptAnswer::Yes};  // Save As cancelled: stay
    QVERIFY(!win_->close());
    QVERIFY(win_->isVisible());

    files_ = {Path("exit.dat")};
    prompts_.answers = {PromptAnswer::Yes};
    // The Exit item closes like close() does. With Yes and a file given, the data is saved and the
    // window hides.
    win_->Action("mnuFileExit")->trigger();
    QVERIFY(!win_->isVisible());
    QVERIFY(QFileInfo::exists(Path("exit.dat")));
    // Closing also writes the workspace's feature flags to the settings ini, which are read back
    // here.
    QCOMPARE(ReadFeatureFlags(Config() / kSettingIniName), ws_->Flags);
  }

  void exitWithoutChangesAsksNothingAndNoLeaves() {
    win_->show();
    QVERIFY(QTest::qWaitForWindowExposed(win_.get()));
    QVERIFY(win_->close());
    QVERIFY(prompts_.asked.empty());

    // A second window, on data made dirty afterwards: No closes it after exactly one question.
    MakeWindow();
    win_->show();
    ws_->Data.Channels[0].Name = "DIRTY";
    prompts_.answers = {PromptAnswer::No};
    QVERIFY(win_->close());
    QCOMPARE(prompts_.asked.size(), std::size_t(1));
  }

  void languageSwitchKeepsMenuNumbers() {
    const QString englishNew = Lang(1001);
    // The dialog is modal: choose Chinese from inside its event loop.
    bool answered = false;
    // The 50 ms timer fires once the language dialog's modal loop is running and answers it from
    // the inside.
    QTimer::singleShot(50, this, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      // Combo index 1 selects what LanguageIndex then reports as 2.
      dialog->findChild<QComboBox*>("Combo1")->setCurrentIndex(1);
      dialog->findChild<QPushButton*>("CommandOK")->click();
      answered = true;
    });
    win_->Action("MnuSetLanguage")->trigger();
    QVERIFY(answered);
    QCOMPARE(ws_->Language.LanguageIndex, 2);
    const QString chineseNew = Lang(1001);
    QVERIFY(!chineseNew.isEmpty());
    QVERIFY(chineseNew != englishNew);
    QCOMPARE(win_->Action("mnuFileNew")->text(), chineseNew);
    // The textId property keeps the number behind each item, and later language switches re-read
    // texts through it.
    QCOMPARE(win_->Action("mnuFileNew")->property("textId").toInt(), 1001);
    QCOMPARE(win_->TreeNode("N4")->text(0), Lang(5021));
    QCOMPARE(win_->GridModel()->headerData(1, Qt::Horizontal).toString(), Lang(1101));
    QVERIFY(win_->Action("CHCopy")->toolTip().startsWith(WithoutAccelerator(Lang(1072)) + " ("));
    // Tool tips drop the accelerator '&' that the menu texts carry.
    QVERIFY(!win_->Action("CHCopy")->toolTip().contains(QLatin1Char('&')));

    ws_->Language.SetLanguage(1);
    win_->Form_ReLoad();
    QCOMPARE(win_->Action("mnuFileNew")->text(), englishNew);

    // A menu item that still shows its number takes it as its text number.
    auto* extra = win_->Menu("mnuFile")->addAction("1002");
    ApplyLanguage(win_.get(), ws_->Language);
    QCOMPARE(extra->property("textId").toInt(), 1002);
    QCOMPARE(extra->text(), Lang(1002));
    ws_->Language.SetLanguage(2);
    ApplyLanguage(win_.get(), ws_->Language);
    QCOMPARE(extra->text(), Lang(1002));
  }

  // Alt and a letter reach one item: no two items of a menu (nor two menus of the menu bar)
  // share their underlined letter, in either language.
  void mnemonicsAreUniquePerMenu() {
    const auto check = [&](const QString& where, const QList<QAction*>& actions) {
      QHash<QChar, QString> seen;
      for (QAction* a : actions) {
        // Hidden items cannot be reached with Alt, so only visible ones may clash.
        if (a->isSeparator() || !a->isVisible()) continue;
        const QChar c = editor_test::Mnemonic(a->text());
        // A null letter means the text has no underlined letter, so it cannot clash.
        if (c.isNull()) continue;
        QVERIFY2(!seen.contains(c),
                 qPrintable(where + ": \"" + seen.value(c) + "\" and \"" + a->text() + "\""));
        seen.insert(c, a->text());
      }
    };
    // All four flags plus factory mode make every optional item visible, so clashes among those
    // count too.
    ws_->Flags = FeatureFlags{1, 1, 1, 1};
    ws_->FactoryMode = true;
    for (int language : {1, 2}) {
      ws_->Language.SetLanguage(language);
      win_->Form_ReLoad();
      win_->ShowFeatureMenus();
      check(QStringLiteral("menu bar"), win_->menuBar()->actions());
      // findChildren reaches every menu of the window, submenus included.
      for (QMenu* menu : win_->findChildren<QMenu*>()) check(menu->title(), menu->actions());
    }
  }

  void viewMenuHidesBars() {
    win_->show();
    QVERIFY(QTest::qWaitForWindowExposed(win_.get()));
    const int before = win_->centralWidget()->height();
    win_->Action("MnuViewToolBar")->trigger();
    QVERIFY(!win_->Action("MnuViewToolBar")->isChecked());
    QVERIFY(!win_->ToolBar()->isVisible());
    // QTRY_VERIFY polls, since the layout grows the central widget only after events are
    // processed.
    QTRY_VERIFY(win_->centralWidget()->height() > before);
    win_->Action("MnuViewStatusBar")->trigger();
    QVERIFY(!win_->statusBar()->isVisible());
    win_->Action("MnuViewToolBar")->trigger();
    QVERIFY(win_->ToolBar()->isVisible());
  }

  // The first start fits the screen's free area with room for the title bar; a size kept
  // from a larger screen shrinks to this one.
  void firstStartFitsTheScreen() {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const int frame = win_->style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const auto fits = [&] {
      // pos() is the frame's corner but size() leaves the frame out, so the title bar height is
      // added to the bottom before the containment test.
      const QRect r(win_->pos(), win_->size());
      QVERIFY2(
          area.contains(r.adjusted(0, 0, 0, frame)),
          qPrintable(
              QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())));
      // The width must be at least 80 % of the free area; on a 1920-pixel-wide area that means
      // 1536 or more.
      QVERIFY(r.width() * 10 >= area.width() * 8);
    };
    fits();
    {
      // The values are stored as strings. A size thirty times the free area stands for a much
      // larger screen, and the next window must still fit.
      QSettings s(Q((Config() / "tr716.conf").string()), QSettings::IniFormat);
      s.beginGroup("Settings");
      s.setValue("MainLeft", "0");
      s.setValue("MainTop", "0");
      s.setValue("MainWidth", QString::number(area.width() * 30));
      s.setValue("MainHeight", QString::number(area.height() * 30));
    }
    MakeWindow();
    fits();
  }

  void geometryIsKeptInTwipsExceptWhenMinimised() {
    const QString store = Q((Config() / "tr716.conf").string());
    {
      QSettings s(store, QSettings::IniFormat);
      s.beginGroup("Settings");
      s.setValue("MainLeft", "1500");
      s.setValue("MainTop", "750");
      s.setValue("MainWidth", "9000");
      s.setValue("MainHeight", "7500");
    }
    MakeWindow();
    // At 15 twips per pixel, the stored 9000 by 7500 opens as 600 by 500.
    QCOMPARE(win_->size(), QSize(600, 500));
    win_->showMinimized();
    QVERIFY(win_->isMinimized());
    // A resize while minimised is not stored: after the close, the store still holds the values
    // read at start.
    win_->resize(700, 520);
    QVERIFY(win_->close());
    {
      QSettings s(store, QSettings::IniFormat);
      QCOMPARE(s.value("Settings/MainWidth").toString(), QString("9000"));
      QCOMPARE(s.value("Settings/MainHeight").toString(), QString("7500"));
    }
    MakeWindow();
    win_->show();
    // 640 by 480 pixels are stored as 640 × 15 = 9600 and 480 × 15 = 7200 twips.
    win_->resize(640, 480);
    QVERIFY(win_->close());
    QSettings s(store, QSettings::IniFormat);
    QCOMPARE(s.value("Settings/MainWidth").toString(), QString("9600"));
    QCOMPARE(s.value("Settings/MainHeight").toString(), QString("7200"));
  }
};

// QTEST_MAIN builds the application object and runs every private slot, with init() and cleanup()
// around each test.
QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
