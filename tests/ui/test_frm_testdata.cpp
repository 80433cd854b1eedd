// The factory test-data dialog: its captions in both languages, the hexadecimal boxes driven
// by keyboard, OK refusing an empty box, Cancel/Escape/close leaving the test data, the .ted
// Load and Save, and the main window opening it from tree node N14 and its menu item.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "files/data_file.h"
#include "image/workspace.h"
#include "ui/editor_test_support.h"
#include "ui/link/frm_testdata.h"
#include "ui/main/main_window.h"

using namespace tr716;
using editor_test::Ctl;
using editor_test::ScriptedPrompts;

class TestFrmTestData : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  std::unique_ptr<Workspace> ws_;
  ScriptedPrompts prompts_;

  std::filesystem::path File(const char* name) const {
    return std::filesystem::path(dir_.path().toStdString()) / name;
  }
  static std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  QString Lang(int n) const { return QString::fromStdString(ws_->LangText(n)); }
  static TestDataBytes Counting() {
    TestDataBytes b{};
    for (std::size_t i = 0; i < 16; ++i) b[i] = static_cast<std::uint8_t>(0x30 + i);
    return b;
  }

 private slots:
  void init() {
    QVERIFY(dir_.isValid());
    ws_ = std::make_unique<Workspace>();
    ws_->Paths.DataDir = TR716_DATA_DIR;
    ws_->Language.LanguageDir = ws_->Paths.LanguageDir();
    ws_->Language.SetLanguage(1);
    ws_->FactoryMode = true;
    ws_->TestData = Counting();
    prompts_ = ScriptedPrompts{};
    ws_->Prompts = &prompts_;
  }

  void captionsInBothLanguagesAndOnlyTheAdjustmentBoxesShown() {
    const struct {
      int language;
      QString title, load, save, byte2, byte10, byte13;
    } cases[] = {
        {1, "Test Data", "&Load", "&Save", "Frequency Adjust", "Microphone Sensitivity",
         "CTCSS of 12.5K"},
        {2, "测试数据", "加载(&L)", "保存(&S)", "频率调整", "麦克风灵敏度", "12.5K CTCSS"},
    };
    for (const auto& c : cases) {
      ws_->Language.SetLanguage(c.language);
      FrmTestData dialog(*ws_);
      dialog.show();
      QCOMPARE(dialog.windowTitle(), c.title);
      QCOMPARE(Ctl<QPushButton>(&dialog, "Command1_0")->text(), c.load);
      QCOMPARE(Ctl<QPushButton>(&dialog, "Command1_1")->text(), c.save);
      QCOMPARE(Ctl<QPushButton>(&dialog, "CommandOK")->text(), Lang(101));
      QCOMPARE(Ctl<QLabel>(&dialog, "Label1_2")->text(), c.byte2);
      QCOMPARE(Ctl<QLabel>(&dialog, "Label1_10")->text(), c.byte10);
      QCOMPARE(Ctl<QLabel>(&dialog, "Label1_13")->text(), c.byte13);
      for (int i = 0; i < 16; ++i) {
        QCOMPARE(dialog.Box(i)->isVisible(), i >= 2 && i <= 13);
        QCOMPARE(dialog.Box(i)->text(), QStringLiteral("%1").arg(0x30 + i, 2, 16).toUpper());
      }
      QVERIFY2(editor_test::ClippedCaptions(&dialog).isEmpty(),
               qPrintable(editor_test::ClippedCaptions(&dialog).join(", ")));
      dialog.reject();
    }
  }

  // The keys 1 and f give 1F; other letters are not taken; Enter moves to the next box; OK
  // stores the boxes and keeps the radio's hidden bytes.
  void keyboardEditsTheBytes() {
    FrmTestData dialog(*ws_);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(QApplication::focusWidget(), dialog.Box(2));
    QTest::keyClicks(dialog.Box(2), "1f");
    QCOMPARE(dialog.Box(2)->text(), QString("1F"));
    QTest::keyClick(dialog.Box(2), Qt::Key_Return);
    QVERIFY(dialog.isVisible());  // Enter does not close the dialog
    QCOMPARE(QApplication::focusWidget(), dialog.Box(3));
    QTest::keyClicks(dialog.Box(3), "gz0a");
    QCOMPARE(dialog.Box(3)->text(), QString("0A"));
    QTest::mouseClick(Ctl<QPushButton>(&dialog, "CommandOK"), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    TestDataBytes expected = Counting();
    expected[2] = 0x1F;
    expected[3] = 0x0A;
    QCOMPARE(ws_->TestData, expected);
    QVERIFY(!ws_->TestDataKnown);  // typing alone does not make them a radio's values
  }

  // OK with an empty box is refused with a message; Cancel, Escape and the close button leave
  // the test data as they were.
  void emptyBoxAndEveryWayOutButOk() {
    {
      FrmTestData dialog(*ws_);
      dialog.show();
      QVERIFY(QTest::qWaitForWindowActive(&dialog));
      dialog.Box(5)->clear();
      QTest::mouseClick(Ctl<QPushButton>(&dialog, "CommandOK"), Qt::LeftButton);
      QVERIFY(dialog.isVisible());
      QCOMPARE(int(prompts_.asked.size()), 1);
      QCOMPARE(QString::fromStdString(prompts_.asked[0].text), Lang(8018));
      QCOMPARE(QApplication::focusWidget(), dialog.Box(5));
      QCOMPARE(ws_->TestData, Counting());
      dialog.reject();
    }
    const std::function<void(FrmTestData&)> ways[] = {
        [](FrmTestData& d) {
          QTest::mouseClick(Ctl<QPushButton>(&d, "CommandCancel"), Qt::LeftButton);
        },
        [](FrmTestData& d) { QTest::keyClick(d.Box(4), Qt::Key_Escape); },
        [](FrmTestData& d) { d.close(); },
    };
    for (const auto& leave : ways) {
      FrmTestData dialog(*ws_);
      dialog.show();
      QVERIFY(QTest::qWaitForWindowActive(&dialog));
      QTest::keyClicks(dialog.Box(2), "EE");
      leave(dialog);
      QVERIFY(!dialog.isVisible());
      QCOMPARE(dialog.result(), int(QDialog::Rejected));
      QCOMPARE(ws_->TestData, Counting());
    }
  }

  // Load takes a 16-byte .ted (and marks the values as known once OK takes them); a 10-byte
  // one is refused with its name and the reason, the boxes unchanged. Save writes 16 bytes.
  void loadAndSaveTestDataFiles() {
    std::ofstream(File("good.ted"), std::ios::binary) << std::string(16, '\x5A');
    std::ofstream(File("short.ted"), std::ios::binary) << std::string(10, '\x11');
    FrmTestData dialog(*ws_);
    QString next;
    FrmTestData::FileDialogMode asked{};
    dialog.SetFileChooser([&](FrmTestData::FileDialogMode mode, const QString&) {
      asked = mode;
      return next;
    });
    dialog.show();

    next = QString::fromStdString(File("short.ted").string());
    dialog.Command1_Click(0);
    QCOMPARE(asked, FrmTestData::FileDialogMode::Open);
    QCOMPARE(int(prompts_.asked.size()), 1);
    const QString message = QString::fromStdString(prompts_.asked[0].text);
    QVERIFY2(message.startsWith(Lang(8021)) && message.contains("short.ted") &&
                 message.contains("10 bytes"),
             qPrintable(message));
    QCOMPARE(dialog.Box(2)->text(), QString("32"));

    next = QString::fromStdString(File("good.ted").string());
    dialog.Command1_Click(0);
    QCOMPARE(dialog.Box(2)->text(), QString("5A"));
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.Box(6)->setFocus();  // entering a box selects it: the key replaces "5A"
    QTest::keyClicks(dialog.Box(6), "7");
    next = QString::fromStdString(File("saved.ted").string());
    dialog.Command1_Click(1);
    QCOMPARE(asked, FrmTestData::FileDialogMode::Save);
    std::string expected(16, '\x5A');
    expected[6] = '\x07';
    QCOMPARE(ReadBytes(File("saved.ted")), expected);

    next.clear();  // a cancelled file dialog changes nothing
    dialog.Command1_Click(0);
    QCOMPARE(dialog.Box(6)->text(), QString("7"));

    dialog.CommandOK_Click();
    QCOMPARE(ws_->TestData[2], std::uint8_t(0x5A));
    QCOMPARE(ws_->TestData[6], std::uint8_t(0x07));
    QVERIFY(ws_->TestDataKnown);
  }

  // In factory mode tree node N14 and Edit > Test data open the dialog; outside it they are
  // not there.
  void mainWindowOpensItFromTreeAndMenu() {
    ws_->Prompts = &ws_->Silent;
    for (const bool factory : {false, true}) {
      ws_->FactoryMode = factory;
      FrmMain win(*ws_);
      QCOMPARE(win.TreeNode("N14") != nullptr, factory);
      QCOMPARE(win.Action("mnuTestData")->isVisible(), factory);
      if (!factory) continue;
      QVERIFY(win.Action("mnuTestData")->isEnabled());
      for (const std::function<void()>& open :
           {std::function<void()>([&] { win.TreeNodeClick("N14"); }),
            std::function<void()>([&] { win.Action("mnuTestData")->trigger(); })}) {
        QString opened;
        QVERIFY(editor_test::WithModalDialog(open, [&](QDialog* d) { opened = d->objectName(); }));
        QCOMPARE(opened, QString("FrmTestData"));
      }
    }
  }
};

QTEST_MAIN(TestFrmTestData)
#include "test_frm_testdata.moc"
