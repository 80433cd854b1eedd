// The options dialog, driven through its real controls.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <memory>
#include <string>

#include "app/startup.h"
#include "editor_test_support.h"
#include "files/data_file.h"
#include "image/encode_all.h"
#include "image/workspace.h"
#include "model/channel_list.h"
#include "model/option_codec.h"
#include "model/option_rules.h"
#include "ui/editors/frm_option.h"
#include "ui/main/main_window.h"

using namespace tr716;

using namespace editor_test;
using namespace std::string_literals;
using tr716::ChannelRecord;

namespace {

// Tests the options dialog, FrmOption, by opening it on a Workspace held in a Fixture and driving
// its combo boxes, check boxes and line edits with simulated mouse and key events. Each test
// checks what the dialog shows and what it writes back into ws.Data.Option. Each test builds its
// own Fixture, sets only the record fields it cares about, and calls Open, which waits until the
// window is active so that key events and focus checks reach it. It then acts on the controls and
// either clicks OK or leaves another way. Because the workspace's prompts point at
// ScriptedPrompts, any question the dialog asks is recorded in prompts.asked instead of being
// shown. The last test reaches the dialog through the main window, using WithModalDialog.
struct Fixture {
  tr716::Workspace ws;
  ScriptedPrompts prompts;
  Fixture() {
    ws.Language.LanguageDir = TR716_DATA_DIR "/language";
    ws.Prompts = &prompts;
    ws.Data.Channels = {tr716::DefaultChannel(ws.Identity)};
  }
};

// Each number becomes a blank channel marked in use, all with the same receive frequency record,
// kept in the order given. This lets the rows below check that the dialog sorts them, for example
// {5, 3, 201} lists as "2", "4", "PA".
std::vector<ChannelRecord> InUse(std::initializer_list<int> numbers) {
  std::vector<ChannelRecord> list;
  for (int n : numbers) {
    ChannelRecord c = tr716::BlankChannel(n);
    c.InUse = 1;
    c.RxFreq = tr716::FrequencyField::FromRecord("043000000");
    list.push_back(c);
  }
  return list;
}

// qFatal stops the whole run if the window never becomes active, because every later key click and
// focus comparison would go to the wrong widget.
std::unique_ptr<FrmOption> Open(Fixture& f) {
  auto dlg = std::make_unique<FrmOption>(f.ws);
  dlg->show();
  if (!QTest::qWaitForWindowActive(dlg.get())) qFatal("dialog not active");
  return dlg;
}

// List and Char find controls by object name plus index, so List(dlg, 7) is "Combo1_7" and
// Char(dlg, 4) is "Text1_4".
QComboBox* List(QWidget* dlg, int i) {
  return Ctl<QComboBox>(dlg, QStringLiteral("Combo1_%1").arg(i));
}
QLineEdit* Char(QWidget* dlg, int i) {
  return Ctl<QLineEdit>(dlg, QStringLiteral("Text1_%1").arg(i));
}
void ClickOk(QWidget* dlg) {
  QTest::mouseClick(Ctl<QPushButton>(dlg, "CommandOK"), Qt::LeftButton);
}

// The message names the box expression and the index, so a failed pick reports something like
// "display item 2" rather than a bare false.
#define Choose(box, index) QVERIFY2(Pick((box), (index)), #box " item " #index)

}  // namespace

// Qt Test runs each private slot as a test; a slot ending in _data adds the columns and rows that
// the slot of the same name fetches with QFETCH.
class FrmOptionTest : public QObject {
  Q_OBJECT

 private slots:
  void controlsCarryTheirNamesAndItems();
  void powerOnChannelList_data();
  void powerOnChannelList();
  void valuesWithoutAnItemAreStoredAsShown();
  void displayModeDrivesWorkModeAndChannelDisplay();
  void powerOnTextBoxes();
  void password_data();
  void password();
  void passwordSwitchHidesTheBox();
  void cancelChangesNothing();
  void enterMovesOn();
  void captionsFitInBothLanguages();
  void settingsTheRadioNeverReceivesSaySo();
  void openedFromTheMainWindow();
};

void FrmOptionTest::controlsCarryTheirNamesAndItems() {
  Fixture f;
  auto dlg = Open(f);
  QCOMPARE(dlg->objectName(), QStringLiteral("FrmOption"));
  QCOMPARE(dlg->windowTitle(), QString::fromStdString(f.ws.LangText(1701)));
  // Every one of the kLists combo boxes must exist, and each caption label must have text, except
  // list 18, which sits beside list 0.
  for (int i = 0; i < FrmOption::kLists; ++i) {
    QVERIFY(List(dlg.get(), i) != nullptr);
    if (i != 18)
      QVERIFY(!Ctl<QLabel>(dlg.get(), QStringLiteral("Label1_%1").arg(i))->text().isEmpty());
  }
  for (const char* name : {"Check1_0", "Check1_5", "Check2", "Text1_0", "Text1_6", "Text2",
                           "Label2", "Label3", "CommandOK", "CommandCancel"}) {
    QVERIFY2(dlg->findChild<QWidget*>(QLatin1String(name)) != nullptr, name);
  }
  // One expected item count per list, 24 in all, so kLists must not exceed 24. The last five lists
  // hold no items; list 19 is the one also checked to be disabled below.
  const int counts[] = {3, 2, 1, 21, 26, 3, 3, 5, 32, 4, 31, 4, 2, 2, 2, 3, 3, 2, 2, 0, 0, 0, 0, 0};
  for (int i = 0; i < FrmOption::kLists; ++i) QCOMPARE(List(dlg.get(), i)->count(), counts[i]);
  // List 10 has 31 items, and the last one, index 30, is language text 1782 followed by "30".
  QCOMPARE(List(dlg.get(), 10)->itemText(30), QString::fromStdString(f.ws.LangText(1782)) + "30");
  QCOMPARE(List(dlg.get(), 7)->itemText(4), QStringLiteral("Always"));
  // The reserved lists are not a stop on the way through the form.
  QVERIFY(!List(dlg.get(), 19)->isEnabled());
}

// Each row gives the channels, the stored OptionChannel, the items list 2 must show, the item
// shown and what OK stores. Channel n lists as n-1 and 201 and 202 list as "PA" and "PB", sorted,
// so stored 200 means "PA" and 201 means "PB". Channel 203 gives no item. A stored value with no
// item shows the first item, and OK then stores that: in "PB absent", 201 shows "2" and stores 2,
// and in "out of range", 250 stores 9.
void FrmOptionTest::powerOnChannelList_data() {
  QTest::addColumn<std::vector<ChannelRecord>>("channels");
  QTest::addColumn<int>("stored");
  QTest::addColumn<QStringList>("items");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<int>("okStores");
  QTest::newRow("PB present") << InUse({1, 202, 201}) << 201 << QStringList{"0", "PA", "PB"} << "PB"
                              << 201;
  QTest::newRow("PB absent") << InUse({5, 3, 201}) << 201 << QStringList{"2", "4", "PA"} << "2"
                             << 2;
  QTest::newRow("PA present") << InUse({201, 203}) << 200 << QStringList{"PA"} << "PA" << 200;
  QTest::newRow("no channels") << std::vector<ChannelRecord>{} << 7 << QStringList{"0"} << "0" << 0;
  QTest::newRow("channel number 1 is 0") << InUse({1, 2}) << 0 << QStringList{"0", "1"} << "0" << 0;
  QTest::newRow("out of range") << InUse({10, 20}) << 250 << QStringList{"9", "19"} << "9" << 9;
}

// Only list 2 is checked here. OK must accept the dialog and write the shown item's value back,
// not the value it opened with.
void FrmOptionTest::powerOnChannelList() {
  QFETCH(std::vector<ChannelRecord>, channels);
  QFETCH(int, stored);
  QFETCH(QStringList, items);
  QFETCH(QString, shown);
  QFETCH(int, okStores);
  Fixture f;
  f.ws.Data.Channels = channels;
  f.ws.Data.Option.OptionChannel = static_cast<std::int16_t>(stored);
  auto dlg = Open(f);
  QCOMPARE(Items(List(dlg.get(), 2)), items);
  QCOMPARE(List(dlg.get(), 2)->currentText(), shown);
  ClickOk(dlg.get());
  QCOMPARE(dlg->result(), int(QDialog::Accepted));
  QCOMPARE(int(f.ws.Data.Option.OptionChannel), okStores);
}

// A value outside a list's range, such as 300 or -4, opens at index 0, and OK stores that 0; 31 is
// kept because list 8 has 32 items. List 2 is skipped because its items come from the channels, as
// tested above. FunctionKeys 5 ticks Check1_0 and is stored as 1, while PasswordOn 9 leaves Check2
// unticked and is stored as 0.
void FrmOptionTest::valuesWithoutAnItemAreStoredAsShown() {
  Fixture f;
  tr716::OptionRecord& o = f.ws.Data.Option;
  for (int i = 0; i < tr716::kOptionLists; ++i)
    if (i != 2) o.*tr716::OptionListField(i) = 300;  // from a damaged or foreign file
  o.OptionList8 = 31;                                // in range: kept
  o.OptionList3 = -4;
  o.FunctionKeys = 5;  // any value other than 0 ticks its box
  o.PasswordOn = 9;
  // This is a copy taken before opening, so that PowerOnText can be compared after OK to show that
  // untouched boxes leave it as it was.
  const tr716::OptionRecord before = o;
  auto dlg = Open(f);
  for (int i = 0; i < tr716::kOptionLists; ++i) {
    if (i == 2) continue;
    QCOMPARE(List(dlg.get(), i)->currentIndex(), i == 8 ? 31 : 0);
  }
  QVERIFY(Ctl<QCheckBox>(dlg.get(), "Check1_0")->isChecked());
  QVERIFY(!Ctl<QCheckBox>(dlg.get(), "Check2")->isChecked());
  ClickOk(dlg.get());

  for (int i = 0; i < tr716::kOptionLists; ++i) {
    if (i == 2) continue;
    QCOMPARE(int(o.*tr716::OptionListField(i)), i == 8 ? 31 : 0);
  }
  QCOMPARE(o.FunctionKeys, std::int16_t(1));
  QCOMPARE(o.PasswordOn, std::int16_t(0));
  QCOMPARE(o.PowerOnText, before.PowerOnText);
  // The block now encodes: nothing the dialog stored stops the encoder.
  QVERIFY(tr716::SetCommDataByOption(f.ws.Data.Option, OptionExtrasOf(f.ws.Data), f.ws.Identity,
                                     f.ws.Image)
              .ok());
  // Nothing in this test led the dialog to ask a question.
  QVERIFY(f.prompts.asked.empty());
}

// List 0 governs list 1's value and enabling, and whether list 18 is visible. Opening only sets
// the enabling, so the stored positions 0 and 1 survive until the user picks in list 0.
void FrmOptionTest::displayModeDrivesWorkModeAndChannelDisplay() {
  Fixture f;
  f.ws.Data.Option.OptionList0 = 1;
  f.ws.Data.Option.OptionList1 = 0;
  f.ws.Data.Option.OptionList18 = 1;
  auto dlg = Open(f);
  QComboBox* display = List(dlg.get(), 0);
  QComboBox* work = List(dlg.get(), 1);
  QComboBox* shows = List(dlg.get(), 18);
  // Opening shows the stored positions; only the enabling follows list 0.
  QVERIFY(!work->isEnabled());
  QCOMPARE(work->currentIndex(), 0);
  QVERIFY(shows->isVisible());
  QCOMPARE(shows->currentIndex(), 1);

  // Picking 2 sets list 1 to 1 and enables it, then hides list 18 and resets it to 0. Picking 0
  // sets list 1 to 0, enabled. Picking 1 sets list 1 to 1, disabled, and shows list 18 again.
  Choose(display, 2);
  QCOMPARE(work->currentIndex(), 1);
  QVERIFY(work->isEnabled());
  QCOMPARE(shows->currentIndex(), 0);
  QVERIFY(!shows->isVisible());
  Choose(display, 0);
  QCOMPARE(work->currentIndex(), 0);
  QVERIFY(work->isEnabled());
  Choose(display, 1);
  QCOMPARE(work->currentIndex(), 1);
  QVERIFY(!work->isEnabled());
  QVERIFY(shows->isVisible());
  Choose(shows, 1);
  ClickOk(dlg.get());
  QCOMPARE(f.ws.Data.Option.OptionList0, std::int16_t(1));
  QCOMPARE(f.ws.Data.Option.OptionList1, std::int16_t(1));
  QCOMPARE(f.ws.Data.Option.OptionList18, std::int16_t(1));
}

void FrmOptionTest::powerOnTextBoxes() {
  Fixture f;
  // The s literal keeps the trailing NUL in the string. The text spreads one character per box
  // over seven boxes: a space and a NUL both show as an empty box, and boxes past the end are
  // empty.
  f.ws.Data.Option.PowerOnText = "AB C\0"s;
  auto dlg = Open(f);
  const QStringList shown = {"A", "B", "", "C", "", "", ""};
  for (int i = 0; i < 7; ++i) QCOMPARE(Char(dlg.get(), i)->text(), shown[i]);

  // One character per box, the focus moving on; "\" and "~" are not on the radio's display.
  QLineEdit* fifth = Char(dlg.get(), 4);
  fifth->setFocus();
  QTest::keyClick(fifth, '\\');
  QTest::keyClick(fifth, '~');
  QCOMPARE(fifth->text(), QString());
  QCOMPARE(QApplication::focusWidget(), fifth);
  QTest::keyClick(fifth, 'x');
  QCOMPARE(fifth->text(), QStringLiteral("x"));
  QCOMPARE(QApplication::focusWidget(), Char(dlg.get(), 5));
  QTest::keyClick(QApplication::focusWidget(), '9');
  QCOMPARE(Char(dlg.get(), 5)->text(), QStringLiteral("9"));
  QCOMPARE(QApplication::focusWidget(), Char(dlg.get(), 6));
  ClickOk(dlg.get());
  // Each empty box is stored as a space, so the original space, the two typed characters and the
  // empty seventh box give "AB Cx9 ", seven characters.
  QCOMPARE(f.ws.Data.Option.PowerOnText, std::string("AB Cx9 "));
}

// Only digits are kept, at most six of them. A shorter password is ended with a NUL, which the s
// literal keeps: "1a2b-3 " becomes "123" plus NUL and empty becomes a lone NUL. Six digits fill
// the field with no NUL.
void FrmOptionTest::password_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<std::string>("stored");
  QTest::newRow("four digits, NUL after") << "1234"
                                          << "1234\0"s;
  QTest::newRow("six digits fill the field") << "123456"
                                             << "123456"s;
  QTest::newRow("a seventh digit is refused") << "1234567"
                                              << "123456"s;
  QTest::newRow("only digits") << "1a2b-3 "
                               << "123\0"s;
  QTest::newRow("empty") << ""
                         << "\0"s;
}

// The stored "99" plus NUL shows as "99". Select-all followed by Backspace empties the box, so the
// typed characters replace it rather than being appended.
void FrmOptionTest::password() {
  QFETCH(QString, typed);
  QFETCH(std::string, stored);
  Fixture f;
  f.ws.Data.Option.PasswordOn = 1;
  f.ws.Data.Option.PowerOnPassword = "99\0"s;
  auto dlg = Open(f);
  auto* box = Ctl<QLineEdit>(dlg.get(), "Text2");
  QVERIFY(box->isVisible());
  QCOMPARE(box->text(), QStringLiteral("99"));
  box->setFocus();
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClicks(box, typed);
  ClickOk(dlg.get());
  QCOMPARE(f.ws.Data.Option.PowerOnPassword, stored);
  QCOMPARE(f.ws.Data.Option.PasswordOn, std::int16_t(1));
}

void FrmOptionTest::passwordSwitchHidesTheBox() {
  Fixture f;
  f.ws.Data.Option.PasswordOn = 1;
  f.ws.Data.Option.PowerOnPassword = "4711\0"s;
  auto dlg = Open(f);
  auto* box = Ctl<QLineEdit>(dlg.get(), "Text2");
  auto* sw = Ctl<QCheckBox>(dlg.get(), "Check2");
  const QSize size = dlg->size();
  // Clicks 6 pixels from the left at mid-height, not at the widget's centre, which QTest uses by
  // default.
  QTest::mouseClick(sw, Qt::LeftButton, {}, QPoint(6, sw->height() / 2));
  QVERIFY(!sw->isChecked());
  QVERIFY(!box->isVisible());
  QVERIFY(!Ctl<QLabel>(dlg.get(), "Label3")->isVisible());
  QCOMPARE(dlg->size(), size);  // the form keeps its shape
  sw->setFocus();
  // Space ticks the box again and the password box comes back; the second Space unticks it, so OK
  // stores PasswordOn 0.
  QTest::keyClick(sw, Qt::Key_Space);
  QVERIFY(box->isVisible());
  QTest::keyClick(sw, Qt::Key_Space);
  ClickOk(dlg.get());
  QCOMPARE(f.ws.Data.Option.PasswordOn, std::int16_t(0));
  QCOMPARE(f.ws.Data.Option.PowerOnPassword, "4711\0"s);  // kept for when it is switched on
}

// Each of the three ways of leaving gets a fresh Fixture. Saved is set equal to Data so that
// DataSetModified starts out false, and the test then changes lists, boxes and texts before
// leaving. The out-of-range 40 must come back unchanged rather than be reset to an item, and
// MonitorLock and BandSwitchUnlock, outside the option record, must keep their values too.
void FrmOptionTest::cancelChangesNothing() {
  for (const char* how : {"CommandCancel", "Escape", "close"}) {
    Fixture f;
    f.ws.Data.Channels = InUse({1, 2, 201});
    f.ws.Data.Option.OptionList0 = 2;
    f.ws.Data.Option.OptionList3 = 40;  // out of range: must stay as it was
    f.ws.Data.MonitorLock = 1;
    f.ws.Saved = f.ws.Data;
    const tr716::OptionRecord before = f.ws.Data.Option;
    auto dlg = Open(f);
    Choose(List(dlg.get(), 0), 1);
    Choose(List(dlg.get(), 2), 2);
    Choose(List(dlg.get(), 9), 3);
    for (const char* box : {"Check1_0", "Check1_3", "Check1_4", "Check1_5", "Check2"})
      Ctl<QCheckBox>(dlg.get(), box)->click();
    QTest::keyClicks(Char(dlg.get(), 0), "Z");
    QTest::keyClicks(Ctl<QLineEdit>(dlg.get(), "Text2"), "12");
    if (QString(how) == "CommandCancel") {
      Ctl<QPushButton>(dlg.get(), how)->click();
    } else if (QString(how) == "Escape") {
      // Escape is sent while a combo box has the focus, and it still rejects the dialog.
      QTest::keyClick(List(dlg.get(), 9), Qt::Key_Escape);
    } else {
      dlg->close();
    }
    QCOMPARE(dlg->result(), int(QDialog::Rejected));
    QVERIFY2(f.ws.Data.Option == before, how);
    QCOMPARE(f.ws.Data.MonitorLock, std::uint8_t(1));
    QCOMPARE(f.ws.Data.BandSwitchUnlock, std::uint8_t(0));
    QVERIFY2(!tr716::DataSetModified(f.ws), how);
  }
}

// Return on a list and keypad Enter on a check box move focus to the next control and leave the
// dialog open instead of accepting it.
void FrmOptionTest::enterMovesOn() {
  Fixture f;
  auto dlg = Open(f);
  QCOMPARE(QApplication::focusWidget(), List(dlg.get(), 0));
  QTest::keyClick(List(dlg.get(), 0), Qt::Key_Return);
  QVERIFY(dlg->isVisible());
  QCOMPARE(QApplication::focusWidget(), List(dlg.get(), 1));
  auto* sw = Ctl<QCheckBox>(dlg.get(), "Check1_2");
  sw->setFocus();
  QTest::keyClick(sw, Qt::Key_Enter, Qt::KeypadModifier);
  QVERIFY(dlg->isVisible());
  QCOMPARE(QApplication::focusWidget(), Ctl<QWidget>(dlg.get(), "Check1_3"));
  // Entering a power-on box by keyboard selects its character, so typing replaces it.
  auto* first = Char(dlg.get(), 0);
  auto* before = Ctl<QCheckBox>(dlg.get(), "Check1_5");
  before->setFocus();
  QTest::keyClick(before, Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), first);
  // The default record's first power-on character is expected to be "W", and it is wholly selected
  // on entry.
  QCOMPARE(first->selectedText(), QStringLiteral("W"));
}

// Language 2 is the Chinese one used in the print test. Setting OptionList0 to 1 and PasswordOn to
// 1 makes list 18 and the password box visible, so their captions are also checked for clipping.
void FrmOptionTest::captionsFitInBothLanguages() {
  for (int language : {1, 2}) {
    Fixture f;
    f.ws.Language.SetLanguage(language);
    f.ws.Data.Option.OptionList0 = 1;  // list 18 shown beside list 0
    f.ws.Data.Option.PasswordOn = 1;
    auto dlg = Open(f);
    QCOMPARE(ClippedCaptions(dlg.get()), QStringList());
    QVERIFY(!Ctl<QLabel>(dlg.get(), "Label1_17")->text().isEmpty());
    // The picture is kept under a name per language, FrmOption_1 and FrmOption_2.
    KeepPicture(dlg.get(), QStringLiteral("FrmOption_%1").arg(language));
  }
}

// The time-out timer, voice prompt and key beep are kept in the data file only: a grey note
// beside each says so, in both languages, and no other list carries one.
void FrmOptionTest::settingsTheRadioNeverReceivesSaySo() {
  // Notes are found by the object name prefix LabelKeptInFile_, and the part after the underscore
  // is their list's number. Each note must read language text 6625 in parentheses, carry text 6626
  // as tool tip, and start at or right of its list's right edge with its vertical centre inside
  // the list's height.
  for (int language : {1, 2}) {
    Fixture f;
    f.ws.Language.SetLanguage(language);
    auto dlg = Open(f);
    QStringList noted;
    for (const QLabel* note : dlg->findChildren<QLabel*>()) {
      if (!note->objectName().startsWith("LabelKeptInFile_")) continue;
      noted << note->objectName().section('_', 1);
      QCOMPARE(note->text(), "(" + QString::fromStdString(f.ws.LangText(6625)) + ")");
      QCOMPARE(note->toolTip(), QString::fromStdString(f.ws.LangText(6626)));
      QVERIFY(note->isVisible());
      const int list = note->objectName().section('_', 1).toInt();
      // On the row of its list, to the right of it.
      const QRect box = List(dlg.get(), list)->geometry();
      QVERIFY(note->geometry().left() >= box.right());
      QVERIFY(note->geometry().center().y() > box.top() &&
              note->geometry().center().y() < box.bottom());
    }
    noted.sort();
    // The numbers sort as strings, so "13" comes before "4" and "6".
    QCOMPARE(noted, QStringList({"13", "4", "6"}));
    QCOMPARE(ClippedCaptions(dlg.get()), QStringList());
  }
}

// The configuration directory is a temporary one, given both through the environment and through
// ws.Paths. Prompts are set after StartUp. Node N4's text is set to "stale", so that a rebuild of
// the tree shows up as changed text.
void FrmOptionTest::openedFromTheMainWindow() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  qputenv("TR716_CONFIG_DIR", dir.path().toUtf8());
  tr716::Workspace ws;
  ws.Paths.DataDir = TR716_DATA_DIR;
  ws.Paths.ConfigDir = dir.path().toStdString();
  StartUp(ws);
  ScriptedPrompts prompts;
  ws.Prompts = &prompts;
  tr716::FrmMain win(ws);
  QVERIFY(win.Action("MnuViewSetMode")->isEnabled());
  QTreeWidgetItem* node = win.TreeNode("N4");
  QVERIFY(node != nullptr);
  node->setText(0, QStringLiteral("stale"));

  // Cancel: nothing stored, the tree as it was.
  QVERIFY(WithModalDialog([&] { win.TreeNodeClick("N4"); },
                          [&](QDialog* dlg) {
                            QCOMPARE(dlg->objectName(), QStringLiteral("FrmOption"));
                            Pick(List(dlg, 7), 4);
                            Ctl<QPushButton>(dlg, "CommandCancel")->click();
                          }));
  QCOMPARE(ws.Data.Option.OptionList7, std::int16_t(0));
  QVERIFY(!tr716::DataSetModified(ws));
  QCOMPARE(win.TreeNode("N4")->text(0), QStringLiteral("stale"));

  // OK from the Edit menu: stored, and the tree is built again.
  QVERIFY(WithModalDialog([&] { win.Action("MnuViewSetMode")->trigger(); },
                          [&](QDialog* dlg) {
                            Pick(List(dlg, 7), 4);
                            ClickOk(dlg);
                          }));
  QCOMPARE(ws.Data.Option.OptionList7, std::int16_t(4));
  QCOMPARE(win.TreeNode("N4")->text(0), QString::fromStdString(ws.LangText(5021)));
  // prompts is declared after ws and so is destroyed first. Pointing ws at its own Silent keeps ws
  // from holding a pointer to an object already gone.
  ws.Prompts = &ws.Silent;
}

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this source file.
QTEST_MAIN(FrmOptionTest)
#include "test_frm_option.moc"
