// The DTMF editor and its special call composer, driven through their real controls.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/scripted_prompts.h"
#include "files/data_file.h"
#include "image/workspace.h"
#include "model/radio_image.h"
#include "signalling/dtmf.h"
#include "ui/signalling/frm_dtmf.h"

using namespace tr716;

using tr716::DTMFRecord;

namespace {

// The scripted prompts answer Ok and record every text that is asked, so the tests can check which
// messages appeared.
struct Fixture {
  tr716::Workspace ws;
  tr716::testing::ScriptedPrompts prompts{tr716::PromptAnswer::Ok};
  Fixture() {
    ws.Language.LanguageDir = TR716_DATA_DIR "/language";
    ws.Prompts = &prompts;
    // Every test starts with these fixed Flags values.
    ws.Flags = {1, 1, 1, 0};
  }
  // The current record counts as saved, so that DataSetModified shows any change.
  void Saved() { tr716::CommitSavedCopy(ws); }
};

// Controls are found by object name, and qFatal ends the run if one is missing, so a renamed
// control shows up at once.
template <typename T>
T* Ctl(QWidget* dialog, const QString& name) {
  T* w = dialog->findChild<T*>(name);
  if (w == nullptr) qFatal("no control %s", qPrintable(name));
  return w;
}

std::unique_ptr<FrmDTMF> Open(Fixture& f) {
  auto dlg = std::make_unique<FrmDTMF>(f.ws);
  dlg->show();
  if (!QTest::qWaitForWindowActive(dlg.get())) qFatal("dialog not active");
  return dlg;
}

// The code fields and combo boxes are numbered control arrays, named Text2_i and Combo1_i.
QLineEdit* Code(QWidget* dlg, int i) {
  return Ctl<QLineEdit>(dlg, QStringLiteral("Text2_%1").arg(i));
}
QComboBox* Combo(QWidget* dlg, int i) {
  return Ctl<QComboBox>(dlg, QStringLiteral("Combo1_%1").arg(i));
}

// The box is cleared with select-all and Backspace, and then the text is typed key by key. This
// way the field's per-key filtering applies exactly as for a user.
void Type(QLineEdit* box, const QString& text) {
  box->setFocus();
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Backspace);
  if (!text.isEmpty()) QTest::keyClicks(box, text);
}

// The item is reached with Home and Down presses, so the change goes through the keyboard. The
// result is false when the box ends elsewhere, for example if it has fewer items than asked.
bool Pick(QComboBox* box, int index) {
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Home);
  for (int i = 0; i < index; ++i) QTest::keyClick(box, Qt::Key_Down);
  return box->currentIndex() == index;
}

void ClickOk(QWidget* dlg) {
  QTest::mouseClick(Ctl<QPushButton>(dlg, "CommandOK"), Qt::LeftButton);
}

// Runs `inside` on the next modal dialog as soon as it is up; records whether one came.
void WhenModalOpens(std::function<void(QDialog*)> inside, bool* opened) {
  // singleShot(0) runs once the modal loop started by the button click is processing events. It
  // acts only on a dialog named FrmDTMFSpecial, and opened becomes false when no such dialog is
  // active.
  QTimer::singleShot(0, [inside, opened] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (opened) *opened = dialog != nullptr && dialog->objectName() == "FrmDTMFSpecial";
    if (dialog && dialog->objectName() == "FrmDTMFSpecial") inside(dialog);
  });
}

DTMFRecord ErasedRecord() {
  tr716::RadioImage image;
  // Every byte of the image is set to 0xFF and then decoded with a default ModelIdentity. This
  // gives the DTMF record that such an image yields.
  std::fill(image.bytes.begin(), image.bytes.end(), 0xFF);
  tr716::RadioDataSet data;
  tr716::GetCommDataByDTMF(image, tr716::ModelIdentity{}, data.Dtmf);
  return data.Dtmf;
}

}  // namespace

class FrmDTMFTest : public QObject {
  Q_OBJECT

 private slots:
  void openingChangesNothingAndCancelStoresNothing() {
    Fixture f;
    f.ws.Data.Dtmf = ErasedRecord();
    // ANIEnable 3 is a value no list entry shows; the own ID has a single digit.
    f.ws.Data.Dtmf.ANIEnable = 3;  // values no list can show
    f.ws.Data.Dtmf.OwnID = "7";
    f.Saved();
    const DTMFRecord before = f.ws.Data.Dtmf;
    // The unary plus turns each captureless lambda into a plain function pointer, so all three fit
    // in one initializer list of the same type.
    for (auto close : {+[](QDialog* d) {
                         QTest::mouseClick(Ctl<QPushButton>(d, "CommandCancel"), Qt::LeftButton);
                       },
                       +[](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); },
                       +[](QDialog* d) { d->close(); }}) {
      auto dlg = Open(f);
      // The fallbacks show in the controls only.
      QCOMPARE(Combo(dlg.get(), 1)->currentIndex(), 0);
      QCOMPARE(Combo(dlg.get(), 5)->currentText(), QStringLiteral("*"));
      QCOMPARE(Combo(dlg.get(), 6)->currentIndex(), 0);
      QCOMPARE(Combo(dlg.get(), 9)->currentIndex(), 0);
      QCOMPARE(Combo(dlg.get(), 12)->currentIndex(), 0);
      QVERIFY(!Ctl<QCheckBox>(dlg.get(), "Check1")->isChecked());
      QCOMPARE(Ctl<QLineEdit>(dlg.get(), "Text3")->text(), QStringLiteral("700"));
      QVERIFY(!Combo(dlg.get(), 3)->isVisible());
      Code(dlg.get(), 4)->setFocus();
      // Something is typed, so the check that follows proves that closing drops the typed text.
      QTest::keyClicks(Code(dlg.get(), 4), "12");
      close(dlg.get());
      QCOMPARE(dlg->result(), int(QDialog::Rejected));
      // The whole record must be unchanged, including the out-of-range ANIEnable that the controls
      // showed as their fallback.
      QVERIFY(f.ws.Data.Dtmf == before);
      QVERIFY(!tr716::DataSetModified(f.ws));
    }
  }

  void groupOffStaysOff() {
    Fixture f;
    f.ws.Data.Dtmf.GroupCode = 255;
    f.Saved();
    auto dlg = Open(f);
    // GroupCode 255 shows as item 0. After OK the stored value must still be 255, not the value
    // that item 0 would write.
    QCOMPARE(Combo(dlg.get(), 6)->currentIndex(), 0);
    ClickOk(dlg.get());
    QCOMPARE(dlg->result(), int(QDialog::Accepted));
    QCOMPARE(f.ws.Data.Dtmf.GroupCode, std::int16_t(255));
    QVERIFY2(!tr716::DataSetModified(f.ws), "OK without changes stores the same values");
  }

  void codesOwnIdAndListsAreStored() {
    Fixture f;
    f.ws.Data.Dtmf.CodeMemory[5] = tr716::DtmfCodeFromShown("#");
    auto dlg = Open(f);
    QCOMPARE(Code(dlg.get(), 5)->text(), QStringLiteral("#"));
    Type(Code(dlg.get(), 0), "12*");
    Type(Code(dlg.get(), 1),
         "a*x#d9!");  // the key rules: letters A..D upper-cased, the rest dropped
    QCOMPARE(Code(dlg.get(), 1)->text(), QStringLiteral("A*#D9"));
    // Thirty digits are cut to 24 in field 16 and to 14 in field 18. These lengths come back as
    // PTTIDBeginCode and KillCode.
    Type(Code(dlg.get(), 16), QString(30, '1'));
    QCOMPARE(Code(dlg.get(), 16)->text().size(), 24);
    Type(Code(dlg.get(), 18), QString(30, '2'));
    QCOMPARE(Code(dlg.get(), 18)->text().size(), 14);
    // The expected stored values are: Combo1 item 1 gives ANIEnable 1, Combo2 item 5 gives
    // SendTimeIndex 5, Combo6 item 6 gives GroupCode 15, and Combo12 item 71 gives PauseTime 75.
    QVERIFY(Pick(Combo(dlg.get(), 1), 1));
    QVERIFY(Pick(Combo(dlg.get(), 2), 5));
    QVERIFY(Pick(Combo(dlg.get(), 6), 6));
    QVERIFY(Pick(Combo(dlg.get(), 12), 71));
    // The test expects "12x" to be stored as the own ID 120.
    Type(Ctl<QLineEdit>(dlg.get(), "Text3"), "12x");
    ClickOk(dlg.get());  // straight from the ID field
    QCOMPARE(dlg->result(), int(QDialog::Accepted));
    const DTMFRecord& r = f.ws.Data.Dtmf;
    // In the stored codes, * appears as E and # appears as F.
    QCOMPARE(r.CodeMemory[0].Code, std::string("12E"));
    QCOMPARE(r.CodeMemory[0].Length, std::int16_t(3));
    QCOMPARE(r.CodeMemory[1].Code, std::string("AEFD9"));
    QCOMPARE(r.CodeMemory[5].Code, std::string("F"));
    QCOMPARE(r.PTTIDBeginCode.Length, std::int16_t(24));
    QCOMPARE(r.KillCode.Length, std::int16_t(14));
    QCOMPARE(r.OwnID, std::string("120"));
    QCOMPARE(r.ANIEnable, std::int16_t(1));
    QCOMPARE(r.SendTimeIndex, std::int16_t(5));
    QCOMPARE(r.GroupCode, std::int16_t(15));
    QCOMPARE(r.PauseTime, std::int16_t(75));
  }

  void specialCallsFollowSeparatorAndId() {
    Fixture f;
    f.ws.Data.Dtmf.OwnID = "120";
    auto dlg = Open(f);
    Code(dlg.get(), 0)->setFocus();
    // CurDTMFEditID follows the focused code field.
    QCOMPARE(dlg->CurDTMFEditID(), 0);
    bool opened = false;
    // The composer opens on ANI. With 7 entered there, code 0 becomes 700, the separator * and the
    // own ID 120.
    WhenModalOpens(
        [](QDialog* special) {
          QCOMPARE(Ctl<QComboBox>(special, "Combo1_0")->currentText(), QStringLiteral("ANI"));
          Type(Ctl<QLineEdit>(special, "Text1"), "7");
          QTest::mouseClick(Ctl<QPushButton>(special, "CommandOK"), Qt::LeftButton);
        },
        &opened);
    QTest::mouseClick(Ctl<QPushButton>(dlg.get(), "CommandSpecial"), Qt::LeftButton);
    QVERIFY(opened);
    QCOMPARE(Code(dlg.get(), 0)->text(), QStringLiteral("700*120"));

    // After the modal closes, the main dialog is activated again, so that focus and key presses
    // land in it.
    dlg->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
    Code(dlg.get(), 17)->setFocus();
    WhenModalOpens(
        [](QDialog* special) {
          // Item 1 hides Frame1, and the code becomes just the separator and the own ID.
          QVERIFY(Pick(Ctl<QComboBox>(special, "Combo1_0"), 1));
          QVERIFY(!Ctl<QWidget>(special, "Frame1")->isVisible());
          QTest::mouseClick(Ctl<QPushButton>(special, "CommandOK"), Qt::LeftButton);
        },
        &opened);
    QTest::mouseClick(Ctl<QPushButton>(dlg.get(), "CommandSpecial"), Qt::LeftButton);
    QVERIFY(opened);
    QCOMPARE(dlg->CurDTMFEditID(), 17);
    QCOMPARE(Code(dlg.get(), 17)->text(), QStringLiteral("*120"));

    dlg->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
    // The kill code is typed by hand in the same separator-and-ID shape. It must not be rewritten
    // like the composed codes.
    Type(Code(dlg.get(), 18), "123*120");   // a kill code of the same shape
    // Changing the separator to # rewrites codes 0 and 17 and leaves the kill code alone.
    QVERIFY(Pick(Combo(dlg.get(), 5), 5));  // "#"
    QCOMPARE(Code(dlg.get(), 0)->text(), QStringLiteral("700#120"));
    QCOMPARE(Code(dlg.get(), 17)->text(), QStringLiteral("#120"));
    QCOMPARE(Code(dlg.get(), 18)->text(), QStringLiteral("123*120"));

    Type(Ctl<QLineEdit>(dlg.get(), "Text3"), "555");
    // Tab leaves the ID field, and the composed codes then take the new own ID 555.
    QTest::keyClick(Ctl<QLineEdit>(dlg.get(), "Text3"), Qt::Key_Tab);
    QCOMPARE(Code(dlg.get(), 0)->text(), QStringLiteral("700#555"));
    QCOMPARE(Code(dlg.get(), 17)->text(), QStringLiteral("#555"));
    QCOMPARE(Code(dlg.get(), 18)->text(), QStringLiteral("123*120"));

    // Special on the kill code does nothing.
    dlg->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
    Code(dlg.get(), 18)->setFocus();
    QCOMPARE(dlg->CurDTMFEditID(), 18);
    // opened is set to true first, so the check after the click only passes if the helper ran and
    // found no composer. reject closes one if it appeared anyway.
    opened = true;
    WhenModalOpens([](QDialog* special) { special->reject(); }, &opened);
    QTest::mouseClick(Ctl<QPushButton>(dlg.get(), "CommandSpecial"), Qt::LeftButton);
    // processEvents runs the pending singleShot, since no modal loop is there to run it.
    QCoreApplication::processEvents();
    QVERIFY(!opened);

    ClickOk(dlg.get());
    QCOMPARE(f.ws.Data.Dtmf.CodeMemory[0].Code, std::string("700F555"));
    QCOMPARE(f.ws.Data.Dtmf.KillCode.Code, std::string("123E120"));
    QCOMPARE(f.ws.Data.Dtmf.SeparatorCode, std::int16_t(15));
  }

  void killEqualToStunIsRefused() {
    Fixture f;
    f.Saved();
    auto dlg = Open(f);
    Type(Code(dlg.get(), 18), "123");
    Type(Code(dlg.get(), 19), "123");
    Type(Code(dlg.get(), 0), "9");
    ClickOk(dlg.get());
    QVERIFY(dlg->isVisible());
    // Equal kill and stun codes bring exactly one message, text 3001. Focus goes back to the kill
    // code, the dialog stays open, and nothing is stored.
    QCOMPARE(f.prompts.Texts(), std::vector<std::string>{f.ws.LangText(3001)});
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Code(dlg.get(), 18)));
    QVERIFY2(!tr716::DataSetModified(f.ws), "nothing stored");

    // With both codes cleared OK passes, and code 0's 9 is stored.
    Type(Code(dlg.get(), 18), "");
    Type(Code(dlg.get(), 19), "");
    ClickOk(dlg.get());
    QCOMPARE(dlg->result(), int(QDialog::Accepted));
    QCOMPARE(f.ws.Data.Dtmf.CodeMemory[0].Code, std::string("9"));
  }

  void chineseCaptions() {
    Fixture f;
    f.ws.Language.SetLanguage(2);
    auto dlg = Open(f);
    QCOMPARE(Ctl<QPushButton>(dlg.get(), "CommandOK")->text(),
             QString::fromStdString(f.ws.LangText(101)));
    QCOMPARE(Ctl<QLabel>(dlg.get(), "Label1_18")->text(),
             QString::fromStdString(f.ws.LangText("OPTION", "60069")));
    // The first item of Combo2 is the number 30 joined to language text 1780.
    QCOMPARE(Combo(dlg.get(), 2)->itemText(0), QString::fromStdString("30" + f.ws.LangText(1780)));
  }
};

QTEST_MAIN(FrmDTMFTest)
#include "test_frm_dtmf.moc"
