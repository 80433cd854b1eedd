// The alert dialog, driven through its real controls.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "image/workspace.h"
#include "model/channel_list.h"
#include "model/option_codec.h"
#include "model/radio_image.h"
#include "ui/editors/frm_alert.h"

using namespace tr716;

using tr716::AlertRecord;
using tr716::ChannelRecord;

namespace {

// Each test starts from a Workspace that holds only the default channel and the language
// directory. No prompt handler is set here.
struct Fixture {
  tr716::Workspace ws;
  Fixture() {
    ws.Language.LanguageDir = TR716_DATA_DIR "/language";
    ws.Data.Channels = {tr716::DefaultChannel(ws.Identity)};
  }
  // Channels shown in the grid as these numbers, in this list order.
  void Channels(std::initializer_list<int> shown) {
    for (int n : shown) {
      // The grid shows channel n for BlankChannel(n + 1), so the shown "12" is stored as
      // AlarmChannel 13.
      ChannelRecord c = tr716::BlankChannel(n + 1);
      c.InUse = 1;
      c.RxFreq = tr716::FrequencyField::FromRecord("040012500");
      // The receive frequency is set so that each added channel counts as a numbered channel in
      // the alarm channel list.
      ws.Data.Channels.push_back(c);
    }
  }
  // Fills the memory with length '1's and the same stored length. A length of 0 makes the memory
  // empty, so it is left out of the DTMF ID code list.
  void DtmfMemoryLength(int memory, int length) {  // memory 1..16
    ws.Data.Dtmf.CodeMemory[static_cast<std::size_t>(memory - 1)] = {
        std::string(static_cast<std::size_t>(length), '1'), static_cast<std::int16_t>(length)};
  }
};

// Ctl stops the run with qFatal when a control name is missing, rather than returning null.
template <typename T>
T* Ctl(QWidget* dialog, const char* name) {
  T* w = dialog->findChild<T*>(QLatin1String(name));
  if (w == nullptr) qFatal("no control %s", name);
  return w;
}

// Open waits for the dialog to become active so that keyboard input reaches its lists.
std::unique_ptr<FrmAlert> Open(Fixture& f) {
  auto dlg = std::make_unique<FrmAlert>(f.ws);
  dlg->show();
  if (!QTest::qWaitForWindowActive(dlg.get())) qFatal("dialog not active");
  return dlg;
}

// Pick chooses an item by keyboard, with Home and then Down index times, so the list reacts as it
// would to a user. A disabled list or a missing item returns false.
bool Pick(QComboBox* box, const QString& text) {
  const int index = box->findText(text);
  if (index < 0 || !box->isEnabled()) return false;
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Home);
  for (int i = 0; i < index; ++i) QTest::keyClick(box, Qt::Key_Down);
  return box->currentText() == text;
}
#define Choose(box, text) \
  QVERIFY2(Pick((box), (text)), qPrintable(QStringLiteral(#box " ") + (text)))

// Items collects a list's item texts in order, for comparing whole lists.
QStringList Items(const QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

void ClickOk(QWidget* dlg) {
  QTest::mouseClick(Ctl<QPushButton>(dlg, "CommandOK"), Qt::LeftButton);
}

}  // namespace

class FrmAlertTest : public QObject {
  Q_OBJECT

 private slots:
  void resetRecordOpensWithFirstItemsAndSortedChannels();
  void noNumberedChannelStoresNone();
  void dtmfIdCodes();
  void fiveToneIdCodes_data();
  void fiveToneIdCodes();
  void erasedValuesShowFirstItems();
  void rulesEnableTheirLists();
  void cancelAndEscapeKeepTheRecord();
  void keyboardReachesEveryList();
};

// Channels 12, 3 and 150 are added in that order and listed sorted. Every list opens on its first
// item, and the ID code list is empty and disabled.
void FrmAlertTest::resetRecordOpensWithFirstItemsAndSortedChannels() {
  Fixture f;
  f.Channels({12, 3, 150});
  auto dlg = Open(f);
  QCOMPARE(dlg->objectName(), QStringLiteral("FrmAlert"));
  QVERIFY(!dlg->windowTitle().isEmpty());
  QVERIFY(!Ctl<QLabel>(dlg.get(), "Label1_9")->text().isEmpty());
  QCOMPARE(Items(Ctl<QComboBox>(dlg.get(), "Combo1_8")), QStringList({"3", "12", "150"}));
  QCOMPARE(Ctl<QComboBox>(dlg.get(), "Combo1_8")->currentText(), QStringLiteral("3"));
  for (const char* name : {"Combo1_3", "Combo1_4", "Combo1_5"})
    QCOMPARE(Ctl<QComboBox>(dlg.get(), name)->currentText(), QStringLiteral("1"));
  QComboBox* idCode = Ctl<QComboBox>(dlg.get(), "Combo1_2");
  QCOMPARE(idCode->count(), 0);
  QVERIFY(!idCode->isEnabled());
  QCOMPARE(Ctl<QComboBox>(dlg.get(), "Combo2_0")->currentText(), QStringLiteral("1"));
  QCOMPARE(Ctl<QComboBox>(dlg.get(), "Combo2_1")->currentText(), QStringLiteral("5"));
  // Combo1_9 holds 256 items, and the erased test below expects one of them to read "255".
  QCOMPARE(Ctl<QComboBox>(dlg.get(), "Combo1_9")->count(), 256);

  Choose(Ctl<QComboBox>(dlg.get(), "Combo1_8"), "12");
  ClickOk(dlg.get());
  QCOMPARE(dlg->result(), int(QDialog::Accepted));
  const AlertRecord& a = f.ws.Data.Alert;
  QCOMPARE(int(a.AlarmTime), 1);
  QCOMPARE(int(a.AlarmTxTime), 1);
  QCOMPARE(int(a.AlarmRxTime), 1);
  QCOMPARE(int(a.AlarmChannel), 13);
  QCOMPARE(int(a.AlarmIdCode), 0);
  QCOMPARE(int(a.PreAlertTime), 1);
  QCOMPARE(int(a.LoneWorkTime), 5);
}

// With only the VFO the channel list is empty, so OK stores 0 and replaces the 7. Encoding then
// writes 0xFF to image byte 936.
void FrmAlertTest::noNumberedChannelStoresNone() {
  Fixture f;  // only the VFO
  f.ws.Data.Alert.AlarmChannel = 7;
  auto dlg = Open(f);
  QCOMPARE(Ctl<QComboBox>(dlg.get(), "Combo1_8")->count(), 0);
  ClickOk(dlg.get());
  QCOMPARE(int(f.ws.Data.Alert.AlarmChannel), 0);
  tr716::FillImageDefaults(f.ws.Image);
  QVERIFY(tr716::SetCommDataByAlert(f.ws.Data.Alert, f.ws.Identity, f.ws.Image).ok());
  QCOMPARE(int(f.ws.Image[936]), 0xFF);
}

// Only memories with a non-zero length are listed, as M plus the memory number. The stored code is
// the memory number minus one, so code 4 shows M5 and M2 stores 1.
void FrmAlertTest::dtmfIdCodes() {
  Fixture f;
  f.DtmfMemoryLength(2, 3);
  f.DtmfMemoryLength(5, 1);
  f.ws.Data.Alert.AlarmMode = 1;
  f.ws.Data.Alert.AlarmIdType = 1;
  f.ws.Data.Alert.AlarmIdCode = 4;
  {
    auto dlg = Open(f);
    QComboBox* idCode = Ctl<QComboBox>(dlg.get(), "Combo1_2");
    QCOMPARE(Items(idCode), QStringList({"M2", "M5"}));
    QCOMPARE(idCode->currentText(), QStringLiteral("M5"));
    Choose(idCode, "M2");
    ClickOk(dlg.get());
    QCOMPARE(int(f.ws.Data.Alert.AlarmIdCode), 1);
  }
  // Once both memories are empty, the list has no items and OK stores 0.
  f.DtmfMemoryLength(2, 0);
  f.DtmfMemoryLength(5, 0);
  auto dlg = Open(f);
  QCOMPARE(Ctl<QComboBox>(dlg.get(), "Combo1_2")->count(), 0);
  ClickOk(dlg.get());
  QCOMPARE(int(f.ws.Data.Alert.AlarmIdCode), 0);
}

// With no five-tone entry in use, the list holds just "0". A stored code that is not in the list
// shows and stores the first item.
void FrmAlertTest::fiveToneIdCodes_data() {
  QTest::addColumn<QList<int>>("inUse");
  QTest::addColumn<int>("stored");  // AlarmIdCode before
  QTest::addColumn<QStringList>("items");
  QTest::addColumn<QString>("shown");
  QTest::newRow("none in use") << QList<int>{} << 0 << QStringList{"0"} << "0";
  QTest::newRow("entry in use") << QList<int>{3, 40} << 40 << QStringList{"3", "40"} << "40";
  QTest::newRow("ID code 150") << QList<int>{3, 40} << 150 << QStringList{"3", "40"} << "3";
  QTest::newRow("ID code 255, none in use") << QList<int>{} << 255 << QStringList{"0"} << "0";
}

void FrmAlertTest::fiveToneIdCodes() {
  QFETCH(QList<int>, inUse);
  QFETCH(int, stored);
  QFETCH(QStringList, items);
  QFETCH(QString, shown);
  Fixture f;
  // An Empty value of 0 marks an entry as in use, so it appears in the five-tone ID code list.
  for (int k : inUse) f.ws.Data.FiveTone.CallList[static_cast<std::size_t>(k)].Empty = 0;
  f.ws.Data.Alert.AlarmMode = 2;
  f.ws.Data.Alert.AlarmIdType = 2;
  f.ws.Data.Alert.AlarmIdCode = static_cast<std::uint8_t>(stored);
  auto dlg = Open(f);
  QComboBox* idCode = Ctl<QComboBox>(dlg.get(), "Combo1_2");
  QCOMPARE(Items(idCode), items);
  QCOMPARE(idCode->currentText(), shown);
  ClickOk(dlg.get());
  QCOMPARE(int(f.ws.Data.Alert.AlarmIdCode), shown.toInt());
}

// Values read as 255 open on a list's first item and are stored from there. Combo1_4 and Combo1_9
// hold a "255" item, so they show it.
void FrmAlertTest::erasedValuesShowFirstItems() {
  Fixture f;
  f.Channels({0, 1});
  AlertRecord& a = f.ws.Data.Alert;
  // The record is aggregate-initialised in member order, with most fields erased to 255.
  a = AlertRecord{255, 255, 255, 0, 255, 255, 255, 255, 255, 7, 255, 2};
  auto dlg = Open(f);
  QCOMPARE(Ctl<QComboBox>(dlg.get(), "Combo1_0")->currentIndex(), 0);
  QCOMPARE(Ctl<QComboBox>(dlg.get(), "Combo1_1")->currentIndex(), 0);
  QCOMPARE(Ctl<QComboBox>(dlg.get(), "Combo1_3")->currentText(), QStringLiteral("1"));  // 0
  QCOMPARE(Ctl<QComboBox>(dlg.get(), "Combo1_4")->currentText(), QStringLiteral("255"));
  QCOMPARE(Ctl<QComboBox>(dlg.get(), "Combo1_6")->currentIndex(), 0);
  QCOMPARE(Ctl<QComboBox>(dlg.get(), "Combo1_9")->currentText(), QStringLiteral("255"));
  QVERIFY(!Ctl<QCheckBox>(dlg.get(), "Check1")->isChecked());
  QCOMPARE(Ctl<QComboBox>(dlg.get(), "Combo2_0")->currentText(), QStringLiteral("1"));
  QCOMPARE(Ctl<QComboBox>(dlg.get(), "Combo2_1")->currentText(), QStringLiteral("5"));
  ClickOk(dlg.get());
  QCOMPARE(int(a.AlarmMode), 0);
  QCOMPARE(int(a.AlarmIdType), 0);
  QCOMPARE(int(a.AlarmIdCode), 0);
  QCOMPARE(int(a.AlarmTime), 1);
  QCOMPARE(int(a.AlarmChannelSelect), 0);
  // The lowest shown channel, "0", is BlankChannel(1), so it stores AlarmChannel 1.
  QCOMPARE(int(a.AlarmChannel), 1);  // "0" is the lowest channel
  QCOMPARE(int(a.LoneWorkAutoDetect), 0);
  QCOMPARE(int(a.PreAlertTime), 1);
  QCOMPARE(int(a.LoneWorkTime), 5);
}

// Changing the mode, the channel select and the lone-work check each enables or disables dependent
// lists. OK stores the values of disabled lists too.
void FrmAlertTest::rulesEnableTheirLists() {
  Fixture f;
  f.Channels({5});
  auto dlg = Open(f);
  QComboBox* mode = Ctl<QComboBox>(dlg.get(), "Combo1_0");
  QVERIFY(Ctl<QComboBox>(dlg.get(), "Combo1_3")->isEnabled());
  // Mode item 1 disables Combo1_3 and enables the ID and time lists named below.
  Choose(mode, mode->itemText(1));
  QVERIFY(!Ctl<QComboBox>(dlg.get(), "Combo1_3")->isEnabled());
  for (const char* name : {"Combo1_1", "Combo1_2", "Combo1_4", "Combo1_5"})
    QVERIFY2(Ctl<QComboBox>(dlg.get(), name)->isEnabled(), name);

  // A new ID type refills the codes, still selecting by the ID code the dialog opened with.
  Choose(Ctl<QComboBox>(dlg.get(), "Combo1_1"), "5Tone");
  // No five-tone entry is in use, so the refilled ID code list holds only "0".
  QCOMPARE(Items(Ctl<QComboBox>(dlg.get(), "Combo1_2")), QStringList({"0"}));

  QComboBox* select = Ctl<QComboBox>(dlg.get(), "Combo1_6");
  Choose(select, select->itemText(1));
  QVERIFY(!Ctl<QComboBox>(dlg.get(), "Combo1_8")->isEnabled());

  QCheckBox* lone = Ctl<QCheckBox>(dlg.get(), "Check1");
  QVERIFY(!Ctl<QComboBox>(dlg.get(), "Combo2_0")->isEnabled());
  lone->setFocus();
  // Space toggles the check as a user would, and the two lone-work lists then become enabled.
  QTest::keyClick(lone, Qt::Key_Space);
  QVERIFY(Ctl<QComboBox>(dlg.get(), "Combo2_0")->isEnabled());
  QVERIFY(Ctl<QComboBox>(dlg.get(), "Combo2_1")->isEnabled());
  Choose(Ctl<QComboBox>(dlg.get(), "Combo2_1"), "30");
  ClickOk(dlg.get());
  QCOMPARE(int(f.ws.Data.Alert.AlarmMode), 1);
  QCOMPARE(int(f.ws.Data.Alert.AlarmIdType), 2);
  QCOMPARE(int(f.ws.Data.Alert.AlarmChannelSelect), 1);
  QCOMPARE(int(f.ws.Data.Alert.AlarmChannel), 6);  // disabled lists are stored too
  QCOMPARE(int(f.ws.Data.Alert.LoneWorkAutoDetect), 1);
  QCOMPARE(int(f.ws.Data.Alert.LoneWorkTime), 30);
}

// Both passes change two lists and then leave. The alert record must still equal its snapshot.
void FrmAlertTest::cancelAndEscapeKeepTheRecord() {
  for (bool escape : {false, true}) {
    Fixture f;
    f.Channels({5, 6});
    const AlertRecord before = f.ws.Data.Alert;
    auto dlg = Open(f);
    Choose(Ctl<QComboBox>(dlg.get(), "Combo1_3"), "9");
    Choose(Ctl<QComboBox>(dlg.get(), "Combo1_8"), "6");
    if (escape)
      QTest::keyClick(dlg.get(), Qt::Key_Escape);
    else
      QTest::mouseClick(Ctl<QPushButton>(dlg.get(), "CommandCancel"), Qt::LeftButton);
    QCOMPARE(dlg->result(), int(QDialog::Rejected));
    QVERIFY(f.ws.Data.Alert == before);
  }
}

// The mode and lone-work values enable the lists the walk must reach. The cap of 14 steps ends the
// loop if Return stops moving the focus.
void FrmAlertTest::keyboardReachesEveryList() {
  Fixture f;
  f.ws.Data.Alert.AlarmMode = 1;
  f.ws.Data.Alert.LoneWorkAutoDetect = 1;
  auto dlg = Open(f);
  QWidget* w = Ctl<QWidget>(dlg.get(), "Combo1_0");
  w->setFocus();
  QStringList visited;
  for (int i = 0; i < 14 && w && !qobject_cast<QPushButton*>(w); ++i) {
    visited << w->objectName();
    // Return moves the focus on, and the loop ends when the focus lands on a push button.
    QTest::keyClick(w, Qt::Key_Return);  // Enter moves on, as Tab does
    w = QApplication::focusWidget();
  }
  for (const char* name : {"Combo1_1", "Combo1_2", "Combo1_9", "Check1", "Combo2_1"})
    QVERIFY2(visited.contains(name), name);
  QCOMPARE(w->objectName(), QStringLiteral("CommandOK"));
  QCOMPARE(dlg->result(), 0);  // Enter in a list never closes the dialog
  QVERIFY(dlg->isVisible());
}

QTEST_MAIN(FrmAlertTest)
#include "test_frm_alert.moc"
