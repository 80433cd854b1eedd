// The 2-tone editor, driven through its real controls: the call list grid with its in-place
// editors, the tone pair page, OK with the list of channels that move, and the main window's
// way in.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "app/startup.h"
#include "common/scripted_prompts.h"
#include "files/data_file.h"
#include "image/workspace.h"
#include "model/channel_list.h"
#include "signalling/signalling_defaults.h"
#include "signalling/two_tone.h"
#include "ui/main/channel_grid_model.h"
#include "ui/main/main_window.h"
#include "ui/signalling/frm_2tone.h"

using namespace tr716;

using tr716::ChannelRecord;
using tr716::TwoToneRecord;

namespace {

// Each test starts from a workspace with the language texts, scripted prompts that answer Ok
// unless a test changes them, the default 2-tone record and one default channel; CommitSavedCopy
// makes this the saved state, so DataSetModified later reports only what the dialog stored.
struct Fixture {
  tr716::Workspace ws;
  tr716::testing::ScriptedPrompts prompts{tr716::PromptAnswer::Ok};
  Fixture() {
    ws.Language.LanguageDir = TR716_DATA_DIR "/language";
    ws.Prompts = &prompts;
    ws.Flags = {1, 1, 1, 0};
    ws.Data.TwoTone = tr716::DefaultTwoToneRecord();
    ws.Data.Channels = {tr716::DefaultChannel(ws.Identity)};
    tr716::CommitSavedCopy(ws);
  }
};

// Looks up a named child control and stops the whole run with qFatal when it is absent, so a
// renamed control fails with its name instead of crashing on a null pointer.
template <typename T>
T* Ctl(QWidget* dialog, const QString& name) {
  T* w = dialog->findChild<T*>(name);
  if (w == nullptr) qFatal("no control %s", qPrintable(name));
  return w;
}

// The dialog must be the active window before the tests send key clicks, which go to the focused
// widget; if activation never comes the run stops here.
std::unique_ptr<Frm2Tone> Open(Fixture& f) {
  auto dlg = std::make_unique<Frm2Tone>(f.ws);
  dlg->show();
  if (!QTest::qWaitForWindowActive(dlg.get())) qFatal("dialog not active");
  return dlg;
}

TwoToneGrid* Grid(QWidget* dlg) { return Ctl<TwoToneGrid>(dlg, "MSHFlexGrid1"); }
QString Cell(QWidget* dlg, int row, int column) { return Grid(dlg)->item(row, column)->text(); }

// Moves to a cell the way a click does and types into its editor.
QLineEdit* EditCell(QWidget* dlg, int row, int column) {
  TwoToneGrid* grid = Grid(dlg);
  // Focus goes to the grid first so later key presses reach the grid and its editor, not another
  // control.
  grid->setFocus();
  grid->setCurrentCell(row, column);
  // OpenEditor hands back the in-place line edit of the current cell; calling EditCell on another
  // cell is how the tests leave a cell and so commit what was typed into it.
  return grid->OpenEditor();
}
// Clears the box with select-all and Backspace, then types key by key so the editor's own
// filtering sees every character; an empty text just leaves the box cleared.
void TypeInto(QLineEdit* box, const QString& text) {
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Backspace);
  if (!text.isEmpty()) QTest::keyClicks(box, text);
}

void ClickOk(QWidget* dlg) {
  QTest::mouseClick(Ctl<QPushButton>(dlg, "CommandOK"), Qt::LeftButton);
}

// A channel in use whose SignalType 2 marks it as a 2-tone channel pointing at call list entry
// `entry`, the field the OK check moves when that entry disappears.
ChannelRecord TwoToneChannel(int number, int entry) {
  ChannelRecord c = tr716::BlankChannel(number);
  c.InUse = 1;
  c.RxFreq = tr716::FrequencyField::FromRecord("044500000");
  c.SignalType = 2;
  c.TwoToneEntry = static_cast<std::int16_t>(entry);
  return c;
}

}  // namespace

class Frm2ToneTest : public QObject {
  Q_OBJECT

 private slots:
  // In the default record only entry 0 is in use, with tones 321.7 and 928.1 shown in Hz and
  // stored in tenths (321.7 becomes 3217); opening editors and scrolling must leave its counts
  // 14920 and 5172 as they were and ask nothing.
  void lookingChangesNothing() {
    Fixture f;
    auto dlg = Open(f);
    QCOMPARE(Cell(dlg.get(), 0, 0), QStringLiteral("0"));
    QCOMPARE(Cell(dlg.get(), 0, 1), QStringLiteral("321.7"));
    QCOMPARE(Cell(dlg.get(), 0, 2), QStringLiteral("928.1"));
    QCOMPARE(Cell(dlg.get(), 1, 1), QString());
    // Walk and scroll through the list: every cell opens its editor, none changes its entry.
    for (int row : {0, 0, 0, 5, 31, 0}) {
      for (int column : {1, 2, 3}) QVERIFY(EditCell(dlg.get(), row, column) != nullptr);
    }
    Grid(dlg.get())->verticalScrollBar()->setValue(Grid(dlg.get())->verticalScrollBar()->maximum());
    Grid(dlg.get())->verticalScrollBar()->setValue(0);
    QVERIFY(EditCell(dlg.get(), 0, 1) != nullptr);
    ClickOk(dlg.get());
    QCOMPARE(dlg->result(), int(QDialog::Accepted));
    const tr716::TwoToneCall& entry0 = f.ws.Data.TwoTone.CallList[0];
    QCOMPARE(entry0.Count1, std::uint16_t(14920));
    QCOMPARE(entry0.Count2, std::uint16_t(5172));
    QCOMPARE(entry0.Tone1, std::uint16_t(3217));
    QVERIFY(f.prompts.asked.empty());
  }

  // The same edit is left three ways: Cancel, Escape twice, and closing the window. Each must
  // reject the dialog and leave the record equal to the defaults, even though the working copy
  // already holds 10000 for tone 1.
  void cancelEscapeAndCloseStoreNothing() {
    Fixture f;
    for (int how = 0; how < 3; ++how) {
      auto dlg = Open(f);
      TypeInto(EditCell(dlg.get(), 0, 1), "1000");
      EditCell(dlg.get(), 3, 1);
      QCOMPARE(dlg->Working().CallList[0].Tone1, std::uint16_t(10000));
      if (how == 0) QTest::mouseClick(Ctl<QPushButton>(dlg.get(), "CommandCancel"), Qt::LeftButton);
      if (how == 1) {
        // The first Escape only closes the cell editor; the second one reaches the dialog.
        QTest::keyClick(Grid(dlg.get())->OpenEditor(), Qt::Key_Escape);  // leaves the cell
        QTest::keyClick(Grid(dlg.get()), Qt::Key_Escape);                // leaves the dialog
      }
      if (how == 2) dlg->close();
      QCOMPARE(dlg->result(), int(QDialog::Rejected));
      QVERIFY(f.ws.Data.TwoTone == tr716::DefaultTwoToneRecord());
      QVERIFY(!tr716::DataSetModified(f.ws));
    }
  }

  void cellsLimitClearAndRestore() {
    Fixture f;
    auto dlg = Open(f);
    TypeInto(EditCell(dlg.get(), 1, 1), "5000");
    EditCell(dlg.get(), 1, 2);
    // 5000 is above the highest tone, so the cell is clamped to 3116.0 (31160 tenths), and giving
    // tone 1 a value puts the entry in use (Empty 0).
    QCOMPARE(Cell(dlg.get(), 1, 1), QStringLiteral("3116.0"));
    QCOMPARE(dlg->Working().CallList[1].Tone1, std::uint16_t(31160));
    QCOMPARE(dlg->Working().CallList[1].Empty, std::int16_t(0));
    TypeInto(Grid(dlg.get())->OpenEditor(), "100");
    EditCell(dlg.get(), 1, 3);
    // 100 is below the lowest tone 2, which is raised to 288.0, stored as 2880.
    QCOMPARE(Cell(dlg.get(), 1, 2), QStringLiteral("288.0"));
    QCOMPARE(dlg->Working().CallList[1].Tone2, std::uint16_t(2880));
    TypeInto(Grid(dlg.get())->OpenEditor(), "AB\\~C");  // "\" and "~" are not name characters
    EditCell(dlg.get(), 2, 1);
    QCOMPARE(Cell(dlg.get(), 1, 3), QStringLiteral("ABC"));

    // Not a number restores the cell; the entry stays as it was.
    TypeInto(EditCell(dlg.get(), 0, 1), ".");
    EditCell(dlg.get(), 0, 2);
    QCOMPARE(Cell(dlg.get(), 0, 1), QStringLiteral("321.7"));
    QCOMPARE(dlg->Working().CallList[0].Count1, std::uint16_t(14920));
    // An empty tone 1 clears the entry, tone 2 and name included.
    TypeInto(EditCell(dlg.get(), 1, 1), "");
    EditCell(dlg.get(), 0, 1);
    // Emptying tone 1 resets the whole entry to a default TwoToneCall, so tone 2 and the name
    // cells go blank too.
    QCOMPARE(Cell(dlg.get(), 1, 2), QString());
    QCOMPARE(Cell(dlg.get(), 1, 3), QString());
    QVERIFY(dlg->Working().CallList[1] == tr716::TwoToneCall{});

    // Tone 2 or the name of a row without tone 1: the cursor goes to tone 1.
    EditCell(dlg.get(), 7, 3);
    // Row 7 has no tone 1, so asking for its name column lands the cursor on tone 1, whose editor
    // is Text1.
    QCOMPARE(Grid(dlg.get())->currentColumn(), 1);
    QCOMPARE(Grid(dlg.get())->OpenEditor()->objectName(), QStringLiteral("Text1"));
    // Enter: a tone moves right, an empty tone 1 moves down, a name moves to the next row.
    TypeInto(Grid(dlg.get())->OpenEditor(), "1000");
    QTest::keyClick(Grid(dlg.get())->OpenEditor(), Qt::Key_Return);
    QCOMPARE(Grid(dlg.get())->currentRow(), 7);
    QCOMPARE(Grid(dlg.get())->currentColumn(), 2);
    // The count is worked out from the tone when it is committed: 1000.0 Hz gives Count1 600 and
    // Tone1 10000.
    QCOMPARE(dlg->Working().CallList[7].Count1, std::uint16_t(600));
    QCOMPARE(dlg->Working().CallList[7].Tone1, std::uint16_t(10000));
    QTest::keyClick(Grid(dlg.get())->OpenEditor(), Qt::Key_Return);
    QCOMPARE(Grid(dlg.get())->currentColumn(), 3);
    QTest::keyClick(Grid(dlg.get())->OpenEditor(), Qt::Key_Return);
    QCOMPARE(Grid(dlg.get())->currentRow(), 8);
    QCOMPARE(Grid(dlg.get())->currentColumn(), 1);
    QTest::keyClick(Grid(dlg.get())->OpenEditor(), Qt::Key_Return);
    QCOMPARE(Grid(dlg.get())->currentRow(), 9);
    // Enter on an empty tone 1 in the last row, 31, wraps the cursor to row 0.
    EditCell(dlg.get(), 31, 1);
    QTest::keyClick(Grid(dlg.get())->OpenEditor(), Qt::Key_Return);
    QCOMPARE(Grid(dlg.get())->currentRow(), 0);

    // The cell being edited when OK is pressed counts.
    TypeInto(EditCell(dlg.get(), 4, 1), "1000");
    // Entry 4 is still in its editor when OK is pressed; entry 7, committed earlier, is stored
    // too, and entry 0 keeps its count.
    ClickOk(dlg.get());
    QCOMPARE(f.ws.Data.TwoTone.CallList[4].Tone1, std::uint16_t(10000));
    QCOMPARE(f.ws.Data.TwoTone.CallList[7].Tone1, std::uint16_t(10000));
    QCOMPARE(f.ws.Data.TwoTone.CallList[0].Count1, std::uint16_t(14920));
  }

  // ToneB 10000 shows as 1000.0 on the tone pair page, and with pair 0 only the first two tone
  // boxes are enabled.
  void tonePairPage() {
    Fixture f;
    f.ws.Data.TwoTone.PairIndex = 0;
    f.ws.Data.TwoTone.ToneB = 10000;
    auto dlg = Open(f);
    Ctl<QTabWidget>(dlg.get(), "SSTab1")->setCurrentIndex(1);
    QLineEdit* tone[4];
    for (int i = 0; i < 4; ++i)
      tone[i] = Ctl<QLineEdit>(dlg.get(), QStringLiteral("Text2_%1").arg(i));
    QCOMPARE(tone[0]->text(), QStringLiteral("321.7"));  // high byte 0: the field's default
    QCOMPARE(tone[1]->text(), QStringLiteral("1000.0"));
    QCOMPARE(tone[3]->text(), QStringLiteral("2043.8"));
    QVERIFY(tone[0]->isEnabled() && tone[1]->isEnabled() && !tone[2]->isEnabled());

    auto* pair = Ctl<QComboBox>(dlg.get(), "Combo2_0");
    pair->setFocus();
    // End then Up picks the item just above the last one, "Long B", which leaves only the second
    // tone box enabled.
    QTest::keyClick(pair, Qt::Key_End);
    QTest::keyClick(pair, Qt::Key_Up);
    QCOMPARE(pair->currentText(), QStringLiteral("Long B"));
    QVERIFY(!tone[0]->isEnabled() && tone[1]->isEnabled() && !tone[2]->isEnabled() &&
            !tone[3]->isEnabled());
    tone[1]->setFocus();
    tone[1]->selectAll();
    QTest::keyClicks(tone[1], "5000");
    QTest::keyClick(tone[1], Qt::Key_Tab);
    // Leaving the box with Tab clamps 5000 to the upper limit, shown here as 3116 without a
    // decimal.
    QCOMPARE(tone[1]->text(), QStringLiteral("3116"));
    tone[1]->setFocus();
    tone[1]->selectAll();
    QTest::keyClicks(tone[1], "1000");
    ClickOk(dlg.get());
    const TwoToneRecord& r = f.ws.Data.TwoTone;
    // The second-to-last pair is stored as index 13; the tone typed in the one enabled box goes to
    // FirstTone with its count, the unused second tone and count are zeroed, and ToneA stays the
    // record's 3217.
    QCOMPARE(r.PairIndex, std::uint8_t(13));
    QCOMPARE(r.FirstTone, std::uint16_t(10000));
    QCOMPARE(r.FirstCount, std::uint16_t(4800));
    QCOMPARE(r.SecondTone, std::uint16_t(0));
    QCOMPARE(r.SecondCount, std::uint16_t(0));
    QCOMPARE(r.ToneA, std::uint16_t(3217));
    QCOMPARE(r.Setting2, std::uint8_t(10));  // 0 is not in the list: its fallback, 1.0 s, on OK
    QCOMPARE(r.Setting0, std::uint8_t(5));
  }

  // Entry 0 is cleared and entry 5 gets a tone, so entry 5 is the only one in use: channels on
  // entry 0 and on entry 9, which was never in use, all move to entry 5. Channel numbers 12, 30
  // and 201 appear in the message as 11, 29 and PA.
  void okListsTheChannelsThatMove() {
    Fixture f;
    f.ws.Data.Channels.push_back(TwoToneChannel(12, 0));
    f.ws.Data.Channels.push_back(TwoToneChannel(201, 0));
    f.ws.Data.Channels.push_back(TwoToneChannel(30, 9));  // entry 9 was never in use
    tr716::CommitSavedCopy(f.ws);
    auto dlg = Open(f);
    TypeInto(EditCell(dlg.get(), 5, 1), "1000");
    TypeInto(EditCell(dlg.get(), 0, 1), "");  // entry 0 goes
    EditCell(dlg.get(), 6, 1);

    // Cancel on the list of moves returns to the dialog: it stays open and nothing reaches the
    // data set until OK is answered with Ok.
    f.prompts.otherwise = tr716::PromptAnswer::Cancel;
    ClickOk(dlg.get());
    QVERIFY(dlg->isVisible());
    QCOMPARE(f.prompts.asked.size(), std::size_t(1));
    const std::string expected = f.ws.LangText("OPTION", "60330") + "\nChannel 11: entry 0 -> 5" +
                                 "\nChannel 29: entry 9 -> 5\nChannel PA: entry 0 -> 5";
    QCOMPARE(f.prompts.asked[0].text, expected);
    QVERIFY(!tr716::DataSetModified(f.ws));  // went back: nothing stored

    f.prompts.otherwise = tr716::PromptAnswer::Ok;
    ClickOk(dlg.get());
    QCOMPARE(dlg->result(), int(QDialog::Accepted));
    QCOMPARE(f.ws.Data.TwoTone.CallList[0].Empty, std::int16_t(1));
    for (const ChannelRecord& c : f.ws.Data.Channels)
      if (c.SignalType == 2) QCOMPARE(c.TwoToneEntry, std::int16_t(5));
  }

  // Once the only entry in use is cleared there is nowhere to move to, so the message names the
  // channel (number 3, shown as Channel 2) as staying on entry 0.
  void noEntryLeftIsNamed() {
    Fixture f;
    f.ws.Data.Channels.push_back(TwoToneChannel(3, 0));
    auto dlg = Open(f);
    TypeInto(EditCell(dlg.get(), 0, 1), "");
    f.prompts.otherwise = tr716::PromptAnswer::Ok;
    ClickOk(dlg.get());
    QCOMPARE(f.prompts.asked.size(), std::size_t(1));
    QVERIFY(f.prompts.asked[0].text.find("Channel 2: stays on entry 0, which is not in use") !=
            std::string::npos);
  }

  // The tree's way in: a channel on entry 6 shows "2tone 6" in grid column 10, node N6 opens the
  // 2-tone dialog and node N5 opens the DTMF one.
  void mainWindowOpensItFromTheTree() {
    QTemporaryDir dir;
    qputenv("TR716_CONFIG_DIR", dir.path().toUtf8());
    tr716::Workspace ws;
    ws.Paths.DataDir = TR716_DATA_DIR;
    ws.Paths.ConfigDir = dir.path().toStdString();
    StartUp(ws);
    tr716::testing::ScriptedPrompts prompts{tr716::PromptAnswer::Ok};
    ws.Prompts = &prompts;
    ws.Flags = {1, 1, 1, 0};
    ws.Data.Channels.push_back(TwoToneChannel(2, 6));
    tr716::FrmMain win(ws);
    win.LoadShowTree();
    win.ShowFeatureMenus();
    QVERIFY(win.Action("MnuView2Tone")->isEnabled());
    QVERIFY(win.Action("MnuViewDTMF")->isEnabled());
    QCOMPARE(win.GridModel()->CellText(2, 10), QStringLiteral("2tone 6"));
    QString opened;
    // The single shot runs once the modal dialog's own event loop is running, so it finds the
    // dialog as the active modal widget and presses OK on it.
    QTimer::singleShot(0, [&opened] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      opened = dialog->objectName();
      QTest::mouseClick(Ctl<QPushButton>(dialog, "CommandOK"), Qt::LeftButton);
    });
    win.TreeNodeClick("N6");
    QCOMPARE(opened, QStringLiteral("Frm2Tone"));
    // Entry 6 is not in use, so OK moved the channel onto entry 0, and the main grid redraws to
    // show it.
    QCOMPARE(win.GridModel()->CellText(2, 10), QStringLiteral("2tone 0"));  // the grid follows

    opened.clear();
    QTimer::singleShot(0, [&opened] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      opened = dialog->objectName();
      dialog->reject();
    });
    win.TreeNodeClick("N5");
    QCOMPARE(opened, QStringLiteral("FrmDTMF"));
    // prompts is destroyed before ws at the end of this scope, so ws is pointed back at its own
    // silent prompts first and never keeps a pointer to a dead object.
    ws.Prompts = &ws.Silent;
  }
};

// QTEST_MAIN creates the QApplication the dialogs need and runs each private slot as a separate
// test.
QTEST_MAIN(Frm2ToneTest)
#include "test_frm_2tone.moc"
