// The special call composer, driven through its real controls over a 5-tone dialog.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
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
#include "ui/signalling/frm_special_call.h"

using namespace tr716;

namespace {

// One default channel and a five-digit own ID give the composer its own ID to offer; the 5-tone
// dialog is the owner whose call list, grid and begin/end fields the composer writes into.
struct Fixture {
  tr716::Workspace ws;
  tr716::testing::ScriptedPrompts prompts{tr716::PromptAnswer::Ok};
  std::unique_ptr<Frm5Tone> owner;
  explicit Fixture(const char* ownId = "12345") {
    ws.Language.LanguageDir = TR716_DATA_DIR "/language";
    ws.Prompts = &prompts;
    ws.Data.Channels = {tr716::DefaultChannel(ws.Identity)};
    ws.Data.FiveTone.OwnID = ownId;
    ws.Data.FiveTone.OwnIDLength = 5;
    // The owner is built after the five-tone data is set, since it reads them when constructed; a
    // test that changes that data has to rebuild it.
    owner = std::make_unique<Frm5Tone>(ws);
  }
  std::string Text(const char* key, const char* section = "OPTION") const {
    return ws.Language.LangText(section, key);
  }
};

// Finds a control by object name and aborts the run if it is missing, so a renamed control fails
// loudly instead of crashing on null.
template <typename T>
T* Ctl(QWidget* dialog, const char* name) {
  T* w = dialog->findChild<T*>(QLatin1String(name));
  if (w == nullptr) qFatal("no control %s", name);
  return w;
}

// Target 0 writes a call-list entry, 1 the begin field Text4_0 and 2 the end field Text4_1.
std::unique_ptr<FrmSpecial> Open(Fixture& f, int target) {
  auto dlg = std::make_unique<FrmSpecial>(*f.owner, f.ws, target);
  dlg->show();
  if (!QTest::qWaitForWindowActive(dlg.get())) qFatal("dialog not active");
  return dlg;
}

// Clears the box and types through key events, so the box's key filtering and case changes act as
// they would for a user.
void Type(QLineEdit* box, const QString& text) {
  box->setFocus();
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Backspace);
  if (!text.isEmpty()) QTest::keyClicks(box, text);
}

// Moves with Home and Down keys instead of setting the index, so the dialog's change handlers run;
// returns false if the text is absent or the box did not land on it.
bool Pick(QComboBox* box, const QString& text) {
  const int index = box->findText(text);
  if (index < 0) return false;
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Home);
  for (int i = 0; i < index; ++i) QTest::keyClick(box, Qt::Key_Down);
  return box->currentText() == text;
}
#define Choose(box, text) \
  QVERIFY2(Pick((box), (text)), qPrintable(QStringLiteral(#box " ") + (text)))

void ClickOk(QWidget* dlg) {
  QTest::mouseClick(Ctl<QPushButton>(dlg, "CommandOK"), Qt::LeftButton);
}

// Rows are counted from 1, as the call list numbers them, while the table counts from 0.
QString Cell(Fixture& f, int row, int col) {
  return Ctl<QTableWidget>(f.owner.get(), "MSHFlexGrid1")->item(row - 1, col)->text();
}

}  // namespace

class FrmSpecialTest : public QObject {
  Q_OBJECT

 private slots:
  void opensOnTheGridRowWithTheSeparator();
  void aniIntoTheCallList();
  void pttIdIntoTheBeginAndEndFields();
  void dataMessageIntoTheCallList();
  void refusedOkChangesNothing();
  void keysOfTheFields();
};

void FrmSpecialTest::opensOnTheGridRowWithTheSeparator() {
  Fixture f;
  f.ws.Data.FiveTone.ANISeparator = 11;
  f.owner = std::make_unique<Frm5Tone>(f.ws);
  // Grid row 6 is selected, so the number list opens on "6"; the stored separator 11 appears as
  // "B" in Combo3.
  Ctl<QTableWidget>(f.owner.get(), "MSHFlexGrid1")->setCurrentCell(6, 0);
  auto dlg = Open(f, 0);
  QCOMPARE(dlg->objectName(), QStringLiteral("FrmSpecial"));
  QCOMPARE(Ctl<QComboBox>(dlg.get(), "Combo1_0")->currentText(), QStringLiteral("6"));
  QCOMPARE(Ctl<QComboBox>(dlg.get(), "Combo1_1")->currentIndex(), 0);
  QVERIFY(Ctl<QGroupBox>(dlg.get(), "FrameData")->isVisible());
  QVERIFY(!Ctl<QGroupBox>(dlg.get(), "FrameANI")->isVisible());
  QCOMPARE(Ctl<QLineEdit>(dlg.get(), "Text1_0")->text(), QStringLiteral("12345"));
  Choose(Ctl<QComboBox>(dlg.get(), "Combo1_1"), "ANI");
  QVERIFY(Ctl<QGroupBox>(dlg.get(), "FrameANI")->isVisible());
  QCOMPARE(Ctl<QComboBox>(dlg.get(), "Combo3")->currentText(), QStringLiteral("B"));
  Choose(Ctl<QComboBox>(dlg.get(), "Combo1_1"), "PTTID");
  QVERIFY(!Ctl<QGroupBox>(dlg.get(), "FrameANI")->isVisible());
  QVERIFY(!Ctl<QGroupBox>(dlg.get(), "FrameData")->isVisible());

  auto begin = Open(f, 1);
  QVERIFY(!Ctl<QComboBox>(begin.get(), "Combo1_0")->isVisible());
  // On the begin target, the number list is hidden and the label shows language text 60302
  // instead.
  QCOMPARE(Ctl<QLabel>(begin.get(), "Label1_0")->text(), QString::fromStdString(f.Text("60302")));
}

// ANI writes the typed code, the separator letter if any, then "SelfID" into entry 3 and grid row
// 4; "12345D" plus "SelfID" gives length 12. Separator "D" is stored as 13, the first item as 0.
void FrmSpecialTest::aniIntoTheCallList() {
  for (bool separator : {true, false}) {
    Fixture f;
    auto dlg = Open(f, 0);
    Choose(Ctl<QComboBox>(dlg.get(), "Combo1_0"), "3");
    Choose(Ctl<QComboBox>(dlg.get(), "Combo1_1"), "ANI");
    Type(Ctl<QLineEdit>(dlg.get(), "Text1_1"), "12345");
    auto* sep = Ctl<QComboBox>(dlg.get(), "Combo3");
    if (separator)
      Choose(sep, "D");
    else
      Choose(sep, sep->itemText(0));
    ClickOk(dlg.get());
    QCOMPARE(dlg->result(), int(QDialog::Accepted));
    const tr716::FiveToneCall& e = f.owner->Work().CallList[3];
    QCOMPARE(e.Code, std::string(separator ? "12345DSelfID" : "12345SelfID"));
    QCOMPARE(int(e.Length), separator ? 12 : 11);
    QCOMPARE(int(e.Empty), 0);
    QCOMPARE(int(f.owner->Work().ANISeparator), separator ? 13 : 0);
    QCOMPARE(Cell(f, 4, 1), QStringLiteral("ANI"));
    QCOMPARE(Cell(f, 4, 2), QString(separator ? "12345D" : "12345"));
  }
}

// PTT-ID ignores the number list and writes the code built from the own ID into the begin or end
// field of the owner.
void FrmSpecialTest::pttIdIntoTheBeginAndEndFields() {
  struct Case {
    const char* ownId;
    int target;
    const char* field;
    const char* code;
  };
  for (const Case& c :
       {Case{"12345", 1, "Text4_0", "E612345"}, Case{"67890", 2, "Text4_1", "E6E7890"}}) {
    Fixture f(c.ownId);
    auto dlg = Open(f, c.target);
    Choose(Ctl<QComboBox>(dlg.get(), "Combo1_1"), "PTTID");
    ClickOk(dlg.get());
    QCOMPARE(Ctl<QLineEdit>(f.owner.get(), c.field)->text(), QString(c.code));
  }
}

// The typed message "ab" is upper-cased to "AB"; OK rewrites the code and length but leaves the
// preset standard 6 as it was.
void FrmSpecialTest::dataMessageIntoTheCallList() {
  Fixture f;
  f.owner->Work().CallList[0].Standard = 6;
  auto dlg = Open(f, 0);
  Type(Ctl<QLineEdit>(dlg.get(), "Text1_0"), "12345");
  Type(Ctl<QLineEdit>(dlg.get(), "Text2"), "ab");
  QCOMPARE(Ctl<QLineEdit>(dlg.get(), "Text2")->text(), QStringLiteral("AB"));
  ClickOk(dlg.get());
  const tr716::FiveToneCall& e = f.owner->Work().CallList[0];
  QCOMPARE(e.Code, std::string("E1E2345E4142"));
  QCOMPARE(int(e.Length), 12);
  QCOMPARE(int(e.Standard), 6);  // not changed
  QCOMPARE(Cell(f, 1, 1), QString::fromStdString(f.Text("60073")));
  QCOMPARE(Cell(f, 1, 2),
           QStringLiteral("12345        ") + QString::fromStdString(f.Text("60084")) + "AB");
}

// A four-digit ANI code warns when focus leaves the box, and OK then warns again and stays open,
// leaving the owner's record, separator included, and its grid untouched.
void FrmSpecialTest::refusedOkChangesNothing() {
  Fixture f;
  const tr716::FiveToneRecord before = f.owner->Work();
  auto dlg = Open(f, 0);
  Choose(Ctl<QComboBox>(dlg.get(), "Combo1_1"), "ANI");
  Type(Ctl<QLineEdit>(dlg.get(), "Text1_1"), "1234");
  Choose(Ctl<QComboBox>(dlg.get(), "Combo3"), "A");  // leaving the code box warns once
  QCOMPARE(f.prompts.Texts(), std::vector<std::string>{f.Text("900C", "MSG")});
  ClickOk(dlg.get());
  QVERIFY(dlg->isVisible());
  QCOMPARE(f.prompts.asked.back().text, f.Text("900C", "MSG"));
  QVERIFY(f.owner->Work() == before);  // the separator included
  QCOMPARE(Cell(f, 1, 2), QString());

  // A data message too long for a PTT-ID code.
  auto end = Open(f, 2);
  Type(Ctl<QLineEdit>(end.get(), "Text2"), "ABCDEFGHI");
  ClickOk(end.get());
  QVERIFY(end->isVisible());
  QCOMPARE(f.prompts.asked.back().text, f.Text("900D", "MSG"));
  QCOMPARE(Ctl<QLineEdit>(f.owner.get(), "Text4_1")->text(), QString());
  QTest::keyClick(end.get(), Qt::Key_Escape);
  QCOMPARE(end->result(), int(QDialog::Rejected));
}

// The called number takes 1, a as A, 2, 3 and 4, drops b and C, and stops at five characters. The
// message keeps only letters and digits, upper-cased: "HITHERE" plus "123456789" fills its sixteen
// characters.
void FrmSpecialTest::keysOfTheFields() {
  Fixture f;
  auto dlg = Open(f, 0);
  auto* called = Ctl<QLineEdit>(dlg.get(), "Text1_0");
  Type(called, "1a2b3C45");
  QCOMPARE(called->text(), QStringLiteral("1A234"));
  auto* message = Ctl<QLineEdit>(dlg.get(), "Text2");
  Type(message, "hi-there 12345678901");
  QCOMPARE(message->text(), QStringLiteral("HITHERE123456789"));
}

QTEST_MAIN(FrmSpecialTest)
#include "test_frm_special_call.moc"
