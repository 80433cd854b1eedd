// Start-up of the window program, the splash, the about box, the language dialog, the
// caption helpers every dialog uses and the language of Qt's own texts.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/startup.h"
#include "editor_test_support.h"
#include "files/settings_files.h"
#include "i18n/profile.h"
#include "image/workspace.h"
#include "link/serial_port.h"
#include "ui/common/apply_language.h"
#include "ui/common/qt_prompts.h"
#include "ui/link/frm_comset.h"
#include "ui/main/frm_dialogs.h"

using namespace tr716;

namespace {

using editor_test::HasChinese;

}  // namespace

// Each test works on a Workspace whose config folder is a temporary directory that is emptied
// before every test, so settings files written by one test never reach the next.
class TestStartup : public QObject {
  Q_OBJECT

 private:
  // Temporary config folder kept for the whole run; its path also goes into TR716_CONFIG_DIR.
  QTemporaryDir dir_;
  std::unique_ptr<Workspace> ws_;

  std::filesystem::path Config() const { return std::filesystem::path(dir_.path().toStdString()); }
  QString Lang(int n) const { return QString::fromStdString(ws_->LangText(n)); }

  // Replaces the workspace with a new one that points at the bundled data folder and the temporary
  // config folder. Files already on disk stay, so calling Fresh and then StartUp acts as the
  // program's next start.
  void Fresh() {
    ws_ = std::make_unique<Workspace>();
    ws_->Paths.DataDir = TR716_DATA_DIR;
    ws_->Paths.ConfigDir = Config();
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    // TR716_CONFIG_DIR is set once, before any test, to the same temporary folder that Config()
    // returns.
    qputenv("TR716_CONFIG_DIR", dir_.path().toUtf8());
  }

  void init() {
    // Removing every entry makes each test begin as a first run, with no mysetup.ini, Setting.ini
    // or factory marker.
    for (const auto& entry : std::filesystem::directory_iterator(Config()))
      std::filesystem::remove_all(entry.path());
    Fresh();
  }

  void startUpReadsAndWritesTheSettings() {
    // Language 2 and a shown DTMF flag are set only so that StartUp can be seen to overwrite them:
    // it leaves language index 1 and all flags hidden.
    ws_->Language.SetLanguage(2);
    ws_->Flags.ShowDtmf = 1;
    StartUp(*ws_);
    QCOMPARE(ws_->Language.LanguageIndex, 1);
    QCOMPARE(ws_->Identity.BandCode, std::int16_t(49));
    QCOMPARE(ws_->Identity.BandText, std::string("Rx(400 - 489.9950 MHz) Tx(400 - 489.9950 MHz)"));
    QCOMPARE(ws_->DataFileName, std::string("new.dat"));
    QVERIFY(ws_->NeverSaved);
    QCOMPARE(ws_->Data.Channels.size(), std::size_t(1));
    QCOMPARE(ws_->Flags, FeatureFlags{});  // no Setting.ini: all hidden
    QVERIFY(!ws_->FactoryMode);
    // The first start seeds the per-user mysetup.ini and marks the first run done.
    const auto mysetup = Config() / kMySetupIniName;
    QVERIFY(ws_->Setup.IsFirstRun);
    QCOMPARE(ReadProfileString(mysetup, "language", "IsFirstRun"), std::string("0"));

    // The next start: no longer a first run; the flags and the factory marker are read.
    // A port that is not present would be replaced by the port check; the simulated radio
    // is always present.
    WriteProfileString(mysetup, "language", "comPort", "Simulated radio");
    QVERIFY(WriteFeatureFlags(Config() / kSettingIniName, FeatureFlags{1, 0, 1, 1}).ok());
    // The factory marker file holds kFactoryMarkerCode followed by one NUL byte.
    std::ofstream(Config() / kFactoryMarkerName, std::ios::binary) << kFactoryMarkerCode << '\0';
    // Second start on the files left by the first one.
    Fresh();
    StartUp(*ws_);
    QVERIFY(!ws_->Setup.IsFirstRun);
    QCOMPARE(ws_->Setup.ComPort, std::string("Simulated radio"));
    QCOMPARE(ws_->Flags, (FeatureFlags{1, 0, 1, 1}));
    QVERIFY(ws_->FactoryMode);
    // The stored port is still the simulated radio after the start, so the port check kept it.
    QCOMPARE(ReadProfileString(mysetup, "language", "comPort"), std::string("Simulated radio"));
  }

  void splashClosesOnClickAndOnlyOnce() {
    StartUp(*ws_);
    int shown = 0;
    // Counts how many times the splash reports that it has finished.
    FrmSplash splash(*ws_, [&] { ++shown; });
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    auto* timer = splash.findChild<QTimer*>("Timer1");
    QVERIFY(timer && timer->isActive() && timer->isSingleShot());
    // A single-shot 2000 ms timer would close the splash without a click.
    QCOMPARE(timer->interval(), 2000);
    auto* picture = splash.findChild<QLabel*>("picLogo");
    QVERIFY(!picture->pixmap().isNull());  // StartE.jpg of the data folder
    // One click finishes the splash at once, hides it and stops the timer.
    QTest::mouseClick(picture, Qt::LeftButton);
    QCOMPARE(shown, 1);
    QVERIFY(!splash.isVisible());
    QVERIFY(!timer->isActive());  // the timer has nothing left to do
    // A later Finish, as the timer would call it, must not run the callback a second time.
    splash.Finish();
    QCOMPARE(shown, 1);
  }

  void aboutBoxShowsVersionAndTexts() {
    StartUp(*ws_);
    FrmAbout about(*ws_);
    QCOMPARE(about.objectName(), QString("frmAbout"));
    // The version label is text 2200, a space and the version number.
    QCOMPARE(about.findChild<QLabel*>("lblVersion")->text(), Lang(2200) + " 1.0.0");
    QCOMPARE(about.findChild<QLabel*>("lblTitle")->text(), QString("KESTRAVO_N"));
    QCOMPARE(about.findChild<QLabel*>("lblDisclaimer")->text(), Lang(2100));
    QCOMPARE(about.findChild<QLabel*>("lblDescription")->text(), Lang(2101));
    QVERIFY(!Lang(2100).isEmpty());
    QVERIFY(about.findChild<QPushButton*>("cmdSysInfo")->isHidden());
    // The title is the menu caption "&About..." as a title.
    QCOMPARE(Lang(1052), QString("&About..."));
    QCOMPARE(about.windowTitle(), QString("About"));
    // A 0 ms timer fires only once exec's event loop is running and clicks OK, so exec returns
    // Accepted instead of blocking the test.
    QTimer::singleShot(0, &about, [&] { about.findChild<QPushButton*>("cmdOK")->click(); });
    QCOMPARE(about.exec(), int(QDialog::Accepted));

    ws_->Language.SetLanguage(2);
    // The title comes from text 1052 run through CaptionAsTitle. In Chinese it must carry neither
    // the accelerator marker nor the trailing dots.
    FrmAbout chinese(*ws_);
    QCOMPARE(chinese.windowTitle(), CaptionAsTitle(Lang(1052)));
    QVERIFY(HasChinese(chinese.windowTitle()));
    QVERIFY(!chinese.windowTitle().contains('&') && !chinese.windowTitle().contains('.'));
  }

  // The language chosen with OK is the one the next start speaks; Cancel keeps nothing.
  void languageDialogSwitchesOnlyOnOk() {
    StartUp(*ws_);
    {
      FrmLanguage dialog(*ws_);
      auto* combo = dialog.findChild<QComboBox*>("Combo1");
      // Combo index i stands for LanguageIndex i + 1, so index 0 is English (1) and index 1 is
      // Chinese (2).
      QCOMPARE(combo->count(), 2);
      QCOMPARE(combo->itemText(0), Lang(1501));
      QCOMPARE(combo->itemText(1), Lang(1502));
      QCOMPARE(combo->currentIndex(), 0);
      QCOMPARE(dialog.windowTitle(), Lang(1503));
      QCOMPARE(dialog.findChild<QPushButton*>("CommandOK")->text(), Lang(101));
      combo->setCurrentIndex(1);
      // Cancel after changing the selection stores nothing, either in the workspace or for the
      // next start.
      dialog.findChild<QPushButton*>("CommandCancel")->click();
      QCOMPARE(ws_->Language.LanguageIndex, 1);
      Fresh();
      StartUp(*ws_);
      QCOMPARE(ws_->Language.LanguageIndex, 1);
    }
    FrmLanguage dialog(*ws_);
    dialog.findChild<QComboBox*>("Combo1")->setCurrentIndex(1);
    // OK stores language 2 with the file chinese.ini, and a new dialog preselects it.
    dialog.findChild<QPushButton*>("CommandOK")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(ws_->Language.LanguageIndex, 2);
    QCOMPARE(ws_->Language.LanguageFileName, std::string("chinese.ini"));
    FrmLanguage again(*ws_);
    QCOMPARE(again.findChild<QComboBox*>("Combo1")->currentIndex(), 1);
    // Two starts in a row check that a start reads the language back and does not reset it.
    for (int start = 0; start < 2; ++start) {  // and at every start after it
      Fresh();
      StartUp(*ws_);
      QCOMPARE(ws_->Language.LanguageIndex, 2);
      QCOMPARE(ws_->Language.LanguageFileName, std::string("chinese.ini"));
    }
    // Choosing English with OK is also kept for the next start.
    FrmLanguage english(*ws_);
    english.findChild<QComboBox*>("Combo1")->setCurrentIndex(0);
    english.findChild<QPushButton*>("CommandOK")->click();
    Fresh();
    StartUp(*ws_);
    QCOMPARE(ws_->Language.LanguageIndex, 1);
  }

  void captionHelpers() {
    StartUp(*ws_);
    QDialog dialog;
    // The buttons carry the object names that the caption helpers look them up by.
    auto* ok = new QPushButton(&dialog);
    ok->setObjectName("CommandOK");
    auto* cancel = new QPushButton(&dialog);
    cancel->setObjectName("CommandCancel");
    auto* close = new QPushButton(&dialog);
    close->setObjectName("CommandClose");
    auto* help = new QPushButton(&dialog);
    help->setObjectName("CommandHelp");
    auto* label = new QLabel(&dialog);
    // TextId and ToolTipId tag widgets with text numbers, and ApplyLanguage later fills in those
    // texts and the dialog font.
    TextId(label, 1503);
    ToolTipId(label, 1501);
    TextId(&dialog, 1502);
    SetOkCancelCaptions(&dialog, ws_->Language);
    // The number passed here picks the caption language directly, apart from the workspace: 2
    // gives Chinese captions and 1 gives English ones.
    SetCloseHelpCaptions(&dialog, 2);
    ApplyLanguage(&dialog, ws_->Language);
    QCOMPARE(ok->text(), Lang(101));
    QCOMPARE(cancel->text(), Lang(102));
    QCOMPARE(close->text(), QString("关闭(&C)"));
    QCOMPARE(help->text(), QString("帮助(&H)"));
    QCOMPARE(label->text(), Lang(1503));
    QCOMPARE(label->toolTip(), Lang(1501));
    QCOMPARE(dialog.windowTitle(), Lang(1502));
    // The dialog font family is itself a language text, number 20.
    QCOMPARE(dialog.font().family(), Lang(20));
    SetCloseHelpCaptions(&dialog, 1);
    QCOMPARE(close->text(), QString("&Close"));
  }

  void toolTipsDropMenuAccelerators() {
    const struct {
      const char* caption;
      const char* tip;
    } cases[] = {{"&New", "New"},    {"新建(&N)", "新建"},
                 {"R&&D", "R&D"},    {"Save &As...", "Save As..."},
                 {"Plain", "Plain"}, {"", ""}};
    for (const auto& c : cases)
      QCOMPARE(WithoutAccelerator(QString::fromUtf8(c.caption)), QString::fromUtf8(c.tip));

    const struct {
      const char* caption;
      const char* title;
    } titles[] = {{"&About...", "About"},
                  {"关于(&A)...", "关于"},
                  {"&Language\u2026", "Language"},
                  {"Save &As...", "Save As"},
                  {"R&&D", "R&D"},
                  {"Wait... then", "Wait... then"},
                  {"...", ""},
                  {"", ""}};
    for (const auto& t : titles)
      QCOMPARE(CaptionAsTitle(QString::fromUtf8(t.caption)), QString::fromUtf8(t.title));
  }

  void qtTextsFollowTheLanguage() {
    QtPrompts prompts;
    // The buttons of a real message box, in the language in force.
    const auto buttons = [&] {
      QStringList texts;
      QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        texts << box->button(QMessageBox::Yes)->text() << box->button(QMessageBox::No)->text()
              << box->button(QMessageBox::Cancel)->text();
        box->button(QMessageBox::Cancel)->click();
      });
      prompts.Ask({"?", PromptIcon::Question, PromptButtons::YesNoCancel, {}});
      return texts;
    };
    StartUp(*ws_);
    QVERIFY(ApplyQtTranslations(ws_->Language));
    const QStringList english = buttons();
    QCOMPARE(english.size(), 3);
    QCOMPARE(english.front(), QString("&Yes"));

    ws_->Language.SetLanguage(2);
    // Fails with a plain message when the Chinese translation of Qt cannot be loaded.
    QVERIFY2(ApplyQtTranslations(ws_->Language), "Qt's Chinese translation is not installed");
    QVERIFY(ApplyQtTranslations(ws_->Language));  // a second call loads nothing more
    const QStringList chinese = buttons();
    QCOMPARE(chinese.size(), 3);
    for (const QString& text : chinese) QVERIFY2(HasChinese(text), qPrintable(text));

    // Back to English: one switch removes what the Chinese switches loaded.
    ws_->Language.SetLanguage(1);
    QVERIFY(ApplyQtTranslations(ws_->Language));
    // The English texts must match the first run exactly, so none of the Chinese translators stay
    // installed.
    QCOMPARE(buttons(), english);
  }

  void portListNamesTheSimulatedRadioInTheLanguage() {
    StartUp(*ws_);
    // Only kSimulatedRadioPort gets a display name in the language; real port names are shown as
    // they are.
    QCOMPARE(PortDisplayName(kSimulatedRadioPort, ws_->Language), QString("Simulated radio"));
    ws_->Language.SetLanguage(2);
    const QString shown = PortDisplayName(kSimulatedRadioPort, ws_->Language);
    QVERIFY(HasChinese(shown));
    QCOMPARE(PortDisplayName("ttyUSB0", ws_->Language), QString("ttyUSB0"));
    // Shown and typed names lead to the port's one stored name.
    const struct {
      QString text;
      std::string port;
    } back[] = {{shown, kSimulatedRadioPort},
                {QString("Simulated radio"), kSimulatedRadioPort},
                {QString("/dev/ttyUSB1"), "/dev/ttyUSB1"}};
    // Both the Chinese and the English display names lead back to kSimulatedRadioPort, and other
    // text passes through unchanged.
    for (const auto& b : back) QCOMPARE(PortNameFromDisplay(b.text, ws_->Language), b.port);

    // The port dialog in Chinese: the radio shows by its Chinese name, OK stores the port name.
    FrmComSet dialog(ws_->Language, kSimulatedRadioPort,
                     [] { return std::vector<std::string>{"ttyUSB0"}; });
    auto* combo = dialog.findChild<QComboBox*>("Combo1");
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    QCOMPARE(items, QStringList({"ttyUSB0", shown}));
    QCOMPARE(combo->currentText(), shown);
    // OK is called directly; Choice() gives the stored port name, not the Chinese text shown.
    dialog.CommandOK_Click();
    QCOMPARE(dialog.Choice(), std::string(kSimulatedRadioPort));
  }

  void messageBoxesAnswerWithTheButtonPressed() {
    QtPrompts prompts;
    // For each case: the buttons offered, the button to press and the answer Ask must return.
    struct Case {
      PromptButtons buttons;
      QMessageBox::StandardButton press;
      PromptAnswer answer;
    } cases[] = {
        {PromptButtons::YesNoCancel, QMessageBox::No, PromptAnswer::No},
        {PromptButtons::YesNoCancel, QMessageBox::Cancel, PromptAnswer::Cancel},
        {PromptButtons::OkCancel, QMessageBox::Ok, PromptAnswer::Ok},
        {PromptButtons::RetryCancel, QMessageBox::Retry, PromptAnswer::Retry},
        {PromptButtons::YesNo, QMessageBox::Yes, PromptAnswer::Yes},
    };
    for (const Case& c : cases) {
      QString title, text;
      // Records the box's title and text, then presses the case's button from inside the modal
      // loop.
      QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        title = box->windowTitle();
        text = box->text();
        box->button(c.press)->click();
      });
      const PromptAnswer answer =
          prompts.Ask({"line 1\r\nline 2", PromptIcon::Warning, c.buttons, {}});
      QCOMPARE(answer, c.answer);
      QCOMPARE(title, QString("KESTRAVO_N"));
      QCOMPARE(text, QString("line 1\nline 2"));
    }
  }
};

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
