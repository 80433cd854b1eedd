// The channel edit dialog, driven through its real controls.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "common/scripted_prompts.h"
#include "editor_test_support.h"
#include "image/workspace.h"
#include "model/channel_list.h"
#include "ui/channel/frm_chedit.h"

using namespace tr716;

using tr716::ChannelRecord;

namespace {

// Each test builds its own Fixture, so the workspace, its channel list and the recorded prompts
// never carry over between tests. The scripted prompts answer Ok and keep every text shown, in
// order, which is what the `asked` and `Texts()` checks read.
struct Fixture {
  tr716::Workspace ws;
  tr716::testing::ScriptedPrompts prompts{tr716::PromptAnswer::Ok};
  Fixture() {
    // The dialog takes its captions from this directory, so the tests that check for a non-empty
    // title or button text depend on it.
    ws.Language.LanguageDir = TR716_DATA_DIR "/language";
    // The workspace holds only a pointer, so the prompts member must outlive every dialog opened
    // on this workspace. It does, because dialogs are opened from the fixture's own scope.
    ws.Prompts = &prompts;
    ws.Flags = {1, 1, 1, 0};
    // One channel is present from the start. clearedFrequencyDeletesButNotTheVfo finds it as row
    // 203, the row whose receive box may not be cleared.
    ws.Data.Channels = {tr716::DefaultChannel(ws.Identity)};
  }
  // Linear search that returns the first record with that number, or nullptr. The pointer aims
  // into the vector, so it is only good until the channel list is next changed, for example by
  // another OK.
  const ChannelRecord* Find(int no) const {
    for (const auto& c : ws.Data.Channels)
      if (c.ChannelNo == no) return &c;
    return nullptr;
  }
};

// Builds an in-use channel whose receive frequency is given as the stored nine-digit record. In
// this file "040000000" shows as 400 MHz, so one record unit is 10 Hz. The name is "CH" plus the
// number followed by a NUL character.
ChannelRecord Channel(int no, const std::string& rxDigits) {
  ChannelRecord c = tr716::BlankChannel(no);
  c.InUse = 1;
  c.RxFreq = tr716::FrequencyField::FromRecord(rxDigits);
  c.Name = std::string("CH") + std::to_string(no) + '\0';
  return c;
}

template <typename T>
T* Ctl(QWidget* dialog, const char* name) {
  // Controls are found by object name, so renaming a widget in the dialog breaks these lookups.
  T* w = dialog->findChild<T*>(QLatin1String(name));
  // qFatal ends the whole run, so every caller may dereference the result without a check.
  if (w == nullptr) qFatal("no control %s", name);
  return w;
}

// Opens the dialog on channel row `no` and waits until it takes keys.
std::unique_ptr<FrmCHEdit> Open(Fixture& f, int no) {
  // The unique_ptr owns the dialog, and the dialog is destroyed when the returned pointer goes out
  // of scope in the test.
  auto dlg = std::make_unique<FrmCHEdit>(f.ws, no);
  dlg->show();
  // Key clicks only reach a window that is active, so every later keyboard step depends on this
  // wait.
  if (!QTest::qWaitForWindowActive(dlg.get())) qFatal("dialog not active");
  return dlg;
}

void Type(QLineEdit* box, const QString& text) {
  // Focus comes first so the key events go through the box's own handlers. Select-all plus
  // Backspace then empties it the way a user would. This matters because the dialog reacts to each
  // edit, for example by enabling fields or moving the transmit box.
  box->setFocus();
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Backspace);
  // An empty text leaves the box cleared, which is how the tests simulate deleting a frequency.
  if (!text.isEmpty()) QTest::keyClicks(box, text);
}

// Picks a list item by keyboard, the way a user does without opening the list.
bool Pick(QComboBox* box, int index) {
  box->setFocus();
  // Home first makes the result independent of the current item. Each Down then moves one item, so
  // reaching item 3 takes three presses.
  QTest::keyClick(box, Qt::Key_Home);
  for (int i = 0; i < index; ++i) QTest::keyClick(box, Qt::Key_Down);
  // Returns false when the list has fewer items than asked for or the keys did not land on that
  // index, so the caller can fail with a message.
  return box->currentIndex() == index;
}
// QVERIFY2 returns from the enclosing function on failure, so Choose only works inside a void test
// slot. On failure it reports the box expression and the index as written.
#define Choose(box, index) QVERIFY2(Pick((box), (index)), #box " item " #index)

void ClickOk(QWidget* dlg) {
  // Clicking through the mouse runs the same path as a user, including any refusal prompt that
  // keeps the dialog open.
  QTest::mouseClick(Ctl<QPushButton>(dlg, "CommandOK"), Qt::LeftButton);
}

QStringList Items(const QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

// These controls stay disabled while the receive box is empty and become enabled once it holds a
// frequency, as emptyRowOpensDisabledAndOkAddsChannel checks in both directions.
const char* const kFieldsBesideReceive[] = {"Text1_1",  "Text1_2",   "Text1_8",   "Text1_10",
                                            "Combo2",   "Combo1_0",  "Combo1_4",  "Combo1_5",
                                            "Combo1_9", "Combo1_10", "Combo1_13", "Check1",
                                            "Check4_0", "Check6",    "Text2",     "Check7"};

}  // namespace

class FrmCHEditTest : public QObject {
  Q_OBJECT

 private slots:
  void controlsCarryTheirNames();
  void emptyRowOpensDisabledAndOkAddsChannel();
  void clearedFrequencyDeletesButNotTheVfo();
  // QtTest runs each `_data` slot first and then runs the paired slot once per row, with QFETCH
  // reading that row's columns.
  void transmitBoxDecidesDirectionAndOffset_data();
  void transmitBoxDecidesDirectionAndOffset();
  void offsetAndDirectionMoveTheTransmitBox();
  void okWithoutEditsKeepsTheChannel();
  void storedValueThatIsNoFrequencyIsToldOnce();
  void pttIdCodeIsPadded_data();
  void pttIdCodeIsPadded();
  void specialChannelsHaveNoPttIdCode();
  void pttIdKindsExcludeEachOther();
  void displayItemSkipsValueThree_data();
  void displayItemSkipsValueThree();
  void toneModesShowTheirListsAndRoundTrip();
  void squelchListFollowsTonesAndSignalling_data();
  void squelchListFollowsTonesAndSignalling();
  void reverseAndTalkaroundExcludeEachOther();
  void signallingListsFollowFlags();
  void cancelChangesNothing();
  void keyboardWalksTheForm();
  void clickIntoAFilledBoxReplacesItsText();
};

void FrmCHEditTest::controlsCarryTheirNames() {
  Fixture f;
  // Row 203 already exists in the fixture, so this opens the dialog on a stored channel rather
  // than on an empty row.
  auto dlg = Open(f, 203);
  QCOMPARE(dlg->objectName(), QStringLiteral("FrmCHEdit"));
  for (const char* name :
       {"Text1_0",  "Text1_1",  "Text1_2",   "Text1_8",   "Text1_10",  "Text2",
        "Combo1_0", "Combo1_1", "Combo1_2",  "Combo1_4",  "Combo1_5",  "Combo1_6",
        "Combo1_7", "Combo1_8", "Combo1_9",  "Combo1_10", "Combo1_12", "Combo1_13",
        "Combo2",   "Combo3_0", "Combo3_3",  "Combo4_0",  "Combo4_2",  "Check1",
        "Check2_0", "Check2_1", "Check4_0",  "Check4_1",  "Check5",    "Check6",
        "Check7",   "Label1_0", "Label2_13", "Label3",    "CommandOK", "CommandCancel"}) {
    QVERIFY2(dlg->findChild<QWidget*>(QLatin1String(name)) != nullptr, name);
  }
  // Captions come from the language file; only that they arrived is checked here.
  QVERIFY(!dlg->windowTitle().isEmpty());
  QVERIFY(!Ctl<QPushButton>(dlg.get(), "CommandOK")->text().isEmpty());
  // The lists are checked by size, plus one item for the list whose text is known, to guard
  // against a list built short or in another order.
  QCOMPARE(Ctl<QComboBox>(dlg.get(), "Combo3_2")->count(), 512);
  QCOMPARE(Ctl<QComboBox>(dlg.get(), "Combo3_2")->itemText(19), QStringLiteral("023"));
  QCOMPARE(Ctl<QComboBox>(dlg.get(), "Combo3_0")->count(), 51);
  QCOMPARE(Ctl<QComboBox>(dlg.get(), "Combo1_12")->count(), 10);
}

void FrmCHEditTest::emptyRowOpensDisabledAndOkAddsChannel() {
  Fixture f;
  auto dlg = Open(f, 6);  // the row labelled "5"
  auto* rx = Ctl<QLineEdit>(dlg.get(), "Text1_0");
  QVERIFY(rx->isEnabled());
  // No channel 6 exists yet, so the receive box opens empty and every other field in
  // kFieldsBesideReceive starts disabled.
  QVERIFY(rx->text().isEmpty());
  for (const char* name : kFieldsBesideReceive)
    QVERIFY2(!dlg->findChild<QWidget*>(QLatin1String(name))->isEnabled(), name);

  Type(rx, QStringLiteral("400.125"));
  for (const char* name : kFieldsBesideReceive)
    QVERIFY2(dlg->findChild<QWidget*>(QLatin1String(name))->isEnabled(), name);
  // With no offset chosen, the transmit box copies the receive frequency and formats it with five
  // decimals: 400.125 becomes "400.12500".
  QCOMPARE(Ctl<QLineEdit>(dlg.get(), "Text1_10")->text(), QStringLiteral("400.12500"));

  // Clearing the receive box again disables the other fields, so the enabling follows each edit
  // and does not happen only once.
  Type(rx, QString());
  QVERIFY(!Ctl<QWidget>(dlg.get(), "Combo1_0")->isEnabled());
  Type(rx, QStringLiteral("400.125"));
  ClickOk(dlg.get());

  QCOMPARE(dlg->result(), int(QDialog::Accepted));
  QVERIFY(f.prompts.asked.empty());
  // Before the OK the list held only the fixture's default channel, so the new row makes two.
  QCOMPARE(f.ws.Data.Channels.size(), std::size_t(2));
  const ChannelRecord& added = f.ws.Data.Channels.back();
  QCOMPARE(added.ChannelNo, std::int16_t(6));
  QCOMPARE(added.InUse, std::int16_t(1));
  // 400.125 MHz is stored as 40012500 units of 10 Hz, zero-padded to nine digits. The record
  // checks that follow show the defaults a newly added channel receives.
  QCOMPARE(added.RxFreq.Record(), std::string("040012500"));
  QCOMPARE(added.TxOffset.Record(), std::string("000000000"));
  QCOMPARE(added.OffsetDir, std::int16_t(0));
  QCOMPARE(added.Name, std::string(7, ' '));
  QCOMPARE(added.ChannelCode, std::string("00000"));
  QCOMPARE(added.Spare1, std::int16_t(0));
}

void FrmCHEditTest::clearedFrequencyDeletesButNotTheVfo() {
  Fixture f;
  f.ws.Data.Channels = {Channel(1, "040000000"), Channel(6, "040100000"),
                        tr716::DefaultChannel(f.ws.Identity)};
  f.ws.Data.Alert.AlarmChannel = 6;
  {
    auto dlg = Open(f, 6);
    Type(Ctl<QLineEdit>(dlg.get(), "Text1_0"), QString());
    ClickOk(dlg.get());
    QCOMPARE(dlg->result(), int(QDialog::Accepted));
  }
  // Clearing the receive box and pressing OK removes the row from the list instead of storing an
  // empty channel, and it does so without asking.
  QVERIFY(f.Find(6) == nullptr);
  QCOMPARE(f.ws.Data.Channels.size(), std::size_t(2));
  QCOMPARE(f.ws.Data.Alert.AlarmChannel, std::uint8_t(1));  // follows the channel list
  QVERIFY(f.prompts.asked.empty());

  auto dlg = Open(f, 203);
  auto* rx = Ctl<QLineEdit>(dlg.get(), "Text1_0");
  Type(rx, QString());
  ClickOk(dlg.get());
  // Row 203 refuses an empty receive box. The dialog stays open, puts focus back on the box and
  // keeps the channel.
  QCOMPARE(f.prompts.Texts(), std::vector<std::string>{"VFO can't be null!"});
  QVERIFY(dlg->isVisible());
  QCOMPARE(QApplication::focusWidget(), rx);
  QVERIFY(f.Find(203) != nullptr);
  QCOMPARE(f.ws.Data.Channels.size(), std::size_t(2));
}

void FrmCHEditTest::transmitBoxDecidesDirectionAndOffset_data() {
  QTest::addColumn<QString>("rx");
  QTest::addColumn<QString>("tx");
  QTest::addColumn<int>("direction");
  QTest::addColumn<QString>("offset");
  // The "refused" column names the box OK refuses first, and the "corrected" column holds the text
  // typed into that box before OK is pressed again.
  QTest::addColumn<QString>("refused");    // the box OK refuses first; empty: none
  QTest::addColumn<QString>("corrected");  // typed into it afterwards
  QTest::newRow("plus") << "400.125"
                        << "405.125" << 2 << "000500000"
                        << ""
                        << "";
  QTest::newRow("minus") << "405.125"
                         << "400.125" << 1 << "000500000"
                         << ""
                         << "";
  QTest::newRow("equal") << "400.125"
                         << "400.125" << 0 << "000000000"
                         << ""
                         << "";
  QTest::newRow("empty transmit is simplex") << "430"
                                             << "" << 0 << "000000000"
                                             << ""
                                             << "";
  // Outside the band (or no number): said with the band's limits and the box's value; the
  // dialog stays with that box selected, and nothing is stored until it is corrected.
  QTest::newRow("transmit above band") << "400.125"
                                       << "495" << 2 << "000500000"
                                       << "Text1_10"
                                       << "405.125";
  QTest::newRow("receive below band") << "390"
                                      << "405" << 2 << "001500000"
                                      << "Text1_0"
                                      << "410";  // the transmit box follows
  QTest::newRow("transmit no number") << "400.125"
                                      << "4x5" << 2 << "000500000"
                                      << "Text1_10"
                                      << "405.125";
}

void FrmCHEditTest::transmitBoxDecidesDirectionAndOffset() {
  QFETCH(QString, rx);
  QFETCH(QString, tx);
  QFETCH(int, direction);
  QFETCH(QString, offset);
  QFETCH(QString, refused);
  QFETCH(QString, corrected);
  // Each language runs with its own Fixture, so the prompt count and the stored channel from
  // language 1 cannot leak into language 2.
  for (int language : {1, 2}) {
    Fixture f;
    f.ws.Language.SetLanguage(language);
    auto dlg = Open(f, 11);
    auto* rxBox = Ctl<QLineEdit>(dlg.get(), "Text1_0");
    // setText bypasses the keystroke path, so values such as 390 reach the box without passing
    // through any typing filter.
    rxBox->setText(rx);  // as typed or pasted, the box's key rules aside
    Type(Ctl<QLineEdit>(dlg.get(), "Text1_10"), tx);
    ClickOk(dlg.get());
    if (!refused.isEmpty()) {
      auto* box = Ctl<QLineEdit>(dlg.get(), qPrintable(refused));
      QVERIFY(dlg->isVisible());
      // Row 11 started empty, so while the dialog refuses nothing may have been added.
      QVERIFY(f.Find(11) == nullptr);
      QCOMPARE(QApplication::focusWidget(), box);
      // The refused box is selected as a whole, so the correction typed next replaces its old
      // text.
      QCOMPARE(box->selectedText(), box->text());
      QCOMPARE(int(f.prompts.asked.size()), 1);
      const QString said = QString::fromStdString(f.prompts.asked[0].text);
      // The message must start with language text 6620 filled in with the band limits and end with
      // the refused box's text. It is checked by its ends and not compared whole.
      QVERIFY2(said.startsWith(QString::fromStdString(f.ws.LangText(6620))
                                   .arg(QString::fromUtf8("400\u2013489.995 MHz"))),
               qPrintable(said));
      QVERIFY2(said.endsWith(": " + box->text()), qPrintable(said));
      if (language == 2) QVERIFY(editor_test::HasChinese(said.section('\n', 1)));
      // The prompt record is cleared so the final check that nothing was asked covers only the
      // second OK.
      f.prompts.asked.clear();
      Type(box, corrected);
      ClickOk(dlg.get());
    }
    const ChannelRecord* c = f.Find(11);
    QVERIFY(c != nullptr);
    QCOMPARE(c->OffsetDir, std::int16_t(direction));
    QCOMPARE(QString::fromStdString(c->TxOffset.Record()), offset);
    QVERIFY(f.prompts.asked.empty());
  }
}

void FrmCHEditTest::offsetAndDirectionMoveTheTransmitBox() {
  Fixture f;
  f.ws.Data.Channels.push_back(Channel(3, "043000000"));
  auto dlg = Open(f, 3);
  auto* tx = Ctl<QLineEdit>(dlg.get(), "Text1_10");
  QCOMPARE(tx->text(), QStringLiteral("430.00000"));
  Choose(Ctl<QComboBox>(dlg.get(), "Combo2"), 1);
  Type(Ctl<QLineEdit>(dlg.get(), "Text1_1"), QStringLiteral("5"));
  // The direction is set to item 1 with a 5 MHz offset, so 430 − 5 gives 425. Choosing item 2 then
  // gives 430 + 5 = 435.
  QCOMPARE(tx->text(), QStringLiteral("425.00000"));
  Choose(Ctl<QComboBox>(dlg.get(), "Combo2"), 2);
  QCOMPARE(tx->text(), QStringLiteral("435.00000"));
  Choose(Ctl<QComboBox>(dlg.get(), "Combo2"), 1);
  Type(Ctl<QLineEdit>(dlg.get(), "Text1_0"), QStringLiteral("440"));
  // The receive box moves to 440 with direction 1 and offset 5, so the transmit box follows to
  // 435.
  QCOMPARE(tx->text(), QStringLiteral("435.00000"));
  // And the other way: the transmit box sets direction and offset.
  Type(tx, QStringLiteral("447.5"));
  // 447.5 − 440 gives a plus direction and 7.5 MHz, stored below as "000750000".
  QCOMPARE(Ctl<QComboBox>(dlg.get(), "Combo2")->currentIndex(), 2);
  QCOMPARE(Ctl<QLineEdit>(dlg.get(), "Text1_1")->text(), QStringLiteral("7.50000"));
  ClickOk(dlg.get());
  QCOMPARE(f.Find(3)->RxFreq.Record(), std::string("044000000"));
  QCOMPARE(f.Find(3)->OffsetDir, std::int16_t(2));
  QCOMPARE(f.Find(3)->TxOffset.Record(), std::string("000750000"));
}

void FrmCHEditTest::okWithoutEditsKeepsTheChannel() {
  Fixture f;
  ChannelRecord c = Channel(12, "044012500");
  c.TxOffset = tr716::FrequencyField::FromRecord("000500000");
  c.OffsetDir = 1;
  c.Name = "ABCDEFG";
  c.StepIndex = 3;
  c.Bandwidth = 2;
  c.TxPower = 1;
  c.TxInhibit = 1;
  c.Compander = 1;
  c.ScanSkip = 1;
  c.SignalType = 1;
  c.DtmfCode = 15;
  // The value is kept only while the list still offers the entry, and marking entry 9 as empty
  // below removes it from the list.
  c.TwoToneEntry = 9;  // not in use and not shown: kept only while the list offers it
  c.RxToneMode = 1;
  c.RxCtcss = 50;
  c.TxToneMode = 2;
  c.TxDcs = 511;
  c.TxDcsInvert = 1;
  c.Scrambler = 1;
  c.FiveTonePttId = 3;
  c.SquelchMode = 4;
  c.ExtraDisplay = 10;
  c.BusyLock = 2;
  c.PttIdDecode = 1;
  c.ChannelCode = "12345";
  c.Spare1 = 5;  // fields the dialog does not show stay as they are
  c.Spare6 = 7;
  c.PttId = 1;
  f.ws.Data.TwoTone.CallList[9].Empty = 1;
  f.ws.Data.Channels.push_back(c);
  // The alarm channel names a channel that exists, so an OK on this row leaves it as it is.
  f.ws.Data.Alert.AlarmChannel = 12;
  auto dlg = Open(f, 12);
  ClickOk(dlg.get());
  QVERIFY(f.prompts.asked.empty());
  ChannelRecord expected = c;
  expected.TwoToneEntry = 0;  // entry 9 is no longer in use: the list offers the first one
  expected.TxDcsHigh = 1;     // bit 8 of TxDcs 511, kept in step with the code
  QCOMPARE(f.Find(12)->TwoToneEntry, std::int16_t(0));
  // Whole-record equality shows that an OK with no edits changes only the two fields adjusted
  // above, including the fields the dialog never shows.
  QVERIFY(*f.Find(12) == expected);
  QCOMPARE(f.ws.Data.Alert.AlarmChannel, std::uint8_t(12));
}

void FrmCHEditTest::storedValueThatIsNoFrequencyIsToldOnce() {
  Fixture f;
  ChannelRecord c = Channel(4, "04001A500");  // e.g. a damaged channel file
  c.TxOffset = tr716::FrequencyField::FromRecord("0000X0000");
  f.ws.Data.Channels.push_back(c);
  auto dlg = Open(f, 4);
  // Both the receive and the offset records hold a non-digit, yet only one prompt is shown while
  // the dialog opens.
  QCOMPARE(f.prompts.Texts(), std::vector<std::string>{"Not IsNumeric"});
  QCOMPARE(Ctl<QLineEdit>(dlg.get(), "Text1_0")->text(), QStringLiteral("400"));  // the lower limit
  QCOMPARE(Ctl<QLineEdit>(dlg.get(), "Text1_1")->text(), QStringLiteral("0.00000"));
  ClickOk(dlg.get());
  // The fallback values shown in the boxes are what OK stores: the band's lower limit and a zero
  // offset.
  QCOMPARE(f.Find(4)->RxFreq.Record(), std::string("040000000"));
  QCOMPARE(f.Find(4)->TxOffset.Record(), std::string("000000000"));
}

void FrmCHEditTest::pttIdCodeIsPadded_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("stored");
  QTest::newRow("one digit") << "7"
                             << "70000";
  QTest::newRow("two digits") << "12"
                              << "12000";
  QTest::newRow("empty") << ""
                         << "00000";
  QTest::newRow("full, letters ignored") << "1a2b345"
                                         << "12345";
}

void FrmCHEditTest::pttIdCodeIsPadded() {
  QFETCH(QString, typed);
  QFETCH(QString, stored);
  Fixture f;
  f.ws.Data.Channels.push_back(Channel(8, "040000000"));
  auto dlg = Open(f, 8);
  Type(Ctl<QLineEdit>(dlg.get(), "Text2"), typed);
  ClickOk(dlg.get());
  QCOMPARE(QString::fromStdString(f.Find(8)->ChannelCode), stored);
}

void FrmCHEditTest::specialChannelsHaveNoPttIdCode() {
  Fixture f;
  // For rows 201 to 203 the frequency enables the other fields, but the PTT-ID code box and Check7
  // stay disabled.
  for (int no : {201, 202, 203}) {
    auto dlg = Open(f, no);
    Type(Ctl<QLineEdit>(dlg.get(), "Text1_0"), QStringLiteral("440"));
    QVERIFY(Ctl<QWidget>(dlg.get(), "Combo1_0")->isEnabled());
    QVERIFY(!Ctl<QWidget>(dlg.get(), "Text2")->isEnabled());
    QVERIFY(!Ctl<QWidget>(dlg.get(), "Check7")->isEnabled());
  }
  // Row 200 is the contrast case: the same receive frequency enables the PTT-ID code box.
  auto dlg = Open(f, 200);
  Type(Ctl<QLineEdit>(dlg.get(), "Text1_0"), QStringLiteral("440"));
  QVERIFY(Ctl<QWidget>(dlg.get(), "Text2")->isEnabled());
}

void FrmCHEditTest::pttIdKindsExcludeEachOther() {
  Fixture f;
  ChannelRecord c = Channel(4, "040000000");
  c.FiveTonePttId = 3;
  f.ws.Data.Channels.push_back(c);
  auto dlg = Open(f, 4);
  auto* dtmf = Ctl<QComboBox>(dlg.get(), "Combo1_7");
  auto* five = Ctl<QComboBox>(dlg.get(), "Combo1_8");
  QCOMPARE(five->currentIndex(), 3);
  Choose(dtmf, 2);
  // Choosing a non-first item in one PTT-ID list resets the other list to item 0.
  QCOMPARE(five->currentIndex(), 0);
  Choose(five, 1);
  QCOMPARE(dtmf->currentIndex(), 0);
  Choose(five, 0);  // back to the first item leaves the other alone
  Choose(dtmf, 3);
  Choose(five, 0);
  // Returning the 5-tone list to item 0 leaves the DTMF choice of 3 untouched, and that choice is
  // what gets stored.
  QCOMPARE(dtmf->currentIndex(), 3);
  ClickOk(dlg.get());
  QCOMPARE(f.Find(4)->DtmfPttId, std::int16_t(3));
  QCOMPARE(f.Find(4)->FiveTonePttId, std::int16_t(0));
}

void FrmCHEditTest::displayItemSkipsValueThree_data() {
  QTest::addColumn<int>("stored");
  QTest::addColumn<int>("item");
  QTest::addColumn<int>("storedAgain");
  QTest::newRow("2") << 2 << 2 << 2;
  // The display list holds ten items for the values 0, 1, 2 and 4 to 10. Stored values from 4 up
  // sit one item lower, so 4 shows as item 3 and 10 as item 9.
  QTest::newRow("4") << 4 << 3 << 4;
  QTest::newRow("10") << 10 << 9 << 10;
  // A stored value with no item opens on item 0, and the next OK stores 0.
  QTest::newRow("3 has no item") << 3 << 0 << 0;
  QTest::newRow("11 has no item") << 11 << 0 << 0;
}

void FrmCHEditTest::displayItemSkipsValueThree() {
  QFETCH(int, stored);
  QFETCH(int, item);
  QFETCH(int, storedAgain);
  Fixture f;
  ChannelRecord c = Channel(2, "040000000");
  c.ExtraDisplay = static_cast<std::int16_t>(stored);
  f.ws.Data.Channels.push_back(c);
  auto dlg = Open(f, 2);
  QCOMPARE(Ctl<QComboBox>(dlg.get(), "Combo1_12")->currentIndex(), item);
  ClickOk(dlg.get());
  QCOMPARE(int(f.Find(2)->ExtraDisplay), storedAgain);

  auto again = Open(f, 2);
  // Reopening the channel and choosing item 3 stores 4, which proves the mapping in the other
  // direction.
  Choose(Ctl<QComboBox>(again.get(), "Combo1_12"), 3);
  ClickOk(again.get());
  QCOMPARE(int(f.Find(2)->ExtraDisplay), 4);
}

void FrmCHEditTest::toneModesShowTheirListsAndRoundTrip() {
  Fixture f;
  ChannelRecord c = Channel(5, "040000000");
  c.RxToneMode = 1;
  c.RxCtcss = 12;
  c.TxToneMode = 2;
  c.TxDcs = 19;  // D023I
  c.TxDcsInvert = 1;
  f.ws.Data.Channels.push_back(c);
  auto dlg = Open(f, 5);
  auto* rxCtcss = Ctl<QComboBox>(dlg.get(), "Combo3_0");
  auto* txCtcss = Ctl<QComboBox>(dlg.get(), "Combo3_1");
  auto* rxDcs = Ctl<QComboBox>(dlg.get(), "Combo3_2");
  auto* txDcs = Ctl<QComboBox>(dlg.get(), "Combo3_3");
  auto* rxInv = Ctl<QCheckBox>(dlg.get(), "Check2_0");
  auto* txInv = Ctl<QCheckBox>(dlg.get(), "Check2_1");
  // A visible isVisible() result needs the dialog to be shown, which Open ensures. Each tone mode
  // shows only its own list, plus the inverted box for DCS.
  QVERIFY(rxCtcss->isVisible() && !rxDcs->isVisible() && !rxInv->isVisible());
  QCOMPARE(rxCtcss->currentText(), QStringLiteral("97.4"));
  QVERIFY(!txCtcss->isVisible() && txDcs->isVisible() && txInv->isVisible());
  // TxDcs 19 selects list item 19, which Combo3_2 showed as "023" in controlsCarryTheirNames.
  QCOMPARE(txDcs->currentText(), QStringLiteral("023"));
  QVERIFY(txInv->isChecked());

  // Decode becomes DCS 023 inverted, encode becomes CTCSS: each new list starts at its first
  // item and the inverted box starts cleared.
  Choose(Ctl<QComboBox>(dlg.get(), "Combo1_5"), 2);
  QVERIFY(!rxCtcss->isVisible() && rxDcs->isVisible() && rxInv->isVisible());
  QCOMPARE(rxDcs->currentIndex(), 0);
  Choose(rxDcs, 19);
  rxInv->setFocus();
  // Space toggles the focused check box, the keyboard way of ticking it.
  QTest::keyClick(rxInv, Qt::Key_Space);
  QVERIFY(rxInv->isChecked());
  Choose(Ctl<QComboBox>(dlg.get(), "Combo1_10"), 1);
  QVERIFY(txCtcss->isVisible() && !txDcs->isVisible() && !txInv->isVisible());
  QCOMPARE(txCtcss->currentIndex(), 0);
  Choose(txCtcss, 50);
  ClickOk(dlg.get());

  const ChannelRecord* s = f.Find(5);
  QCOMPARE(s->RxToneMode, std::int16_t(2));
  QCOMPARE(s->RxDcs, std::int16_t(19));
  QCOMPARE(s->RxDcsInvert, std::int16_t(1));
  QCOMPARE(s->TxToneMode, std::int16_t(1));
  QCOMPARE(s->TxCtcss, std::int16_t(50));

  // And back: a DCS mode chosen anew starts not inverted.
  auto again = Open(f, 5);
  // Encode moves from CTCSS back to DCS, so the DCS list restarts at item 0 and the inverted box
  // is cleared.
  Choose(Ctl<QComboBox>(again.get(), "Combo1_10"), 2);
  QVERIFY(!Ctl<QCheckBox>(again.get(), "Check2_1")->isChecked());
  ClickOk(again.get());
  QCOMPARE(f.Find(5)->TxToneMode, std::int16_t(2));
  QCOMPARE(f.Find(5)->TxDcs, std::int16_t(0));
  QCOMPARE(f.Find(5)->TxDcsInvert, std::int16_t(0));
  // The receive-side inverted flag from the earlier OK is untouched by the encode change.
  QCOMPARE(f.Find(5)->RxDcsInvert, std::int16_t(1));
}

void FrmCHEditTest::squelchListFollowsTonesAndSignalling_data() {
  QTest::addColumn<int>("rxMode");
  QTest::addColumn<int>("txMode");
  QTest::addColumn<bool>("reverse");
  QTest::addColumn<int>("signalling");
  // Each squelch item carries its position in the full list as item data, so the stored value is
  // that position and not the visible index.
  QTest::addColumn<QList<int>>("offered");  // positions in the full list
  QTest::newRow("no tone, no signalling") << 0 << 1 << false << 0 << QList<int>{0};
  QTest::newRow("tone only") << 1 << 0 << false << 0 << QList<int>{0, 1};
  QTest::newRow("tone and signalling") << 2 << 0 << false << 1 << QList<int>{0, 1, 2, 3, 4};
  QTest::newRow("signalling only") << 0 << 0 << false << 3 << QList<int>{0, 2};
  QTest::newRow("reverse decodes the encode set") << 0 << 2 << true << 0 << QList<int>{0, 1};
  QTest::newRow("reverse, no encode tone") << 1 << 0 << true << 2 << QList<int>{0, 2};
}

void FrmCHEditTest::squelchListFollowsTonesAndSignalling() {
  QFETCH(int, rxMode);
  QFETCH(int, txMode);
  QFETCH(bool, reverse);
  QFETCH(int, signalling);
  QFETCH(QList<int>, offered);
  Fixture f;
  ChannelRecord c = Channel(7, "040000000");
  // The stored squelch mode 2 is not offered in every row, so each row also shows what the list
  // does with a value it lacks.
  c.SquelchMode = 2;
  f.ws.Data.Channels.push_back(c);
  auto dlg = Open(f, 7);
  Choose(Ctl<QComboBox>(dlg.get(), "Combo1_5"), rxMode);
  Choose(Ctl<QComboBox>(dlg.get(), "Combo1_10"), txMode);
  Choose(Ctl<QComboBox>(dlg.get(), "Combo1_4"), signalling);
  // With reverse ticked, the squelch list follows the encode tone instead of the decode tone, as
  // the two reverse rows show.
  if (reverse) {
    auto* box = Ctl<QCheckBox>(dlg.get(), "Check4_0");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
  }
  auto* squelch = Ctl<QComboBox>(dlg.get(), "Combo1_9");
  QList<int> shown;
  for (int i = 0; i < squelch->count(); ++i) shown << squelch->itemData(i).toInt();
  QCOMPARE(shown, offered);
  // The last offered item is chosen, and its data, not its index, is what gets stored.
  Choose(squelch, squelch->count() - 1);
  ClickOk(dlg.get());
  QCOMPARE(int(f.Find(7)->SquelchMode), offered.back());
}

void FrmCHEditTest::reverseAndTalkaroundExcludeEachOther() {
  Fixture f;
  ChannelRecord c = Channel(9, "040000000");
  c.Reverse = 1;
  f.ws.Data.Channels.push_back(c);
  auto dlg = Open(f, 9);
  auto* reverse = Ctl<QCheckBox>(dlg.get(), "Check4_0");
  auto* talkaround = Ctl<QCheckBox>(dlg.get(), "Check4_1");
  QVERIFY(reverse->isChecked());
  QTest::mouseClick(talkaround, Qt::LeftButton);
  // Ticking talkaround clears reverse, and ticking reverse clears talkaround.
  QVERIFY(talkaround->isChecked() && !reverse->isChecked());
  QTest::mouseClick(reverse, Qt::LeftButton);
  QVERIFY(reverse->isChecked() && !talkaround->isChecked());
  QTest::mouseClick(reverse, Qt::LeftButton);
  // Unticking reverse does not tick talkaround back on, so both boxes can be clear.
  QVERIFY(!reverse->isChecked() && !talkaround->isChecked());
}

void FrmCHEditTest::signallingListsFollowFlags() {
  Fixture f;
  f.ws.Flags = {1, 1, 0, 0};  // 5-tone and 2-tone, no DTMF
  for (int k = 0; k < 32; ++k) f.ws.Data.TwoTone.CallList[k].Empty = 1;
  // Only call-list entries 3 and 7 are left in use, so the two-tone list below offers exactly
  // those two.
  f.ws.Data.TwoTone.CallList[3].Empty = 0;
  f.ws.Data.TwoTone.CallList[7].Empty = 0;
  ChannelRecord c = Channel(10, "040000000");
  f.ws.Data.Channels.push_back(c);
  {
    // A channel of the data set that sends DTMF brings DTMF along, as it brings its editor.
    Fixture withDtmf;
    withDtmf.ws.Flags = f.ws.Flags;
    // c was already copied into f, so only the separate withDtmf fixture holds a channel whose
    // SignalType is 1.
    c.SignalType = 1;
    withDtmf.ws.Data.Channels.push_back(c);
    auto dtmf = Open(withDtmf, 10);
    auto* kinds = Ctl<QComboBox>(dtmf.get(), "Combo1_4");
    // mid(1) skips the first item. DTMF is listed here despite the flags because the stored
    // channel uses it.
    QCOMPARE(Items(kinds).mid(1), (QStringList{"DTMF", "2Tone", "5Tone"}));
    QCOMPARE(kinds->currentText(), QStringLiteral("DTMF"));
    QVERIFY(!Ctl<QWidget>(dtmf.get(), "Combo1_7")->isHidden());
  }
  auto dlg = Open(f, 10);
  auto* kind = Ctl<QComboBox>(dlg.get(), "Combo1_4");
  // Without a DTMF channel the DTMF item is left out, so "2Tone" moves to item 1 while the stored
  // values stay as before.
  QCOMPARE(Items(kind).mid(1), (QStringList{QStringLiteral("2Tone"), QStringLiteral("5Tone")}));
  QCOMPARE(kind->currentIndex(), 0);
  QVERIFY(Ctl<QWidget>(dlg.get(), "Combo1_7")->isHidden());
  QVERIFY(!Ctl<QWidget>(dlg.get(), "Combo1_8")->isHidden());
  auto* twoTone = Ctl<QComboBox>(dlg.get(), "Combo4_1");
  QVERIFY(!twoTone->isVisible());

  Choose(kind, 1);
  QVERIFY(twoTone->isVisible() && twoTone->isEnabled());
  QVERIFY(!Ctl<QWidget>(dlg.get(), "Combo4_0")->isVisible());
  QCOMPARE(Items(twoTone), (QStringList{QStringLiteral("3"), QStringLiteral("7")}));
  QCOMPARE(twoTone->currentIndex(), 0);
  Choose(twoTone, 1);
  ClickOk(dlg.get());
  QCOMPARE(f.Find(10)->SignalType, std::int16_t(2));
  // Item 1 in the kind list stores SignalType 2, and item 1 in the two-tone list stores entry
  // number 7, not its list position.
  QCOMPARE(f.Find(10)->TwoToneEntry, std::int16_t(7));
}

void FrmCHEditTest::cancelChangesNothing() {
  Fixture f;
  f.ws.Data.Channels.push_back(Channel(14, "040000000"));
  // Any OK on this workspace would change the alarm channel, so an unchanged 99 shows that neither
  // way of cancelling ran the storing code.
  f.ws.Data.Alert.AlarmChannel = 99;  // would be repaired by an OK
  const auto before = f.ws.Data.Channels;
  for (bool escape : {false, true}) {
    auto dlg = Open(f, 14);
    Type(Ctl<QLineEdit>(dlg.get(), "Text1_2"), QStringLiteral("Z"));
    Choose(Ctl<QComboBox>(dlg.get(), "Combo1_1"), 2);
    // Clearing the receive box would delete the channel on OK, which makes this the strongest edit
    // to discard.
    Type(Ctl<QLineEdit>(dlg.get(), "Text1_0"), QString());
    if (escape)
      QTest::keyClick(dlg.get(), Qt::Key_Escape);
    else
      QTest::mouseClick(Ctl<QPushButton>(dlg.get(), "CommandCancel"), Qt::LeftButton);
    QCOMPARE(dlg->result(), int(QDialog::Rejected));
  }
  // The dialog is opened twice and both runs are compared against the copy taken before the loop.
  QVERIFY(f.ws.Data.Channels == before);
  QCOMPARE(f.ws.Data.Alert.AlarmChannel, std::uint8_t(99));
}

void FrmCHEditTest::keyboardWalksTheForm() {
  Fixture f;
  f.ws.Data.Channels.push_back(Channel(15, "040000000"));
  auto dlg = Open(f, 15);
  QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Text1_0"));

  // Tab follows the form: frequencies, offset, step, the name boxes, then the groups below.
  QStringList walk;
  // The name of each focused widget is recorded before Tab is pressed, so the list starts at the
  // initial focus and holds 14 stops.
  for (int i = 0; i < 14; ++i) {
    walk << QApplication::focusWidget()->objectName();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  QCOMPARE(walk, (QStringList{"Text1_0", "Text1_10", "Combo2", "Text1_1", "Combo1_0", "Text1_2",
                              "Text1_3", "Text1_4", "Text1_5", "Text1_6", "Text1_7", "Text1_8",
                              "Combo1_1", "Combo1_2"}));

  // A whole edit by keyboard: Enter moves on and never closes the dialog.
  auto* rx = Ctl<QLineEdit>(dlg.get(), "Text1_0");
  rx->setFocus();
  QTest::keyClicks(rx, QStringLiteral("410.5"));
  QTest::keyClick(rx, Qt::Key_Return);
  // Return moves focus to the next field instead of pressing the default button.
  QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Text1_10"));
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("420.5"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // direction list
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // offset box
  // Return on the direction list and on the offset box also only moves on, which brings focus to
  // the step list.
  QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Combo1_0"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  // Keypad Enter moves on like Return: Down chose step item 1, which is stored below as StepIndex
  // 1.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
  // One character is typed per name box, and each box hands focus to the next, so four characters
  // end in Text1_6.
  for (QChar c : QStringLiteral("HI 5"))  // each name box moves on by itself
    QTest::keyClicks(QApplication::focusWidget(), QString(c));
  QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Text1_6"));
  QVERIFY(dlg->isVisible());
  auto* ok = Ctl<QPushButton>(dlg.get(), "CommandOK");
  while (QApplication::focusWidget() != ok)
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  // Return on the focused OK button accepts, which is the only Enter in this walk that closes the
  // dialog.
  QTest::keyClick(ok, Qt::Key_Return);
  QCOMPARE(dlg->result(), int(QDialog::Accepted));

  const ChannelRecord* c = f.Find(15);
  QCOMPARE(c->RxFreq.Record(), std::string("041050000"));
  QCOMPARE(c->OffsetDir, std::int16_t(2));
  // 420.5 − 410.5 gives a 10 MHz plus offset, stored as "001000000".
  QCOMPARE(c->TxOffset.Record(), std::string("001000000"));
  QCOMPARE(c->StepIndex, std::int16_t(1));
  // The name is padded with spaces to seven characters.
  QCOMPARE(c->Name, std::string("HI 5   "));
}

void FrmCHEditTest::clickIntoAFilledBoxReplacesItsText() {
  Fixture f;
  ChannelRecord c = Channel(15, "040000000");
  c.Name = "ABCDEFG";
  c.ChannelCode = "12345";
  f.ws.Data.Channels.push_back(c);
  auto dlg = Open(f, 15);
  const auto click = [](QLineEdit* box) {
    // The click lands three pixels from the right edge, so it falls on the text of a filled box
    // and not on its margin.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 3, box->height() / 2));
  };

  // A filled one-character name box: the click selects its character, typing replaces it
  // and the focus moves on as it does after any typed character.
  auto* second = Ctl<QLineEdit>(dlg.get(), "Text1_3");
  click(second);
  QCOMPARE(second->selectedText(), QStringLiteral("B"));
  QTest::keyClicks(second, QStringLiteral("X"));
  QCOMPARE(second->text(), QStringLiteral("X"));
  QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Text1_4"));
  // Clicking the same box again, now that it has been left, does the same.
  click(second);
  QTest::keyClicks(second, QStringLiteral("Y"));
  QCOMPARE(second->text(), QStringLiteral("Y"));

  // The PTT-ID code box: the whole code goes at the first typed digit.
  auto* code = Ctl<QLineEdit>(dlg.get(), "Text2");
  click(code);
  // A click in the filled code box selects all five digits, so the first digit typed replaces the
  // whole code.
  QCOMPARE(code->selectedText(), QStringLiteral("12345"));
  QTest::keyClicks(code, QStringLiteral("9"));
  QCOMPARE(code->text(), QStringLiteral("9"));

  ClickOk(dlg.get());
  // Only the second name character was changed, and the final Y replaced the earlier X.
  QCOMPARE(f.Find(15)->Name, std::string("AYCDEFG"));
}

// QTEST_MAIN creates the application object the widgets need and runs every private slot. The moc
// include below is required because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(FrmCHEditTest)
#include "test_frm_chedit.moc"
