// The 5-tone dialog, driven through its real controls.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "common/scripted_prompts.h"
#include "image/workspace.h"
#include "model/channel_list.h"
#include "ui/signalling/frm_5tone.h"

using namespace tr716;

using tr716::FiveToneCall;

namespace {

struct Fixture {
  tr716::Workspace ws;
  tr716::testing::ScriptedPrompts prompts{tr716::PromptAnswer::Ok};
  Fixture() {
    ws.Language.LanguageDir = TR716_DATA_DIR "/language";
    ws.Prompts = &prompts;
    ws.Data.Channels = {tr716::DefaultChannel(ws.Identity)};
    ws.Data.FiveTone.OwnID = "12345";
    ws.Data.FiveTone.OwnIDLength = 5;
  }
  void Entry(int k, const std::string& code, std::uint8_t standard = 0, std::uint8_t duration = 7) {
    ws.Data.FiveTone.CallList[static_cast<std::size_t>(k)] =
        FiveToneCall{0, 0, standard, static_cast<std::uint8_t>(code.size()), duration, code, ""};
  }
  std::string Text(const char* key, const char* section = "OPTION") const {
    return ws.Language.LangText(section, key);
  }
};

template <typename T>
T* Ctl(QWidget* dialog, const char* name) {
  T* w = dialog->findChild<T*>(QLatin1String(name));
  if (w == nullptr) qFatal("no control %s", name);
  return w;
}

std::unique_ptr<Frm5Tone> Open(Fixture& f) {
  auto dlg = std::make_unique<Frm5Tone>(f.ws);
  dlg->show();
  if (!QTest::qWaitForWindowActive(dlg.get())) qFatal("dialog not active");
  return dlg;
}

void Type(QLineEdit* box, const QString& text) {
  box->setFocus();
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Backspace);
  if (!text.isEmpty()) QTest::keyClicks(box, text);
}

bool Pick(QComboBox* box, const QString& text) {
  const int index = box->findText(text);
  if (index < 0) return false;
  box->setFocus();
  box->setCurrentIndex(index);
  emit box->activated(index);
  return box->currentText() == text;
}
#define Choose(box, text) \
  QVERIFY2(Pick((box), (text)), qPrintable(QStringLiteral(#box " ") + (text)))

QString Cell(QWidget* dlg, int row, int col) {
  return Ctl<QTableWidget>(dlg, "MSHFlexGrid1")->item(row - 1, col)->text();
}
void GoTo(QWidget* dlg, int row, int col) {
  Ctl<QTableWidget>(dlg, "MSHFlexGrid1")->setCurrentCell(row - 1, col);
}
void ClickOk(QWidget* dlg) {
  QTest::mouseClick(Ctl<QPushButton>(dlg, "CommandOK"), Qt::LeftButton);
}

}  // namespace

class Frm5ToneTest : public QObject {
  Q_OBJECT

 private slots:
  void showsTheRecordAndRepairsWhatIsOutOfRange();
  void typedCodeIsStoredWithRepeatTones();
  void standardCellKeepsItsToneLengthUnlessChosen();
  void standardChoiceAppliesItsDefaultLength();
  void pauseCodeEnablesItsTime();
  void ownIdIsCarriedIntoTheCodes();
  void ownIdCheckDoesNotTrapTheUser();
  void infoCodeRulesRefuseOk();
  void infoCodesAreKeptPerNumber();
  void resetSpecialCallKeepsTheEntryInUse();
  void okRepairsChannelsAndAlarm();
  void cancelAndEscapeKeepTheData();
  void escapeInACellCancelsOnlyThatCell_data();
  void escapeInACellCancelsOnlyThatCell();
  void ownIdMayBeEmpty();
  void refusedOwnIdNeverHoldsTheFocus();
  void emptyRowsStoreWhatTheyShow();
  void committedCodeRedrawsOnlyItsCell();
};

// Each value here is out of range or inconsistent. The test checks that the grid and the lists
// show a usable value for each one, that OK stores that value, and that no prompt is raised along
// the way.
void Frm5ToneTest::showsTheRecordAndRepairsWhatIsOutOfRange() {
  Fixture f;
  // Entry 0 shows as ZVEI1 with 70 ms and is stored as standard 0 and duration 7. These are the
  // same defaults that Entry itself uses.
  f.Entry(0, "12345", 14, 2);  // standard and duration out of range
  // The code is "12" but Length is then forced to 4. The cell is expected to read "12EE", and
  // duration 10 is shown as "100" and kept on OK.
  f.Entry(1, "12", 6, 10);
  f.ws.Data.FiveTone.CallList[1].Length = 4;
  // A code of this form is shown as a caption: the language text 60073 goes in column 1, and a
  // composed string goes in column 2. The stored code comes back unchanged.
  f.Entry(2, "E1E2345E4142");
  // "SelfID" makes the row read ANI with code "12345D". On OK, SelfID is replaced by the own ID,
  // so the stored code is "12345D12345".
  f.Entry(3, "12345DSelfID");
  f.Entry(4, "E6SelfID");
  // An empty slot whose Length is too long shows no code, and its standard still reads ZVEI1.
  f.ws.Data.FiveTone.CallList[5].Length = 41;  // empty entry, length too long
  f.ws.Data.FiveTone.Standard = 255;
  f.ws.Data.FiveTone.SideTone = 255;  // read from an erased radio
  f.ws.Data.FiveTone.DecodeResponse = 255;
  f.ws.Data.FiveTone.PTTIDBegin = FiveToneCall{0, 0, 200, 3, 1, "123", ""};
  auto dlg = Open(f);
  QCOMPARE(dlg->objectName(), QStringLiteral("Frm5Tone"));
  QCOMPARE(dlg->windowTitle(), QString::fromStdString(f.Text("60052")));
  QCOMPARE(Cell(dlg.get(), 1, 3), QStringLiteral("ZVEI1"));
  QCOMPARE(Cell(dlg.get(), 1, 4), QStringLiteral("70"));
  QCOMPARE(Cell(dlg.get(), 2, 2), QStringLiteral("12EE"));
  QCOMPARE(Cell(dlg.get(), 2, 3), QStringLiteral("CCIR1"));
  QCOMPARE(Cell(dlg.get(), 2, 4), QStringLiteral("100"));
  QCOMPARE(Cell(dlg.get(), 3, 1), QString::fromStdString(f.Text("60073")));
  QCOMPARE(Cell(dlg.get(), 3, 2),
           QStringLiteral("12345        ") + QString::fromStdString(f.Text("60084")) + "AB");
  QCOMPARE(Cell(dlg.get(), 4, 1), QStringLiteral("ANI"));
  QCOMPARE(Cell(dlg.get(), 4, 2), QStringLiteral("12345D"));
  QCOMPARE(Cell(dlg.get(), 5, 1), QStringLiteral("PTTID"));
  QCOMPARE(Cell(dlg.get(), 6, 2), QString());
  QCOMPARE(Cell(dlg.get(), 6, 3), QStringLiteral("ZVEI1"));
  // Column 0 numbers the entries from 0, so grid row 100 (table row 99) reads "99". Row 10 is
  // therefore entry 9, which is how okRepairsChannelsAndAlarm reaches it.
  QCOMPARE(Cell(dlg.get(), 100, 0), QStringLiteral("99"));
  QCOMPARE(Ctl<QComboBox>(dlg.get(), "Combo1_1")->currentIndex(), 0);
  QCOMPARE(Ctl<QComboBox>(dlg.get(), "Combo1_2")->currentIndex(), 0);
  QVERIFY(!Ctl<QCheckBox>(dlg.get(), "Check1")->isChecked());
  QCOMPARE(Ctl<QComboBox>(dlg.get(), "Combo4_0")->currentIndex(), 0);
  QCOMPARE(Ctl<QComboBox>(dlg.get(), "Combo5_0")->currentText(), QStringLiteral("70"));
  QCOMPARE(Ctl<QComboBox>(dlg.get(), "Combo1_11")->currentText(),
           QStringLiteral("20"));  // DecodeTime 2
  QVERIFY(Ctl<QPlainTextEdit>(dlg.get(), "Text1")->toPlainText().startsWith("ZVEI1\n"));
  // Only OK writes the repaired values back into the record. Until then, the record still holds
  // the 255s.
  ClickOk(dlg.get());
  QCOMPARE(dlg->result(), int(QDialog::Accepted));
  const auto& r = f.ws.Data.FiveTone;
  QCOMPARE(int(r.CallList[0].Standard), 0);
  QCOMPARE(int(r.CallList[0].Duration), 7);
  QCOMPARE(int(r.CallList[1].Duration), 10);
  QCOMPARE(r.CallList[3].Code, std::string("12345D12345"));  // SelfID takes the own ID
  QCOMPARE(r.CallList[4].Code, std::string("E612345"));
  QCOMPARE(r.CallList[2].Code, std::string("E1E2345E4142"));
  QCOMPARE(int(r.Standard), 0);
  QCOMPARE(int(r.SideTone), 0);
  QCOMPARE(int(r.DecodeResponse), 0);
  QCOMPARE(int(r.PTTIDBegin.Duration), 7);
  QCOMPARE(int(r.PTTIDBegin.Standard), 0);
  QVERIFY(f.prompts.asked.empty());
}

// Typing into the code editor and pressing Return stores the code. Two equal digits in a row are
// kept as the digit followed by E: "11223" becomes "1E2E3".
void Frm5ToneTest::typedCodeIsStoredWithRepeatTones() {
  Fixture f;
  auto dlg = Open(f);
  GoTo(dlg.get(), 1, 2);
  auto* code = Ctl<QLineEdit>(dlg.get(), "Text3");
  QVERIFY(code->isVisible());
  QCOMPARE(dlg->CurTone5Row, 1);
  QCOMPARE(dlg->CurTone5Col, 2);
  QTest::keyClicks(code, "11223");
  // Return commits the code and moves the edit one column right, where the standard list Combo2
  // takes over.
  QTest::keyClick(code, Qt::Key_Return);  // on to the standard of the row
  QCOMPARE(dlg->CurTone5Col, 3);
  QVERIFY(Ctl<QComboBox>(dlg.get(), "Combo2")->isVisible());
  QCOMPARE(Cell(dlg.get(), 1, 2), QStringLiteral("1E2E3"));
  // A row without a code takes no standard.
  GoTo(dlg.get(), 7, 3);
  // Row 7 has no code, so no editor opens there. CurTone5Row is back to 0 and the standard list
  // stays hidden.
  QCOMPARE(dlg->CurTone5Row, 0);
  QVERIFY(!Ctl<QComboBox>(dlg.get(), "Combo2")->isVisible());
  ClickOk(dlg.get());
  const FiveToneCall& e = f.ws.Data.FiveTone.CallList[0];
  QCOMPARE(e.Code, std::string("1E2E3"));
  // Length follows the stored code, and Empty is 0 once a code is stored.
  QCOMPARE(int(e.Length), 5);
  QCOMPARE(int(e.Empty), 0);
}

// Moving through the standard cell without choosing keeps the stored tone length. Choosing a
// standard replaces the length with that standard's default.
void Frm5ToneTest::standardCellKeepsItsToneLengthUnlessChosen() {
  Fixture f;
  // The tone length cell shows the duration times ten, so duration 5 reads "50".
  f.Entry(0, "123", 6, 5);  // CCIR1 with 50 ms, not its default 100
  auto dlg = Open(f);
  GoTo(dlg.get(), 1, 3);
  QCOMPARE(Ctl<QComboBox>(dlg.get(), "Combo2")->currentText(), QStringLiteral("CCIR1"));
  // Leaving for column 5 closes the standard list without a choice. The length cell must still
  // read 50, not CCIR1's 100.
  GoTo(dlg.get(), 1, 5);
  QCOMPARE(Cell(dlg.get(), 1, 4), QStringLiteral("50"));
  GoTo(dlg.get(), 1, 3);
  // EEA brings its 40 ms, which is stored as standard 9 and duration 4.
  Choose(Ctl<QComboBox>(dlg.get(), "Combo2"), "EEA");
  QCOMPARE(Cell(dlg.get(), 1, 4), QStringLiteral("40"));
  ClickOk(dlg.get());
  QCOMPARE(int(f.ws.Data.FiveTone.CallList[0].Standard), 9);
  QCOMPARE(int(f.ws.Data.FiveTone.CallList[0].Duration), 4);
}

// The record-wide standard (Combo1_1) and the PTT-ID end standard (Combo4_1) each set their own
// length list when chosen. Text1's listing follows the record-wide standard.
void Frm5ToneTest::standardChoiceAppliesItsDefaultLength() {
  Fixture f;
  auto dlg = Open(f);
  Choose(Ctl<QComboBox>(dlg.get(), "Combo1_1"), "EEA");
  QCOMPARE(Ctl<QComboBox>(dlg.get(), "Combo1_3")->currentText(), QStringLiteral("40"));
  QVERIFY(Ctl<QPlainTextEdit>(dlg.get(), "Text1")->toPlainText().contains("\nF 2247\n"));
  Choose(Ctl<QComboBox>(dlg.get(), "Combo4_1"), "CCIR1");
  // CCIR1 sets the PTT-ID end length to 100, which is stored as standard 6 and duration 10.
  QCOMPARE(Ctl<QComboBox>(dlg.get(), "Combo5_1")->currentText(), QStringLiteral("100"));
  ClickOk(dlg.get());
  QCOMPARE(int(f.ws.Data.FiveTone.Standard), 9);
  QCOMPARE(int(f.ws.Data.FiveTone.ToneDuration), 4);
  QCOMPARE(int(f.ws.Data.FiveTone.PTTIDEnd.Standard), 6);
  QCOMPARE(int(f.ws.Data.FiveTone.PTTIDEnd.Duration), 10);
}

// The pause time list is disabled until a pause code is chosen. Code "C" is stored as 12, and the
// shown time 300 is stored as 30.
void Frm5ToneTest::pauseCodeEnablesItsTime() {
  Fixture f;
  auto dlg = Open(f);
  QVERIFY(!Ctl<QComboBox>(dlg.get(), "Combo1_9")->isEnabled());
  Choose(Ctl<QComboBox>(dlg.get(), "Combo1_10"), "C");
  QVERIFY(Ctl<QComboBox>(dlg.get(), "Combo1_9")->isEnabled());
  Choose(Ctl<QComboBox>(dlg.get(), "Combo1_9"), "300");
  ClickOk(dlg.get());
  QCOMPARE(int(f.ws.Data.FiveTone.PauseCode), 12);
  QCOMPARE(int(f.ws.Data.FiveTone.PauseCodeTime), 30);
}

// The first pass moves the focus to another control so that the own ID is carried into the grid
// and checked there. The second pass presses Return at once, so OK alone has to carry the ID.
void Frm5ToneTest::ownIdIsCarriedIntoTheCodes() {
  for (bool byOkAlone : {false, true}) {
    Fixture f;
    // This code ends in the own ID, so the row reads ANI and the cell shows only "98765". With own
    // ID 54321 the code becomes "9876554321", and the repeated 5 turns into E, giving
    // "98765E4321".
    f.Entry(0, "9876512345");
    f.Entry(1, "E612345");
    // This code holds 12345 in a form that does not carry the own ID, so it is left as it is.
    f.Entry(2, "E1E2345E4142");
    // The PTT-ID begin code carries the own ID too and is rewritten in Text4_0 and in the record.
    f.ws.Data.FiveTone.PTTIDBegin = FiveToneCall{0, 0, 0, 7, 7, "E612345", ""};
    auto dlg = Open(f);
    QCOMPARE(Cell(dlg.get(), 1, 1), QStringLiteral("ANI"));
    Type(Ctl<QLineEdit>(dlg.get(), "Text2"), "54321");
    if (!byOkAlone) {
      Ctl<QComboBox>(dlg.get(), "Combo1_2")->setFocus();
      QCOMPARE(Cell(dlg.get(), 1, 2), QStringLiteral("98765"));
      QCOMPARE(Cell(dlg.get(), 2, 1), QStringLiteral("PTTID"));
      QCOMPARE(Ctl<QLineEdit>(dlg.get(), "Text4_0")->text(), QStringLiteral("E654321"));
    }
    // If Return did not close the dialog, OK is clicked, so both passes end accepted.
    QTest::keyClick(dlg.get(), Qt::Key_Return, Qt::NoModifier);  // the default button
    if (dlg->isVisible()) ClickOk(dlg.get());
    const auto& r = f.ws.Data.FiveTone;
    QCOMPARE(r.OwnID, std::string("54321"));
    QCOMPARE(r.CallList[0].Code, std::string("98765E4321"));
    QCOMPARE(r.CallList[1].Code, std::string("E654321"));
    QCOMPARE(r.CallList[2].Code, std::string("E1E2345E4142"));
    QCOMPARE(r.PTTIDBegin.Code, std::string("E654321"));
  }
}

// OK refuses a three-digit own ID with message 900C and stays open. Leaving the box for Cancel
// then closes the dialog with no further prompt, and the stored own ID is kept.
void Frm5ToneTest::ownIdCheckDoesNotTrapTheUser() {
  Fixture f;
  auto dlg = Open(f);
  auto* id = Ctl<QLineEdit>(dlg.get(), "Text2");
  Type(id, "123");
  ClickOk(dlg.get());
  QVERIFY(dlg->isVisible());
  QCOMPARE(f.prompts.asked.back().text, f.Text("900C", "MSG"));
  const std::size_t asked = f.prompts.asked.size();
  // The focus is put back in the refused box, so Cancel is the control that takes it from there.
  id->setFocus();
  QTest::mouseClick(Ctl<QPushButton>(dlg.get(), "CommandCANCEL"), Qt::LeftButton);
  QCOMPARE(dlg->result(), int(QDialog::Rejected));
  QCOMPARE(f.prompts.asked.size(), asked);  // leaving for Cancel asks nothing
  QCOMPARE(f.ws.Data.FiveTone.OwnID, std::string("12345"));
}

// OK checks the information codes before closing. With these two codes it reports 60300 and then
// 60301, stays open, and leaves the stored codes as they were.
void Frm5ToneTest::infoCodeRulesRefuseOk() {
  Fixture f;
  auto& codes = f.ws.Data.FiveTone.InfoCodes;
  // These are brace-initialised in the member order of the info-code type. The Function field
  // reads 3 here, and the last line checks that value.
  codes[0] = {3, 2, 3, "123", ""};
  codes[1] = {1, 0, 3, "123", ""};
  auto dlg = Open(f);
  ClickOk(dlg.get());
  QVERIFY(dlg->isVisible());
  QCOMPARE(f.prompts.Texts(), (std::vector<std::string>{f.Text("60300"), f.Text("60301")}));
  QVERIFY(f.ws.Data.FiveTone.InfoCodes[0].Function == 3);
}

// Each information code number keeps its own edits while the number list is switched. On OK, every
// number is stored, with letters in upper case and the length taken from the code.
void Frm5ToneTest::infoCodesAreKeptPerNumber() {
  Fixture f;
  // The name holds a trailing NUL byte. The name box shows "NM", and "NM" is what OK stores.
  f.ws.Data.FiveTone.InfoCodes[1] = {1, 1, 2, "45", std::string("NM\0", 3)};
  auto dlg = Open(f);
  auto* number = Ctl<QComboBox>(dlg.get(), "Combo6");
  auto* function = Ctl<QComboBox>(dlg.get(), "Combo7_0");
  auto* response = Ctl<QComboBox>(dlg.get(), "Combo7_1");
  Choose(function, function->itemText(2));  // group call: no response choice
  QVERIFY(!response->isEnabled());
  // The text "a1" is typed into number 1 and stored as "A1" with length 2.
  Type(Ctl<QLineEdit>(dlg.get(), "Text5"), "a1");
  // Switching to number 2 loads its code and name into the boxes, leaving number 1's edits in
  // place.
  Choose(number, "2");
  QCOMPARE(Ctl<QLineEdit>(dlg.get(), "Text5")->text(), QStringLiteral("45"));
  QCOMPARE(Ctl<QLineEdit>(dlg.get(), "Text7")->text(), QStringLiteral("NM"));
  QCOMPARE(response->count(), 2);           // individual call: two responses
  Choose(function, function->itemText(3));  // kill: response 2, fixed
  QCOMPARE(response->currentIndex(), 2);
  Choose(function, function->itemText(5));  // waken, so that OK passes
  ClickOk(dlg.get());
  const auto& codes = f.ws.Data.FiveTone.InfoCodes;
  QCOMPARE(int(codes[0].Function), 2);
  QCOMPARE(codes[0].Code, std::string("A1"));
  QCOMPARE(int(codes[0].Length), 2);
  QCOMPARE(int(codes[1].Function), 5);
  QCOMPARE(int(codes[1].Response), 2);
  QCOMPARE(codes[1].Name, std::string("NM"));
}

// The code cell of a special row opens no editor. A double-click asks whether to reset it, and
// with the answer Ok the row is cleared but stays marked in use.
void Frm5ToneTest::resetSpecialCallKeepsTheEntryInUse() {
  Fixture f;
  f.Entry(4, "E6SelfID");
  auto dlg = Open(f);
  auto* grid = Ctl<QTableWidget>(dlg.get(), "MSHFlexGrid1");
  GoTo(dlg.get(), 5, 2);
  QVERIFY(!Ctl<QLineEdit>(dlg.get(), "Text3")->isVisible());  // special codes are not typed over
  const QRect cell = grid->visualItemRect(grid->item(4, 2));
  // The first click makes the cell current, and the double-click then asks the reset question
  // exactly once.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
  QCOMPARE(f.prompts.asked.size(), std::size_t(1));
  QCOMPARE(f.prompts.asked.back().text,
           std::string("Reset Special Call of this channel,OK or Not?"));
  // Once reset, the row no longer reads as a special call, so its label cell is blank.
  QCOMPARE(Cell(dlg.get(), 5, 1), QString());
  ClickOk(dlg.get());
  const FiveToneCall& e = f.ws.Data.FiveTone.CallList[4];
  QCOMPARE(int(e.Length), 0);
  QCOMPARE(e.Code, std::string());
  QCOMPARE(int(e.Empty), 0);
}

// Clearing entry 9 leaves a channel and the alarm ID pointing at an unused entry. OK lists the
// references it will move to entry 3, and it stores them only when that question is answered Ok.
void Frm5ToneTest::okRepairsChannelsAndAlarm() {
  Fixture f;
  f.Entry(3, "333");
  f.Entry(9, "999");
  // BlankChannel(5) is the channel that the message calls "Channel 4". It uses signal type 3 with
  // five-tone entry 9.
  tr716::ChannelRecord c = tr716::BlankChannel(5);
  c.InUse = 1;
  c.RxFreq = tr716::FrequencyField::FromRecord("040012500");
  c.SignalType = 3;
  c.FiveToneEntry = 9;
  f.ws.Data.Channels.push_back(c);
  // Alarm ID type 2 makes the alarm's ID code refer to entry 9 as well.
  f.ws.Data.Alert.AlarmIdType = 2;
  f.ws.Data.Alert.AlarmIdCode = 9;
  // Answered Cancel first: the dialog stays and nothing is stored.
  f.prompts.otherwise = tr716::PromptAnswer::Cancel;
  auto dlg = Open(f);
  GoTo(dlg.get(), 10, 2);
  // Grid row 10 is entry 9, and its code is emptied here.
  Type(Ctl<QLineEdit>(dlg.get(), "Text3"), "");
  // Moving the current cell commits the emptied code before OK checks the references.
  GoTo(dlg.get(), 1, 0);
  ClickOk(dlg.get());
  QVERIFY(dlg->isVisible());
  QCOMPARE(
      f.prompts.asked.back().text,
      std::string("OK moves these 5-tone references to entries in use:\nChannel 4: entry 9 -> 3\n"
                  "Alarm ID code: entry 9 -> 3"));
  // With Cancel, entry 9 is not marked empty yet.
  QCOMPARE(int(f.ws.Data.FiveTone.CallList[9].Empty), 0);
  f.prompts.otherwise = tr716::PromptAnswer::Ok;
  ClickOk(dlg.get());
  QCOMPARE(dlg->result(), int(QDialog::Accepted));
  // After Ok, entry 9 is stored as empty, and both references now name entry 3.
  QCOMPARE(int(f.ws.Data.FiveTone.CallList[9].Empty), 1);
  QCOMPARE(int(f.ws.Data.Channels.back().FiveToneEntry), 3);
  QCOMPARE(int(f.ws.Data.Alert.AlarmIdCode), 3);
}

// Cancel and Escape both leave the whole five-tone record equal to its snapshot, even with an
// uncommitted code edit and a changed list.
void Frm5ToneTest::cancelAndEscapeKeepTheData() {
  for (bool escape : {false, true}) {
    Fixture f;
    f.Entry(0, "123");
    const tr716::FiveToneRecord before = f.ws.Data.FiveTone;
    auto dlg = Open(f);
    GoTo(dlg.get(), 1, 2);
    // The typed "45" stays in the open editor and is never committed.
    QTest::keyClicks(Ctl<QLineEdit>(dlg.get(), "Text3"), "45");
    Choose(Ctl<QComboBox>(dlg.get(), "Combo1_4"), "100");
    // Choose left the focus in Combo1_4, outside any cell editor, so this Escape goes to the
    // dialog.
    if (escape)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    else
      QTest::mouseClick(Ctl<QPushButton>(dlg.get(), "CommandCANCEL"), Qt::LeftButton);
    QCOMPARE(dlg->result(), int(QDialog::Rejected));
    QVERIFY(f.ws.Data.FiveTone == before);
  }
}

void Frm5ToneTest::escapeInACellCancelsOnlyThatCell_data() {
  QTest::addColumn<int>("column");
  QTest::addColumn<QString>("editor");
  QTest::addColumn<QString>("typed");  // typed into a text editor, or chosen in a list
  // Each row names a grid column, the editor widget that column opens, and a value to type or
  // choose there.
  QTest::newRow("code") << 2 << "Text3"
                        << "777";
  QTest::newRow("standard") << 3 << "Combo2"
                            << "EEA";
  QTest::newRow("tone length") << 4 << "Combo3"
                               << "100";
  QTest::newRow("name") << 5 << "Text6"
                        << "NEW";
}

// Escape in a cell's editor drops that cell's edit only; the dialog and its other edits stay,
// and a second Escape, outside any cell, is Cancel.
void Frm5ToneTest::escapeInACellCancelsOnlyThatCell() {
  QFETCH(int, column);
  QFETCH(QString, editor);
  QFETCH(QString, typed);
  // After the cell's Escape, one pass presses OK and the other presses Escape again from the grid.
  for (bool thenOk : {true, false}) {
    Fixture f;
    f.Entry(0, "123", 6, 5);
    f.ws.Data.FiveTone.CallList[0].Name = "OLD";
    // The snapshot holds entry 0 as CCIR1, 50 ms, code "123" and name "OLD". Both passes compare
    // against it.
    const tr716::FiveToneRecord before = f.ws.Data.FiveTone;
    auto dlg = Open(f);
    // These two edits are outside the grid. They must survive the cell's Escape and be stored by
    // OK.
    Type(Ctl<QLineEdit>(dlg.get(), "Text2"), "54321");
    Choose(Ctl<QComboBox>(dlg.get(), "Combo1_4"), "100");
    // The row's code, standard, length and name cells are read before the cell edit, so they can
    // be compared after Escape.
    const QStringList row = {Cell(dlg.get(), 1, 2), Cell(dlg.get(), 1, 3), Cell(dlg.get(), 1, 4),
                             Cell(dlg.get(), 1, 5)};
    GoTo(dlg.get(), 1, column);
    QWidget* edit = dlg->findChild<QWidget*>(editor);
    QVERIFY(edit && edit->isVisible());
    if (auto* box = qobject_cast<QLineEdit*>(edit))
      QTest::keyClicks(box, typed);
    else
      Choose(qobject_cast<QComboBox*>(edit), typed);
    // Escape goes to the cell editor itself. Only that editor closes, and CurTone5Row returns to
    // 0.
    QTest::keyClick(edit, Qt::Key_Escape);
    QVERIFY(dlg->isVisible());
    QVERIFY(!edit->isVisible());
    QCOMPARE(dlg->CurTone5Row, 0);
    QCOMPARE(QStringList({Cell(dlg.get(), 1, 2), Cell(dlg.get(), 1, 3), Cell(dlg.get(), 1, 4),
                          Cell(dlg.get(), 1, 5)}),
             row);
    // The focus goes back to the grid, so the next Escape reaches the dialog rather than an
    // editor.
    QCOMPARE(QApplication::focusWidget(), Ctl<QTableWidget>(dlg.get(), "MSHFlexGrid1"));
    if (thenOk) {
      ClickOk(dlg.get());
      QCOMPARE(dlg->result(), int(QDialog::Accepted));
      const auto& r = f.ws.Data.FiveTone;
      QCOMPARE(r.OwnID, std::string("54321"));
      // Combo1_4's choice of 100 shows up here as a changed PreSendDelay.
      QVERIFY(r.PreSendDelay != before.PreSendDelay);
      QVERIFY(r.CallList[0] == before.CallList[0]);
    } else {
      // The second Escape cancels the dialog, undoing the own ID and delay edits as well.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      QCOMPARE(dlg->result(), int(QDialog::Rejected));
      QVERIFY(f.ws.Data.FiveTone == before);
    }
  }
}

// A radio may hold no own ID: the box left empty is none, whether it came so or was emptied,
// and the codes that carry an own ID keep theirs.
void Frm5ToneTest::ownIdMayBeEmpty() {
  for (bool emptied : {false, true}) {
    Fixture f;
    // In one pass the record starts with no own ID. In the other, the user clears the box.
    if (!emptied) {
      f.ws.Data.FiveTone.OwnID.clear();
      f.ws.Data.FiveTone.OwnIDLength = 0;
    }
    f.Entry(0, "E212345");
    auto dlg = Open(f);
    auto* id = Ctl<QLineEdit>(dlg.get(), "Text2");
    if (emptied) Type(id, "");
    id->setFocus();
    // Three Tabs take the focus out of the box and on through the dialog. This must raise no
    // refused-ID prompt.
    for (int i = 0; i < 3; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(!id->hasFocus());
    // Opening a grid cell must not raise the own-ID check either.
    GoTo(dlg.get(), 2, 2);
    QVERIFY(f.prompts.asked.empty());
    ClickOk(dlg.get());
    QCOMPARE(dlg->result(), int(QDialog::Accepted));
    QVERIFY(f.prompts.asked.empty());
    QCOMPARE(f.ws.Data.FiveTone.OwnID, std::string());
    QCOMPARE(int(f.ws.Data.FiveTone.OwnIDLength), 0);
    // With no own ID, "E212345" is kept as it is rather than being rewritten.
    QCOMPARE(f.ws.Data.FiveTone.CallList[0].Code, std::string("E212345"));
  }
}

// A refused own ID is said once when the box is left after a change; the focus goes where
// the user sent it, and OK refuses the dialog until the ID is whole.
void Frm5ToneTest::refusedOwnIdNeverHoldsTheFocus() {
  Fixture f;
  auto dlg = Open(f);
  auto* id = Ctl<QLineEdit>(dlg.get(), "Text2");
  Type(id, "123");
  // Tab leaves the box after a change, and exactly one 900C prompt is recorded.
  QTest::keyClick(id, Qt::Key_Tab);
  QCOMPARE(f.prompts.Texts(), std::vector<std::string>{f.Text("900C", "MSG")});
  // Processing events lets any queued focus change finish before the focus is checked.
  QApplication::processEvents();
  // The focus goes on to Combo1_1, where Tab sent it, instead of being pulled back into the box.
  QCOMPARE(QApplication::focusWidget(), Ctl<QComboBox>(dlg.get(), "Combo1_1"));
  id->setFocus();  // in and out again without a change: nothing said
  GoTo(dlg.get(), 1, 2);
  QCOMPARE(f.prompts.asked.size(), std::size_t(1));
  // OK checks the ID again, adds a second prompt and stays open. The stored own ID is still the
  // old one.
  ClickOk(dlg.get());
  QVERIFY(dlg->isVisible());
  QCOMPARE(f.prompts.asked.size(), std::size_t(2));
  QCOMPARE(f.ws.Data.FiveTone.OwnID, std::string("12345"));
  // A whole five-digit ID lets OK close the dialog and store it.
  Type(id, "67890");
  ClickOk(dlg.get());
  QCOMPARE(dlg->result(), int(QDialog::Accepted));
  QCOMPARE(f.ws.Data.FiveTone.OwnID, std::string("67890"));
}

// An empty row stores what it shows (ZVEI1, 70 ms, no name): values left in the record from
// an earlier use neither stay nor come back with a new code.
void Frm5ToneTest::emptyRowsStoreWhatTheyShow() {
  Fixture f;
  // Entries 2 and 3 have no code, yet they carry CCIR1 (6), duration 10 and name "OLD". The first
  // field is set to 1, which list[2] is expected to keep.
  for (std::size_t k : {2u, 3u}) {
    FiveToneCall& e = f.ws.Data.FiveTone.CallList[k];
    e = FiveToneCall{1, 0, 6, 0, 10, "", "OLD"};
  }
  auto dlg = Open(f);
  GoTo(dlg.get(), 4, 2);
  // Row 4 is entry 3. Typing "456" there shows ZVEI1 and no name, not the leftover CCIR1 and
  // "OLD".
  QTest::keyClicks(Ctl<QLineEdit>(dlg.get(), "Text3"), "456");
  QTest::keyClick(Ctl<QLineEdit>(dlg.get(), "Text3"), Qt::Key_Return);
  QCOMPARE(Cell(dlg.get(), 4, 3), QStringLiteral("ZVEI1"));
  QCOMPARE(Cell(dlg.get(), 4, 5), QString());
  // Moving back to row 1 column 0 closes any open editor before OK.
  GoTo(dlg.get(), 1, 0);
  ClickOk(dlg.get());
  QCOMPARE(dlg->result(), int(QDialog::Accepted));
  const auto& list = f.ws.Data.FiveTone.CallList;
  // Entry 2 is still empty but stored with standard 0, duration 7 and no name.
  QCOMPARE(list[2], (FiveToneCall{1, 0, 0, 0, 7, "", ""}));
  // Entry 3 now holds "456", length 3, with the same defaults and in use.
  QCOMPARE(list[3], (FiveToneCall{0, 0, 0, 3, 7, "456", ""}));
}

// Committing a code redraws its cell only: a code that reads as an ANI call stays open to
// typing until the list is shown again.
void Frm5ToneTest::committedCodeRedrawsOnlyItsCell() {
  Fixture f;
  auto dlg = Open(f);
  GoTo(dlg.get(), 1, 2);
  auto* code = Ctl<QLineEdit>(dlg.get(), "Text3");
  // This code ends in the own ID, but after commit only its cell is redrawn. The full code stays
  // visible and the label in column 1 stays blank.
  QTest::keyClicks(code, "9876512345");
  QTest::keyClick(code, Qt::Key_Return);
  QCOMPARE(Cell(dlg.get(), 1, 2), QStringLiteral("9876512345"));
  QCOMPARE(Cell(dlg.get(), 1, 1), QString());
  // Because the label was not redrawn, the cell still opens the text editor.
  GoTo(dlg.get(), 1, 2);
  QVERIFY(code->isVisible());
  QTest::keyClicks(code, "98765123");
  // Leaving for row 2 commits the second typed code, which then replaces the first in the record.
  GoTo(dlg.get(), 2, 0);
  QCOMPARE(Cell(dlg.get(), 1, 2), QStringLiteral("98765123"));
  ClickOk(dlg.get());
  QCOMPARE(f.ws.Data.FiveTone.CallList[0].Code, std::string("98765123"));
}

// QTEST_MAIN creates the application object and runs every private slot as a test. Each slot
// builds its own Fixture, so no state passes between tests.
QTEST_MAIN(Frm5ToneTest)
#include "test_frm_5tone.moc"
