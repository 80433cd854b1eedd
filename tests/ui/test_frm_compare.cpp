// File > Compare with file: the working data set against a data file, as the editors show it.
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <functional>
#include <vector>

#include "common/scripted_prompts.h"
#include "editor_test_support.h"
#include "files/data_file.h"
#include "image/workspace.h"
#include "model/channel_list.h"
#include "ui/fleet/frm_compare.h"

namespace fs = std::filesystem;
using namespace tr716;

namespace {

struct Fixture {
  Workspace ws;
  tr716::testing::ScriptedPrompts prompts{tr716::PromptAnswer::Ok};
  fs::path dir;
  Fixture() {
    ws.Language.LanguageDir = TR716_DATA_DIR "/language";
    ws.Prompts = &prompts;
    for (int n = 1; n <= 3; ++n) {
      ChannelRecord c = BlankChannel(n);
      c.InUse = 1;
      c.RxFreq = tr716::FrequencyField::FromRecord("040012500");
      c.Name = "CH" + std::to_string(n);
      ws.Data.Channels.push_back(c);
    }
    dir = fs::temp_directory_path() / ("tr716_compare_ui_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  ~Fixture() { fs::remove_all(dir); }

  // The data set with `change` made, saved as name.dat.
  QString SaveChanged(const char* name, const std::function<void(RadioDataSet&)>& change) {
    Workspace other;
    other.Data = ws.Data;
    change(other.Data);
    other.Identity.SetBand(other.Data.BandCode);
    other.DataFileName = (dir / name).string();
    if (!SaveDataFile(other).ok()) qFatal("cannot save %s", name);
    return QString::fromStdString(other.DataFileName);
  }
};

// Runs `inspect` on the compare dialog once it is up, then leaves it with `key`.
void WhenShown(const std::function<void(FrmCompare*)>& inspect, Qt::Key key = Qt::Key_Escape) {
  QTimer::singleShot(0, [=] {
    auto* dlg = qobject_cast<FrmCompare*>(QApplication::activeModalWidget());
    if (dlg == nullptr) qFatal("no compare dialog");
    if (!QTest::qWaitForWindowActive(dlg)) qFatal("compare dialog not active");
    inspect(dlg);
    QTest::keyClick(dlg, key);
  });
}

}  // namespace

class TestFrmCompare : public QObject {
  Q_OBJECT

 private slots:
  // Channels come as the grid shows them, each side a row, the changed cells marked and the
  // fields that differ named by their captions; settings come by their dialog and caption and
  // by item texts; each part counts its changes, and "Changed only" hides the rest. In the
  // program's language, no record field name left.
  void showsChangesAsTheEditorsDo_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("channelsTab");
    QTest::addColumn<QString>("settingsTab");
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QStringList>("settings");
    QTest::newRow("English") << 1 << "Channels (2)"
                             << "Radio-wide settings (3)"
                             << "Rx Frequency, Scrambler"
                             << QStringList{"Optional Features: Squelch Level|0|1",
                                            "Scan: Scan Mode|Off|On",
                                            "Communication Book: 5 Name||ALICE"};
    QTest::newRow("Chinese") << 2 << QString::fromUtf8("信道 (2)")
                             << QString::fromUtf8("整机设置 (3)")
                             << QString::fromUtf8("接收频率, 加扰")
                             << QStringList{QString::fromUtf8("功能设定：静噪等级|0|1"),
                                            QString::fromUtf8("扫描：扫描模式|关|开"),
                                            QString::fromUtf8("通信簿：5 名称||ALICE")};
  }
  void showsChangesAsTheEditorsDo() {
    QFETCH(int, language);
    QFETCH(QString, channelsTab);
    QFETCH(QString, settingsTab);
    QFETCH(QString, fields);
    QFETCH(QStringList, settings);
    Fixture f;
    f.ws.Language.SetLanguage(language);
    const QString path = f.SaveChanged("other.dat", [](RadioDataSet& d) {
      d.Channels[1].RxFreq = tr716::FrequencyField::FromRecord("040013750");
      d.Channels[1].Scrambler = 1;  // not in the grid: named among the fields that differ
      ChannelRecord added = BlankChannel(4);
      added.InUse = 1;
      added.RxFreq = tr716::FrequencyField::FromRecord("043500000");
      added.Name = "NEW";
      d.Channels.push_back(added);
      d.Option.OptionList3 = 1;
      d.Scan.ScanMode = 1;
      d.CommBook[5].name = "ALICE";
    });
    bool seen = false;
    WhenShown([&](FrmCompare* dlg) {
      QCOMPARE(dlg->ChangeCount(), 5);
      auto* tabs = dlg->findChild<QTabWidget*>("TabsCompare");
      QCOMPARE(tabs->tabText(0), channelsTab);
      QCOMPARE(tabs->tabText(1), settingsTab);

      auto* channels = dlg->findChild<QTableWidget*>("GridChannels");
      QVERIFY(channels->hasFocus());  // arrow keys walk the rows at once
      QStringList shown;              // visible rows: label, side, receive frequency, name, fields
      for (int row = 0; row < channels->rowCount(); ++row)
        if (!channels->isRowHidden(row))
          shown << QStringList{channels->item(row, 0)->text(), channels->item(row, 2)->text(),
                               channels->item(row, 4)->text(),
                               channels->item(row, channels->columnCount() - 1)->text()}
                       .join('|');
      QCOMPARE(shown, (QStringList{"1|400.12500|CH2|" + fields, "1|400.13750|CH2|" + fields, "3|||",
                                   "3|435.00000|NEW|"}));
      int first = 0;  // the rows of channel 1: before, then after
      while (channels->isRowHidden(first)) ++first;
      QVERIFY(channels->item(first, 2)->font().bold());   // the receive frequency changed
      QVERIFY(!channels->item(first, 4)->font().bold());  // the name did not
      QCOMPARE(channels->item(first + 1, 1)->text(), QString("other.dat"));

      auto* grid = dlg->findChild<QTableWidget*>("GridChanges");
      QStringList changed;
      for (int row = 0; row < grid->rowCount(); ++row)
        if (!grid->isRowHidden(row))
          changed << grid->item(row, 0)->text() + "|" + grid->item(row, 1)->text() + "|" +
                         grid->item(row, 2)->text();
      QCOMPARE(changed, settings);
      editor_test::KeepPicture(dlg, QStringLiteral("FrmCompare_%1").arg(language));

      // Everything, the equal channels and settings too, once "Changed only" is off.
      auto* only = dlg->findChild<QCheckBox*>("CheckChangedOnly");
      QVERIFY(only->isChecked());
      only->setChecked(false);
      int visible = 0;
      for (int row = 0; row < channels->rowCount(); ++row) visible += !channels->isRowHidden(row);
      QCOMPARE(visible, 6);  // channels 0 and 2 once each, 1 and 3 twice
      int settingRows = 0;
      for (int row = 0; row < grid->rowCount(); ++row) settingRows += !grid->isRowHidden(row);
      QVERIFY(settingRows > changed.size());
      if (language == 2) tabs->setCurrentIndex(1);
      editor_test::KeepPicture(dlg, QStringLiteral("FrmCompare_%1_all").arg(language));
      seen = true;
    });
    QCOMPARE(ShowCompareWithFile(f.ws, path, nullptr), 5);
    QVERIFY(seen);
    QVERIFY(f.prompts.asked.empty());
  }

  void anEqualFileSaysSoAndCloseLeavesTheDataSetAlone() {
    Fixture f;
    f.ws.Language.SetLanguage(2);
    const QString path = f.SaveChanged("same.dat", [](RadioDataSet&) {});
    const std::string before = PackSettingsRecord(f.ws.Data) + PackChannelFile(f.ws.Data);
    QTimer::singleShot(0, [] {
      auto* dlg = qobject_cast<FrmCompare*>(QApplication::activeModalWidget());
      if (dlg == nullptr) qFatal("no compare dialog");
      QCOMPARE(dlg->ChangeCount(), 0);
      auto* settings = dlg->findChild<QTableWidget*>("GridChanges");
      for (int row = 0; row < settings->rowCount(); ++row) QVERIFY(settings->isRowHidden(row));
      QCOMPARE(dlg->findChild<QLabel*>("LabelSummary")->text(), QString::fromUtf8("没有差异。"));
      auto* close = dlg->findChild<QPushButton*>("CommandClose");
      QCOMPARE(close->text(), QString::fromUtf8("关闭"));
      QTest::mouseClick(close, Qt::LeftButton);
    });
    QCOMPARE(ShowCompareWithFile(f.ws, path, nullptr), 0);
    QCOMPARE(PackSettingsRecord(f.ws.Data) + PackChannelFile(f.ws.Data), before);
  }

  void aFileThatCannotBeReadIsToldAndNoDialogOpens() {
    Fixture f;
    QCOMPARE(ShowCompareWithFile(f.ws, QString::fromStdString((f.dir / "missing.dat").string()),
                                 nullptr),
             -1);
    QCOMPARE(f.prompts.asked.size(), std::size_t(1));
    QVERIFY(QString::fromStdString(f.prompts.asked[0].text).contains("missing.dat"));
  }
};

QTEST_MAIN(TestFrmCompare)
#include "test_frm_compare.moc"
