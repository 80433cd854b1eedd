// File > Compare with file: the working data set against a data file, in a table.
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <functional>
#include <vector>

#include "files/data_file.h"
#include "model/channel_list.h"
#include "model/workspace.h"
#include "ui/fleet/frm_compare.h"

namespace fs = std::filesystem;
using namespace tr716;

namespace {

class RecordingPrompts : public UserPrompts {
 public:
  PromptAnswer Ask(const Prompt& prompt) override {
    told.push_back(prompt.text);
    return PromptAnswer::Ok;
  }
  std::vector<std::string> told;
};

struct Fixture {
  Workspace ws;
  RecordingPrompts prompts;
  fs::path dir;
  Fixture() {
    ws.Language.LanguageDir = TR716_DATA_DIR "/language";
    ws.Prompts = &prompts;
    for (int n = 1; n <= 3; ++n) {
      ChannelRecord c = BlankChannel(n);
      c.InUse = 1;
      c.RxFreq = "040012500";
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

QStringList Row(QTableWidget* grid, int row) {
  return {grid->item(row, 0)->text(), grid->item(row, 1)->text(), grid->item(row, 2)->text()};
}

}  // namespace

class TestFrmCompare : public QObject {
  Q_OBJECT

 private slots:
  void listsEveryChangedFieldInTheTable() {
    Fixture f;
    const QString path = f.SaveChanged("other.dat", [](RadioDataSet& d) {
      d.Channels[1].RxFreq = "040013750";
      d.Option.OptionList3 = 1;
      d.CommBook[5].name = "ALICE";
    });
    bool seen = false;
    WhenShown([&](FrmCompare* dlg) {
      auto* grid = dlg->findChild<QTableWidget*>("GridChanges");
      QVERIFY(grid != nullptr);
      QCOMPARE(grid->rowCount(), 3);
      QCOMPARE(Row(grid, 0), (QStringList{"CH 1 RxFreq", "400.12500", "400.13750"}));
      QCOMPARE(Row(grid, 1), (QStringList{"OptionRecord.OptionList3", "0", "1"}));
      QCOMPARE(Row(grid, 2), (QStringList{"CommBook[5].name", "\"\"", "\"ALICE\""}));
      QCOMPARE(grid->horizontalHeaderItem(1)->text(), QString("This data set"));
      QCOMPARE(grid->horizontalHeaderItem(2)->text(), QString("other.dat"));
      QCOMPARE(dlg->findChild<QLabel*>("LabelSummary")->text(), QString("3 difference(s)"));
      QVERIFY(grid->hasFocus());  // arrow keys walk the rows at once
      seen = true;
    });
    QCOMPARE(ShowCompareWithFile(f.ws, path, nullptr), 3);
    QVERIFY(seen);
    QVERIFY(f.prompts.told.empty());
  }

  void anEqualFileSaysSoAndCloseLeavesTheDataSetAlone() {
    Fixture f;
    f.ws.Language.SetLanguage(2);
    const QString path = f.SaveChanged("same.dat", [](RadioDataSet&) {});
    const std::string before = PackSettingsRecord(f.ws.Data) + PackChannelFile(f.ws.Data);
    QTimer::singleShot(0, [] {
      auto* dlg = qobject_cast<FrmCompare*>(QApplication::activeModalWidget());
      if (dlg == nullptr) qFatal("no compare dialog");
      QCOMPARE(dlg->findChild<QTableWidget*>("GridChanges")->rowCount(), 0);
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
    QCOMPARE(f.prompts.told.size(), std::size_t(1));
    QVERIFY(QString::fromStdString(f.prompts.told[0]).contains("missing.dat"));
  }
};

QTEST_MAIN(TestFrmCompare)
#include "test_frm_compare.moc"
