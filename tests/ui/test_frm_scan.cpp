// The scan dialog, driven through its real controls.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <string>

#include "app/startup.h"
#include "editor_test_support.h"
#include "files/data_file.h"
#include "image/workspace.h"
#include "model/channel_list.h"
#include "ui/editors/frm_scan.h"
#include "ui/main/main_window.h"

using namespace tr716;

using namespace editor_test;
using tr716::ChannelRecord;
using tr716::ScanRecord;

namespace {

// Builds in-use channel records with the given numbers and one shared receive frequency, so they
// count as entries the dialog's priority lists can offer.
std::vector<ChannelRecord> Entries(std::initializer_list<int> numbers) {
  std::vector<ChannelRecord> list;
  for (int n : numbers) {
    ChannelRecord c = tr716::BlankChannel(n);
    c.InUse = 1;
    c.RxFreq = tr716::FrequencyField::FromRecord("043000000");
    list.push_back(c);
  }
  return list;
}

// Each test gets its own workspace with the language files loaded, scripted prompts in place of
// message boxes, and channels 1, 5, 9 and 203, so nothing carries over between tests; the priority
// lists show 1, 5, 9 as "0", "4", "8", and 203 is not offered.
struct Fixture {
  tr716::Workspace ws;
  ScriptedPrompts prompts;
  Fixture() {
    ws.Language.LanguageDir = TR716_DATA_DIR "/language";
    ws.Prompts = &prompts;
    ws.Data.Channels = Entries({1, 5, 9, 203});
  }
};

// Shows the dialog and waits until it is active, so that key clicks reach its controls; qFatal
// ends the whole run if it never becomes active.
std::unique_ptr<FrmScan> Open(Fixture& f) {
  auto dlg = std::make_unique<FrmScan>(f.ws);
  dlg->show();
  if (!QTest::qWaitForWindowActive(dlg.get())) qFatal("dialog not active");
  return dlg;
}

// The thirteen lists are found by object name, Combo1_0 to Combo1_12, and k is the number in that
// name.
QComboBox* List(QWidget* dlg, int k) {
  return Ctl<QComboBox>(dlg, QStringLiteral("Combo1_%1").arg(k));
}
void ClickOk(QWidget* dlg) {
  QTest::mouseClick(Ctl<QPushButton>(dlg, "CommandOK"), Qt::LeftButton);
}
QString Lang(const tr716::Workspace& ws, int n) { return QString::fromStdString(ws.LangText(n)); }

// A failed Pick ends the test with the control and the index in the message, instead of going on
// with the wrong item chosen.
#define Choose(box, index) QVERIFY2(Pick((box), (index)), #box " item " #index)

}  // namespace

class FrmScanTest : public QObject {
  Q_OBJECT

 private slots:
  void controlsCarryTheirNamesAndItems();
  void noNumberedChannels();
  void vanishedPriorityChannelShowsTheFirst();
  void revertListFollowsThePriorityMode_data();
  void revertListFollowsThePriorityMode();
  void timesAndTheirBytes_data();
  void timesAndTheirBytes();
  void scanModeOffDisablesButOkStoresEverything();
  void enableRuleByPriorityMode();
  void cancelChangesNothing();
  void captionsFitInBothLanguages();
  void openedFromTheMainWindow();
};

void FrmScanTest::controlsCarryTheirNamesAndItems() {
  Fixture f;
  auto dlg = Open(f);
  QCOMPARE(dlg->objectName(), QStringLiteral("FrmScan"));
  QCOMPARE(dlg->windowTitle(), Lang(f.ws, 2400));
  // Expected item counts for lists 0 to 12 in order; lists 3 and 5 hold no items, and label 3 only
  // shows a dash.
  const int counts[] = {2, 4, 3, 0, 3, 0, 4, 46, 46, 50, 50, 4, 254};
  for (int k = 0; k < 13; ++k) {
    QCOMPARE(List(dlg.get(), k)->count(), counts[k]);
    QVERIFY(!Ctl<QLabel>(dlg.get(), QStringLiteral("Label1_%1").arg(k))->text().isEmpty());
  }
  QCOMPARE(Ctl<QLabel>(dlg.get(), "Label1_3")->text(), QStringLiteral("-"));
  // Priority channels are shown as their number minus one, so channels 1, 5 and 9 appear as 0, 4
  // and 8.
  QCOMPARE(Items(List(dlg.get(), 2)), (QStringList{"0", "4", "8"}));
  QCOMPARE(List(dlg.get(), 1)->itemText(3), Lang(f.ws, 2403) + "1 + " + Lang(f.ws, 2403) + "2");
  QCOMPARE(List(dlg.get(), 7)->itemText(45), QStringLiteral("5.0"));
  QCOMPARE(List(dlg.get(), 9)->itemText(0), QStringLiteral("0.1"));
  // Combo2 is a hidden full list of the eight revert entries, and the revert list (list 6) offers
  // a subset of its texts.
  auto* full = Ctl<QComboBox>(dlg.get(), "Combo2");
  QVERIFY(!full->isVisible());
  QCOMPARE(full->count(), 8);
  QCOMPARE(full->itemText(7), Lang(f.ws, 2403) + "2 + " + Lang(f.ws, 2433));
  QVERIFY(!Ctl<QCheckBox>(dlg.get(), "Check1")->text().isEmpty());
}

// With only channels above 200, both priority lists stay empty with no current item yet enabled
// under priority mode 3; OK then stores 0 for each priority channel and keeps the mode.
void FrmScanTest::noNumberedChannels() {
  Fixture f;
  f.ws.Data.Channels = Entries({201, 202, 203});
  f.ws.Data.Scan.ScanMode = 1;
  f.ws.Data.Scan.PriorityMode = 3;
  f.ws.Data.Scan.PriorityChannel1 = 4;
  f.ws.Data.Scan.PriorityChannel2 = 7;
  auto dlg = Open(f);
  for (int k : {2, 4}) {
    QCOMPARE(List(dlg.get(), k)->count(), 0);
    QCOMPARE(List(dlg.get(), k)->currentIndex(), -1);
    QVERIFY(List(dlg.get(), k)->isEnabled());
  }
  ClickOk(dlg.get());
  QCOMPARE(f.ws.Data.Scan.PriorityChannel1, std::uint8_t(0));
  QCOMPARE(f.ws.Data.Scan.PriorityChannel2, std::uint8_t(0));
  QCOMPARE(f.ws.Data.Scan.PriorityMode, std::uint8_t(3));
}

// A stored priority channel missing from the list shows the first entry ("0") and OK stores that
// entry's channel, 1; channel 5 is found, shows as "4" and is kept.
void FrmScanTest::vanishedPriorityChannelShowsTheFirst() {
  Fixture f;
  f.ws.Data.Scan.PriorityChannel1 = 12;  // deleted since
  f.ws.Data.Scan.PriorityChannel2 = 5;
  auto dlg = Open(f);
  QCOMPARE(List(dlg.get(), 2)->currentText(), QStringLiteral("0"));
  QCOMPARE(List(dlg.get(), 4)->currentText(), QStringLiteral("4"));
  ClickOk(dlg.get());
  QCOMPARE(f.ws.Data.Scan.PriorityChannel1, std::uint8_t(1));
  QCOMPARE(f.ws.Data.Scan.PriorityChannel2, std::uint8_t(5));

  // A choice by the user is stored as its channel number.
  f.ws.Data.Scan.ScanMode = 1;
  // Priority mode 1 enables list 2; picking its third item, shown as "8", stores channel 9.
  f.ws.Data.Scan.PriorityMode = 1;
  auto again = Open(f);
  Choose(List(again.get(), 2), 2);
  ClickOk(again.get());
  QCOMPARE(f.ws.Data.Scan.PriorityChannel1, std::uint8_t(9));
}

// Going by the rows, mode 0 offers full-list entries 0, 1, 4 and 5, mode 1 adds 2 and 6, mode 2
// adds 3 and 7, mode 3 offers all eight, and a mode above 3 offers what mode 0 does. A stored
// revert the list does not offer shows the first entry and stores 0. After a mode change, an entry
// still offered stays chosen, while a dropped one falls back to entry 0.
void FrmScanTest::revertListFollowsThePriorityMode_data() {
  QTest::addColumn<int>("storedMode");
  QTest::addColumn<int>("storedRevert");
  QTest::addColumn<QList<int>>("offered");  // full-list entries at opening
  QTest::addColumn<int>("shown");           // full-list entry shown at opening
  QTest::addColumn<int>("newMode");         // -1: left as it is
  QTest::addColumn<int>("stored");
  QTest::newRow("mode 0 hides a priority entry")
      << 0 << 2 << QList<int>{0, 1, 4, 5} << 0 << -1 << 0;
  QTest::newRow("mode 0 keeps last used") << 0 << 5 << QList<int>{0, 1, 4, 5} << 5 << -1 << 5;
  QTest::newRow("mode 1") << 1 << 6 << QList<int>{0, 1, 2, 4, 5, 6} << 6 << -1 << 6;
  QTest::newRow("mode 2") << 2 << 7 << QList<int>{0, 1, 3, 4, 5, 7} << 7 << -1 << 7;
  QTest::newRow("mode 3") << 3 << 3 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7} << 3 << -1 << 3;
  QTest::newRow("mode 7 shows as 0") << 7 << 1 << QList<int>{0, 1, 4, 5} << 1 << -1 << 1;
  QTest::newRow("revert 200 shows the first")
      << 3 << 200 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7} << 0 << -1 << 0;
  QTest::newRow("2 to 3 keeps priority 2") << 2 << 7 << QList<int>{0, 1, 3, 4, 5, 7} << 7 << 3 << 7;
  QTest::newRow("3 to 1 drops priority 2")
      << 3 << 7 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7} << 7 << 1 << 0;
  QTest::newRow("1 to 0 keeps talk back") << 1 << 1 << QList<int>{0, 1, 2, 4, 5, 6} << 1 << 0 << 1;
}

void FrmScanTest::revertListFollowsThePriorityMode() {
  QFETCH(int, storedMode);
  QFETCH(int, storedRevert);
  QFETCH(QList<int>, offered);
  QFETCH(int, shown);
  QFETCH(int, newMode);
  QFETCH(int, stored);
  Fixture f;
  f.ws.Data.Scan.ScanMode = 1;
  f.ws.Data.Scan.PriorityMode = static_cast<std::uint8_t>(storedMode);
  f.ws.Data.Scan.RevertChannel = static_cast<std::uint8_t>(storedRevert);
  auto dlg = Open(f);
  QComboBox* revert = List(dlg.get(), 6);
  const QComboBox* full = Ctl<QComboBox>(dlg.get(), "Combo2");
  QStringList expected;
  // The expected texts come from Combo2 itself, so the check holds in any language.
  for (int entry : offered) expected << full->itemText(entry);
  QCOMPARE(Items(revert), expected);
  QCOMPARE(revert->currentText(), full->itemText(shown));
  if (newMode >= 0) {
    // Straight from the stored mode to the new one, as an arrow key walks.
    QComboBox* mode = List(dlg.get(), 1);
    // Both loops stop after count() steps, so a list that refuses to move cannot loop forever;
    // stepping one key at a time passes through every mode in between, as a user's arrow key
    // would.
    mode->setFocus();
    for (int i = 0; i < mode->count() && mode->currentIndex() < newMode; ++i)
      QTest::keyClick(mode, Qt::Key_Down);
    for (int i = 0; i < mode->count() && mode->currentIndex() > newMode; ++i)
      QTest::keyClick(mode, Qt::Key_Up);
    QCOMPARE(mode->currentIndex(), newMode);
    // After the mode changes, the revert list must still have an entry chosen, or OK would have
    // nothing to store.
    QVERIFY(revert->currentIndex() >= 0);
  }
  ClickOk(dlg.get());
  QCOMPARE(int(f.ws.Data.Scan.RevertChannel), stored);
}

// Rows of worked values: the wait list steps 25 ms per byte (2 shows "50", 255 shows "6375"), and
// item i stores i + 2, so picking 253 stores 255, while a stored 0 shows "50" and stores 2.
// Look-back items run from "0.5" in steps of 0.1, so byte 5 shows "1.0" and byte 46, past the end,
// shows the first item and stores 0. Resume delays start at "0.1" for byte 0, and byte 49 shows
// "5.0".
void FrmScanTest::timesAndTheirBytes_data() {
  QTest::addColumn<int>("list");
  QTest::addColumn<int>("byte");  // index into the scan record
  QTest::addColumn<int>("storedValue");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<int>("pick");  // -1: OK without a change
  QTest::addColumn<int>("okStores");
  QTest::newRow("wait 50 ms is 2") << 12 << 9 << 2 << "50" << -1 << 2;
  QTest::newRow("wait 6375 ms is 255") << 12 << 9 << 255 << "6375" << -1 << 255;
  QTest::newRow("wait 0 shows 50") << 12 << 9 << 0 << "50" << -1 << 2;
  QTest::newRow("wait picked 6375") << 12 << 9 << 2 << "50" << 253 << 255;
  QTest::newRow("look back 1.0 is 5") << 7 << 3 << 5 << "1.0" << -1 << 5;
  QTest::newRow("look back B picked 0.5") << 8 << 4 << 5 << "1.0" << 0 << 0;
  QTest::newRow("look back 46 has no item") << 7 << 3 << 46 << "0.5" << -1 << 0;
  QTest::newRow("rx resume 0.1 is 0") << 9 << 5 << 0 << "0.1" << -1 << 0;
  QTest::newRow("tx resume 5.0 is 49") << 10 << 6 << 49 << "5.0" << -1 << 49;
  QTest::newRow("scan type picked") << 11 << 7 << 0 << "" << 3 << 3;
}

void FrmScanTest::timesAndTheirBytes() {
  QFETCH(int, list);
  QFETCH(int, byte);
  QFETCH(int, storedValue);
  QFETCH(QString, shown);
  QFETCH(int, pick);
  QFETCH(int, okStores);
  Fixture f;
  f.ws.Data.Scan.ScanMode = 1;
  // Pointers to the scan record's members, indexed by the rows' byte column, so one number picks
  // the member to seed before opening and to check after OK.
  std::uint8_t ScanRecord::*const bytes[] = {&ScanRecord::ScanMode,      &ScanRecord::PriorityMode,
                                             &ScanRecord::RevertChannel, &ScanRecord::LookBackTimeA,
                                             &ScanRecord::LookBackTimeB, &ScanRecord::RxResumeDelay,
                                             &ScanRecord::TxResumeDelay, &ScanRecord::ScanType,
                                             &ScanRecord::ScanEntryTone, &ScanRecord::ScanWaitTime};
  f.ws.Data.Scan.*bytes[byte] = static_cast<std::uint8_t>(storedValue);
  auto dlg = Open(f);
  if (!shown.isEmpty()) QCOMPARE(List(dlg.get(), list)->currentText(), shown);
  if (pick >= 0) Choose(List(dlg.get(), list), pick);
  ClickOk(dlg.get());
  QCOMPARE(int(f.ws.Data.Scan.*bytes[byte]), okStores);
}

void FrmScanTest::scanModeOffDisablesButOkStoresEverything() {
  Fixture f;
  ScanRecord& s = f.ws.Data.Scan;
  // Aggregate initialization fills the record's members in declaration order; scan mode is 0 here
  // and the entry tone byte is 1.
  s = ScanRecord{0, 3, 6, 20, 21, 30, 31, 2, 1, 100, 77, 5, 88, 9};
  auto dlg = Open(f);
  // With scan mode off, every list but list 0 is disabled, yet OK must still write their shown
  // values back unchanged.
  for (int k = 1; k < 13; ++k)
    QVERIFY2(!List(dlg.get(), k)->isEnabled(), qPrintable(QString::number(k)));
  QVERIFY(List(dlg.get(), 0)->isEnabled());
  QVERIFY(Ctl<QCheckBox>(dlg.get(), "Check1")->isChecked());
  ClickOk(dlg.get());
  const ScanRecord expected{0, 3, 6, 20, 21, 30, 31, 2, 1, 100, 77, 5, 88, 9};
  QVERIFY(s == expected);  // bytes 10 and 12 are not the dialog's and stay as they were

  // An entry tone above 1 shows unticked and is stored as 0.
  s.ScanEntryTone = 2;
  auto again = Open(f);
  QVERIFY(!Ctl<QCheckBox>(again.get(), "Check1")->isChecked());
  ClickOk(again.get());
  QCOMPARE(s.ScanEntryTone, std::uint8_t(0));
}

void FrmScanTest::enableRuleByPriorityMode() {
  Fixture f;
  auto dlg = Open(f);
  // Returns one digit per list, 1 for enabled, in list order 0 to 12.
  const auto enabled = [&] {
    QString e;
    for (int k = 0; k < 13; ++k) e += List(dlg.get(), k)->isEnabled() ? '1' : '0';
    return e;
  };
  QCOMPARE(enabled(), QStringLiteral("1000000000000"));
  Choose(List(dlg.get(), 0), 1);
  // Scan mode on enables lists 1 and 6 to 12; priority mode 1 adds lists 2 and 3, mode 2 adds 4
  // and 5, and mode 3 enables all of them.
  QCOMPARE(enabled(), QStringLiteral("1100001111111"));
  Choose(List(dlg.get(), 1), 1);
  QCOMPARE(enabled(), QStringLiteral("1111001111111"));
  Choose(List(dlg.get(), 1), 2);
  QCOMPARE(enabled(), QStringLiteral("1100111111111"));
  Choose(List(dlg.get(), 1), 3);
  QCOMPARE(enabled(), QStringLiteral("1111111111111"));
  Choose(List(dlg.get(), 0), 0);
  QCOMPARE(enabled(), QStringLiteral("1000000000000"));
  // Enter walks on without closing the dialog.
  QTest::keyClick(List(dlg.get(), 0), Qt::Key_Return);
  QVERIFY(dlg->isVisible());
  // Focus has left list 0, so the key moved on rather than being swallowed or accepting the
  // dialog.
  QVERIFY(QApplication::focusWidget() != List(dlg.get(), 0));
}

void FrmScanTest::cancelChangesNothing() {
  // The same edits are undone three ways: the Cancel button, Escape in a list, and closing the
  // window.
  for (const char* how : {"CommandCancel", "Escape", "close"}) {
    Fixture f;
    f.ws.Data.Scan = ScanRecord{1, 1, 6, 5, 5, 0, 0, 0, 0, 0, 0, 5, 0, 1};
    // Saved equal to Data makes DataSetModified report a change only if the dialog wrote to Data.
    f.ws.Saved = f.ws.Data;
    const ScanRecord before = f.ws.Data.Scan;
    auto dlg = Open(f);
    // Changing the mode, revert, wait time, priority channel and entry tone covers every kind of
    // control the dialog writes back.
    Choose(List(dlg.get(), 1), 3);
    Choose(List(dlg.get(), 6), 7);
    Choose(List(dlg.get(), 12), 4);
    Choose(List(dlg.get(), 2), 2);
    Ctl<QCheckBox>(dlg.get(), "Check1")->click();
    if (QString(how) == "CommandCancel") {
      Ctl<QPushButton>(dlg.get(), how)->click();
    } else if (QString(how) == "Escape") {
      QTest::keyClick(List(dlg.get(), 12), Qt::Key_Escape);
    } else {
      dlg->close();
    }
    QCOMPARE(dlg->result(), int(QDialog::Rejected));
    QVERIFY2(f.ws.Data.Scan == before, how);
    QVERIFY2(!tr716::DataSetModified(f.ws), how);
  }
}

// Mode 3 with revert entry 7 puts the full revert list on show, so the widest entry is checked in
// each language.
void FrmScanTest::captionsFitInBothLanguages() {
  for (int language : {1, 2}) {
    Fixture f;
    f.ws.Language.SetLanguage(language);
    f.ws.Data.Scan.ScanMode = 1;
    f.ws.Data.Scan.PriorityMode = 3;
    f.ws.Data.Scan.RevertChannel = 7;
    auto dlg = Open(f);
    QCOMPARE(ClippedCaptions(dlg.get()), QStringList());
    // The longest revert entry fits its list.
    QComboBox* revert = List(dlg.get(), 6);
    Choose(revert, 7);
    // The list must be at least as wide as its size hint, so the chosen text is not cut off.
    QVERIFY(revert->width() >= revert->sizeHint().width());
    KeepPicture(dlg.get(), QStringLiteral("FrmScan_%1").arg(language));
  }
}

void FrmScanTest::openedFromTheMainWindow() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  // The environment variable and the workspace's config path both point at a temporary directory
  // that is removed when the test ends.
  qputenv("TR716_CONFIG_DIR", dir.path().toUtf8());
  tr716::Workspace ws;
  ws.Paths.DataDir = TR716_DATA_DIR;
  ws.Paths.ConfigDir = dir.path().toStdString();
  StartUp(ws);
  ScriptedPrompts prompts;
  ws.Prompts = &prompts;
  tr716::FrmMain win(ws);
  // Tree node N10 and the menu item MnuViewScan open the same modal dialog: OK there stores scan
  // mode 1, and Cancel afterwards leaves it at 1.
  QVERIFY(win.Action("MnuViewScan")->isEnabled());
  QVERIFY(WithModalDialog([&] { win.TreeNodeClick("N10"); },
                          [&](QDialog* dlg) {
                            QCOMPARE(dlg->objectName(), QStringLiteral("FrmScan"));
                            Pick(List(dlg, 0), 1);
                            ClickOk(dlg);
                          }));
  QCOMPARE(ws.Data.Scan.ScanMode, std::uint8_t(1));
  QVERIFY(WithModalDialog([&] { win.Action("MnuViewScan")->trigger(); },
                          [&](QDialog* dlg) {
                            Pick(List(dlg, 0), 0);
                            Ctl<QPushButton>(dlg, "CommandCancel")->click();
                          }));
  QCOMPARE(ws.Data.Scan.ScanMode, std::uint8_t(1));
  // prompts is declared after ws, so it is destroyed first; pointing ws at its own Silent prompts
  // keeps it from holding a dangling pointer.
  ws.Prompts = &ws.Silent;
}

QTEST_MAIN(FrmScanTest)
#include "test_frm_scan.moc"
