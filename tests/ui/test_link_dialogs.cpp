// The radio-link dialogs on their own: the progress window, the programming password, the
// port choice and the embedded-message viewer.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <memory>
#include <vector>

#include "editor_test_support.h"
#include "files/settings_files.h"
#include "i18n/language.h"
#include "i18n/profile.h"
#include "image/workspace.h"
#include "link/link_texts.h"
#include "link/port_doctor.h"
#include "link/serial_port.h"
#include "model/embedded_info.h"
#include "model/radio_image.h"
#include "ui/common/qt_text.h"
#include "ui/link/frm_comset.h"
#include "ui/link/frm_emg.h"
#include "ui/link/frm_password.h"
#include "ui/link/frm_port_doctor.h"
#include "ui/link/frm_progress.h"
#include "ui/link/link_commands.h"

using namespace tr716;

namespace {

// A machine where ttyUSB0 belongs to dialout (0660) and the user is not in it, and where
// ttyS0 is free for anyone; nothing else is there.
PortDoctorView DialoutMachine() {
  PortDoctorView v;
  v.device = [](const std::filesystem::path& p) -> std::optional<DeviceFacts> {
    if (p == "/dev/ttyUSB0") return DeviceFacts{0, 20, 0660, true};
    if (p == "/dev/ttyS0") return DeviceFacts{0, 20, 0666, true};
    return std::nullopt;
  };
  // The group file lists dialout with no members, and the session groups hold only 1000, so the
  // user gets into ttyUSB0's group by neither route; the tests below expect exactly one finding
  // for ttyUSB0, with a usermod fix naming dialout.
  v.groupFile = "dialout:x:20:\n";
  v.uid = 1000;
  v.userName = "dealer";
  v.sessionGids = {1000};
  return v;
}

// Shows the dialog and keeps a picture of it (TR716_SCREENSHOT_DIR).
void Grab(QWidget* w, const char* name) {
  w->show();
  editor_test::KeepPicture(w, QString::fromLatin1(name));
}

// Each character is clicked as its Latin-1 byte; QChar::toLatin1 gives 0 for characters above
// Latin-1, so only plain ASCII text is typed this way.
void TypeText(QWidget* w, const QString& text) {
  for (QChar c : text) QTest::keyClick(w, c.toLatin1());
}

}  // namespace

// Each test function gets a fresh Workspace from init and loses it in cleanup, so the language set
// or the band chosen in one test never reaches the next.
class TestLinkDialogs : public QObject {
  Q_OBJECT

 private:
  // Lives for the whole test case: it is the config directory and also holds the pts-like files
  // that stand for device paths that exist.
  QTemporaryDir dir_;
  std::unique_ptr<Workspace> ws_;
  // Every message is recorded in asked; progressStop expects it empty, and
  // passwordPromptsOpenTheDialog expects exactly one entry.
  editor_test::ScriptedPrompts prompts_{PromptAnswer::Ok};  // the dialogs here only tell

  std::filesystem::path Config() const { return dir_.path().toStdString(); }

 private slots:
  void initTestCase() { QVERIFY(dir_.isValid()); }

  // Runs before every test function, so each one starts in the default language and with no
  // settings file.
  void init() {
    ws_ = std::make_unique<Workspace>();
    ws_->Paths.DataDir = TR716_DATA_DIR;
    ws_->Paths.ConfigDir = Config();
    // LanguageDir is derived from Paths, so DataDir has to be set first or the language texts
    // would be looked up in the wrong place.
    ws_->Language.LanguageDir = ws_->Paths.LanguageDir();
    // Reassigned so that messages recorded in an earlier test do not count in the asked checks of
    // the next one.
    prompts_ = editor_test::ScriptedPrompts{PromptAnswer::Ok};
    ws_->Prompts = &prompts_;
    // With the settings file gone, the later checks that no such file exists prove that the dialog
    // under test wrote none.
    std::filesystem::remove(Config() / kMySetupIniName);
  }

  void cleanup() { ws_.reset(); }

  // ---- FrmProgress ----------------------------------------------------------------------

  void progressCaptionsFollowOperationAndLanguage_data() {
    // op is cast to LinkOperation (1 read, 2 write), and language goes to SetLanguage (1 English,
    // 2 Chinese), as the row names show.
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("stop");
    QTest::newRow("read en") << 1 << 1 << "Read data from radio"
                             << "Completion percentage:"
                             << "&Stop";
    QTest::newRow("write en") << 2 << 1 << "Write data to radio"
                              << "Completion percentage:"
                              << "&Stop";
    QTest::newRow("read zh") << 1 << 2 << QString::fromUtf8("从对讲机读取数据")
                             << QString::fromUtf8("完成进度:") << QString::fromUtf8("停止(&S)");
    QTest::newRow("write zh") << 2 << 2 << QString::fromUtf8("向对讲机写入数据")
                              << QString::fromUtf8("完成进度:") << QString::fromUtf8("停止(&S)");
  }

  void progressCaptionsFollowOperationAndLanguage() {
    QFETCH(int, op);
    QFETCH(int, language);
    QFETCH(QString, title);
    QFETCH(QString, label);
    QFETCH(QString, stop);
    // The language is set before construction, because the captions are checked straight after the
    // constructor with nothing shown.
    ws_->Language.SetLanguage(language);
    FrmProgress dialog(ws_->Language, static_cast<LinkOperation>(op));
    QCOMPARE(dialog.windowTitle(), title);
    QCOMPARE(dialog.findChild<QLabel*>("Label1")->text(), label);
    QCOMPARE(dialog.findChild<QPushButton*>("CommandStop")->text(), stop);
    QCOMPARE(dialog.findChild<QLabel*>("Label2")->text(), QStringLiteral("0%"));
    auto* bar = dialog.findChild<QProgressBar*>("ProgressBar1");
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), 100);
    QCOMPARE(bar->value(), 0);
  }

  // Values outside 0..100 are clamped on the bar and on the text alike: -5 shows 0 and "0%", and
  // 250 shows 100 and "100%".
  void progressShowsValueOnBarAndAsText() {
    FrmProgress dialog(ws_->Language, LinkOperation::Read);
    auto* bar = dialog.findChild<QProgressBar*>("ProgressBar1");
    auto* label2 = dialog.findChild<QLabel*>("Label2");
    const struct {
      int given, shown;
    } cases[] = {{37, 37}, {100, 100}, {0, 0}, {-5, 0}, {250, 100}};
    for (const auto& c : cases) {
      dialog.SetProgressValue(c.given);
      QCOMPARE(bar->value(), c.shown);
      QCOMPARE(label2->text(), QString::number(c.shown) + '%');
    }
    // The last case left the bar at 100, yet after show it reads 0, so showing the dialog resets
    // the value rather than keeping the one set earlier.
    dialog.show();
    QApplication::processEvents();
    QCOMPARE(bar->value(), 0);  // the load starts from 0
    dialog.SetProgressValue(37);
    // The caption ends just left of the number.
    auto* label1 = dialog.findChild<QLabel*>("Label1");
    // QRect::right() is left + width - 1, so a gap of 1 means the number starts on the very next
    // pixel after the caption.
    const int gap = label2->geometry().left() - label1->geometry().right();
    QVERIFY2(gap >= 1 && gap <= 3, qPrintable(QString::number(gap)));
    Grab(&dialog, "frm_progress");
    // Unload is called after the picture, so the grab shows the dialog at 37%.
    dialog.Unload();
  }

  // Load sends the first frame once, from the running dialog; the end of the transfer
  // unloads it.
  void progressLoadAndUnload() {
    // The load hook runs from inside exec; its Unload must end the modal loop with Accepted, and
    // the counter proves the hook ran only once.
    FrmProgress dialog(ws_->Language, LinkOperation::Read);
    int loads = 0;
    dialog.SetOnLoad([&] {
      ++loads;
      dialog.SetProgressValue(40);
      dialog.Unload();  // a transfer that ends at once
    });
    // If Unload never ends the loop, the guard rejects after 5 s, so the Accepted check fails
    // instead of the test hanging.
    QTimer::singleShot(5000, &dialog, [&] { dialog.done(QDialog::Rejected); });  // guard
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(loads, 1);
    QVERIFY(dialog.Unloaded());
  }

  // Stop, Escape and the close button stop the transfer. A read stops at once; a write that
  // has begun asks first, and only Yes stops it: No, Escape or closing the question, or the
  // transfer ending meanwhile, leave it running (or ended by itself). Enter stops nothing.
  void progressStop_data() {
    // begun -1 means SetStopNeedsQuestion is never called, which leaves the dialog to decide by
    // itself whether a write asks.
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("begun");       // -1: not told (a write counts as begun), 0 no, 1 yes
    QTest::addColumn<QString>("how");     // button, escape, close
    QTest::addColumn<QString>("answer");  // empty: no question; yes, no, escape, close, ends
    QTest::addColumn<int>("stops");
    QTest::newRow("read, Stop") << 1 << -1 << "button"
                                << "" << 1;
    QTest::newRow("read, Escape") << 1 << -1 << "escape"
                                  << "" << 1;
    QTest::newRow("read, close button") << 1 << -1 << "close"
                                        << "" << 1;
    QTest::newRow("write not begun, Stop") << 2 << 0 << "button"
                                           << "" << 1;
    QTest::newRow("write, Stop, Yes") << 2 << 1 << "button"
                                      << "yes" << 1;
    QTest::newRow("write, Escape, Yes") << 2 << 1 << "escape"
                                        << "yes" << 1;
    QTest::newRow("write, Escape, No") << 2 << 1 << "escape"
                                       << "no" << 0;
    QTest::newRow("write, close button, Escape on the question") << 2 << 1 << "close"
                                                                 << "escape" << 0;
    QTest::newRow("write, question closed") << 2 << 1 << "button"
                                            << "close" << 0;
    QTest::newRow("write ends during the question") << 2 << 1 << "escape"
                                                    << "ends" << 0;
    QTest::newRow("write, not told, asks") << 2 << -1 << "button"
                                           << "yes" << 1;
  }

  // All the key presses and clicks happen inside the load hook, so they reach a dialog that is
  // already running in exec.
  void progressStop() {
    QFETCH(int, op);
    QFETCH(int, begun);
    QFETCH(QString, how);
    QFETCH(QString, answer);
    QFETCH(int, stops);
    FrmProgress dialog(ws_->Language, static_cast<LinkOperation>(op));
    // A predicate is installed only when the row gives a value; in "write not begun" it returns
    // false, and that write stops without asking.
    if (begun >= 0) dialog.SetStopNeedsQuestion([&] { return begun == 1; });
    int stopped = 0;
    bool acted = false;
    // Every stop is counted and ends the transfer at once, so exec returns Accepted as soon as a
    // stop goes through.
    dialog.SetOnStop([&] {
      ++stopped;
      dialog.Unload();  // the transfer ends and unloads it
    });
    dialog.SetOnLoad([&] {
      acted = true;
      // Return is pressed first, and the checks that follow prove that Enter neither stops the
      // transfer nor opens the question.
      QTest::keyClick(&dialog, Qt::Key_Return);
      QCOMPARE(stopped, 0);
      QVERIFY(!dialog.StopQuestion());
      if (how == "button")
        dialog.findChild<QPushButton*>("CommandStop")->click();
      else if (how == "escape")
        QTest::keyClick(&dialog, Qt::Key_Escape);
      else
        dialog.close();
      QMessageBox* box = dialog.StopQuestion();
      // A question box must be open exactly when the row names an answer, and absent for reads and
      // for writes not yet begun.
      QCOMPARE(box != nullptr, !answer.isEmpty());
      if (!box) return;
      QCOMPARE(box->text(), Q(ws_->LangText(texts::kStopWriteQuestion)));
      // No is the default button, so Enter on the question would leave the write running.
      QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
      QCOMPARE(stopped, 0);  // nothing stops before the answer
      // A second Stop while the question is open asks nothing more.
      QTest::keyClick(&dialog, Qt::Key_Escape);
      QCOMPARE(dialog.StopQuestion(), box);
      if (answer == "yes")
        box->button(QMessageBox::Yes)->click();
      else if (answer == "no")
        box->button(QMessageBox::No)->click();
      else if (answer == "escape")
        QTest::keyClick(box, Qt::Key_Escape);
      else if (answer == "close")
        box->close();
      else
        dialog.Unload();  // the transfer ended by itself
      // Whatever the answer was, the question must be gone afterwards.
      QVERIFY(!dialog.StopQuestion());
      // For yes, OnStop has already unloaded the dialog; for ends, the Unload above did so; either
      // way exec is already returning.
      if (answer == "yes" || answer == "ends") return;
      // The transfer runs on; the dialog stays until it ends.
      QVERIFY(!dialog.Unloaded());
      QVERIFY(dialog.isVisible());
      // Here the transfer goes on, so the test ends it itself to let exec return Accepted.
      dialog.Unload();
    });
    // Done with 2, a code that is neither Accepted nor Rejected, so a run ended by the guard
    // cannot pass the Accepted check.
    QTimer::singleShot(5000, &dialog, [&] { dialog.done(2); });  // guard
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QVERIFY(acted);
    QCOMPARE(stopped, stops);
    // The stop question is the dialog's own message box; nothing goes through the program's
    // prompts.
    QVERIFY(prompts_.asked.empty());
  }

  // ---- FrmPassWord ----------------------------------------------------------------------

  void passwordDialogControls() {
    // "12" is the password already stored; the field must start with it, masked.
    FrmPassWord dialog(ws_->Language, "12");
    QCOMPARE(dialog.windowTitle(), Q(ws_->LangText(3100)));
    auto* label1 = dialog.findChild<QLabel*>("Label1");
    auto* text1 = dialog.findChild<QLineEdit*>("Text1");
    QCOMPARE(label1->text(), Q(ws_->LangText(3101)));
    QCOMPARE(dialog.findChild<QPushButton*>("CommandOK")->text(), Q(ws_->LangText(101)));
    QCOMPARE(dialog.findChild<QPushButton*>("CommandCancel")->text(), Q(ws_->LangText(102)));
    // At most 4 characters, shown as asterisks: "12" is displayed as "**".
    QCOMPARE(text1->maxLength(), 4);
    QCOMPARE(text1->echoMode(), QLineEdit::Password);
    QCOMPARE(text1->text(), QStringLiteral("12"));  // the stored password, masked
    QCOMPARE(text1->displayText(), QStringLiteral("**"));
    dialog.show();
    QApplication::processEvents();
    // The gap runs from the label's last pixel to the field's first pixel; 1..5 allows small
    // layout differences between styles.
    const int gap = text1->geometry().left() - label1->geometry().right();
    QVERIFY2(gap >= 1 && gap <= 5, qPrintable(QString::number(gap)));
    Grab(&dialog, "frm_password");
  }

  // What the box takes from the keyboard, and what OK makes of it.
  void passwordKeysAndOk_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // The field keeps 4 characters, so typing "123456" leaves "1234".
    QTest::newRow("four of six") << ""
                                 << "123456"
                                 << "1234";
    QTest::newRow("trailing blanks cut") << ""
                                         << "ab  "
                                         << "ab";
    QTest::newRow("inner blank kept") << ""
                                      << "a b"
                                      << "a b";
    QTest::newRow("empty clears") << "9876"
                                  << ""
                                  << "";
    QTest::newRow("above 127 discarded") << ""
                                         << QString::fromLatin1(
                                                "1\xe9"
                                                "2")
                                         << "12";
  }

  // singleShot(0) fires once EditRadioPassword has entered its modal loop, so the dialog is found
  // as the active modal widget.
  void passwordKeysAndOk() {
    QFETCH(QString, start);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    std::string password = start.toStdString();
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<FrmPassWord*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      auto* text1 = dialog->findChild<QLineEdit*>("Text1");
      // Select-all and Backspace clear the starting text, so only what is typed counts (the "empty
      // clears" row starts from "9876").
      text1->selectAll();
      QTest::keyClick(text1, Qt::Key_Backspace);
      for (QChar c : typed)
        QTest::sendKeyEvent(QTest::Click, text1, Qt::Key(c.toUpper().unicode()), QString(c),
                            Qt::NoModifier);
      dialog->findChild<QPushButton*>("CommandOK")->click();
    });
    // EditRadioPassword returns true on OK and writes the result back into password, with trailing
    // blanks cut and the discarded characters gone.
    QVERIFY(EditRadioPassword(ws_->Language, password, nullptr));
    QCOMPARE(Q(password), stored);
  }

  // Cancel must return false and leave the password at "77", whatever was typed.
  void passwordCancelAndClipboard() {
    std::string password = "77";
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<FrmPassWord*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      auto* text1 = dialog->findChild<QLineEdit*>("Text1");
      QApplication::clipboard()->setText(QStringLiteral("99"));
      text1->selectAll();
      // With "99" on the clipboard, Ctrl+V must leave the text at "77".
      QTest::keyClick(text1, Qt::Key_V, Qt::ControlModifier);  // no paste
      QCOMPARE(text1->text(), QStringLiteral("77"));
      TypeText(text1, QStringLiteral("1"));
      // Enter moves on to the next field instead of closing.
      QTest::keyClick(text1, Qt::Key_Return);
      QVERIFY(dialog->isVisible());
      QVERIFY(!text1->hasFocus());
      // Cancel is clicked after the typed "1", so the check below proves that Cancel throws the
      // edit away.
      dialog->findChild<QPushButton*>("CommandCancel")->click();
    });
    QVERIFY(!EditRadioPassword(ws_->Language, password, nullptr));
    QCOMPARE(password, std::string("77"));
  }

  // The link's password question opens the same dialog; Cancel gives no answer.
  void passwordPromptsOpenTheDialog() {
    // The wrapper sends password questions to FrmPassWord and passes every other message on to
    // prompts_.
    PassWordPrompts prompts(prompts_, ws_->Language, nullptr);
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<FrmPassWord*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      QCOMPARE(dialog->findChild<QLineEdit*>("Text1")->text(), QStringLiteral("1"));
      TypeText(dialog->findChild<QLineEdit*>("Text1"), QStringLiteral("42 "));
      dialog->findChild<QPushButton*>("CommandOK")->click();
    });
    // The field starts with the password handed to AskPassword, and the typed trailing blank is
    // cut, as in the OK rows above.
    QCOMPARE(prompts.AskPassword("1"), std::optional<std::string>("42"));
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<FrmPassWord*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      dialog->reject();
    });
    // Rejecting the dialog gives nullopt, not an empty string.
    QCOMPARE(prompts.AskPassword("1"), std::nullopt);
    // Messages pass through to the program's own prompts.
    prompts.Tell("hello");
    // Tell goes to the program's prompts, so asked grows by exactly one.
    QCOMPARE(prompts_.asked.size(), std::size_t(1));
  }

  // ---- FrmComSet ------------------------------------------------------------------------

  void comSetListsPortsAndSelectsTheConfiguredOne() {
    // The lister captures present by reference, so changing the vector later changes what every
    // refresh sees.
    std::vector<std::string> present{"ttyS3", "ttyUSB10"};
    FrmComSet dialog(ws_->Language, "ttyUSB10", [&] { return present; });
    QCOMPARE(dialog.windowTitle(), Q(ws_->LangText(1401)));
    QCOMPARE(dialog.findChild<QLabel*>("Label1")->text(), Q(ws_->LangText(1402)));
    QCOMPARE(dialog.findChild<QPushButton*>("CommandOK")->text(), Q(ws_->LangText(101)));
    auto* combo = dialog.findChild<QComboBox*>("Combo1");
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    // USB ports are listed before other serial ports, and "Simulated radio" always comes last.
    QCOMPARE(items, QStringList({"ttyUSB10", "ttyS3", "Simulated radio"}));  // USB first
    QCOMPARE(combo->currentText(), QStringLiteral("ttyUSB10"));
    QCOMPARE(dialog.PortID(), QStringLiteral("ttyUSB10"));
    auto* timer = dialog.findChild<QTimer*>("ReShowComPortTimer");
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 1000);
    Grab(&dialog, "frm_comset");

    // A port plugged in shows up, the choice stays; the chosen port pulled gives way to the
    // first entry.
    present = {"ttyACM0", "ttyS3", "ttyUSB10"};
    // The timer slot is called directly, so the refresh happens without waiting the 1000 ms.
    dialog.ReShowComPortTimer_Timer();
    // Three ports plus the simulated radio give 4 entries, and the chosen ttyUSB10 is still
    // present, so it stays selected.
    QCOMPARE(combo->count(), 4);
    QCOMPARE(combo->currentText(), QStringLiteral("ttyUSB10"));
    present = {"ttyACM0", "ttyS3"};
    dialog.ReShowComPortTimer_Timer();
    QCOMPARE(combo->count(), 3);
    // ttyUSB10 has been pulled, so the selection falls back to the first entry, ttyACM0.
    QCOMPARE(combo->currentText(), QStringLiteral("ttyACM0"));
    QCOMPARE(dialog.PortID(), QStringLiteral("ttyACM0"));

    // Cancel chooses nothing and stops the refresh; the dialog itself never stores anything.
    dialog.findChild<QPushButton*>("CommandCancel")->click();
    QVERIFY(!timer->isActive());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // After Cancel, Choice is empty even though ttyACM0 was selected.
    QCOMPARE(dialog.Choice(), std::string());
    QVERIFY(!std::filesystem::exists(Config() / kMySetupIniName));
  }

  // With no port present the list holds only the simulated radio, and OK accepts it as the choice.
  void comSetWithoutPortsOffersTheSimulatedRadio() {
    // The configured ttyUSB0 is gone.
    FrmComSet dialog(ws_->Language, "ttyUSB0", [] { return std::vector<std::string>{}; });
    auto* combo = dialog.findChild<QComboBox*>("Combo1");
    QCOMPARE(combo->count(), 1);
    QCOMPARE(combo->currentText(), QStringLiteral("Simulated radio"));
    dialog.CommandOK_Click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.Choice(), std::string(kSimulatedRadioPort));
    QVERIFY(!std::filesystem::exists(Config() / kMySetupIniName));
  }

  // A typed device path is taken as it is and kept while the list refreshes.
  void comSetAcceptsATypedPath() {
    // The typed path /dev/pts/77 is in no list; the refresh must not overwrite the edit text with
    // a listed port.
    std::vector<std::string> present{"ttyS0"};
    FrmComSet dialog(ws_->Language, "ttyS0", [&] { return present; });
    dialog.show();
    auto* combo = dialog.findChild<QComboBox*>("Combo1");
    QLineEdit* edit = combo->lineEdit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    TypeText(edit, QStringLiteral("/dev/pts/77"));
    present = {"ttyS0", "ttyUSB1"};
    dialog.ReShowComPortTimer_Timer();
    QCOMPARE(combo->currentText(), QStringLiteral("/dev/pts/77"));
    QCOMPARE(dialog.PortID(), QStringLiteral("/dev/pts/77"));
    dialog.findChild<QPushButton*>("CommandOK")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.Choice(), std::string("/dev/pts/77"));
  }

  // An existing device path chosen in an earlier session is offered again.
  void comSetOffersAnEarlierDevicePath() {
    // An empty file in the temporary directory stands in for a device path that exists on disk.
    const QString pty = dir_.filePath("pts-like");
    {
      QFile f(pty);
      QVERIFY(f.open(QIODevice::WriteOnly));
    }
    FrmComSet dialog(ws_->Language, pty.toStdString(),
                     [] { return std::vector<std::string>{"ttyS0"}; });
    auto* combo = dialog.findChild<QComboBox*>("Combo1");
    // ttyS0, the simulated radio and the earlier path give 3 entries, with the earlier path
    // selected.
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->currentText(), pty);
  }

  // Clearing the edit text and pressing OK still accepts, with an empty Choice.
  void comSetEmptyChoice() {
    FrmComSet dialog(ws_->Language, "ttyS0", [] { return std::vector<std::string>{"ttyS0"}; });
    dialog.findChild<QComboBox*>("Combo1")->setEditText(QString());
    dialog.CommandOK_Click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.Choice(), std::string());
  }

  // ---- FrmPortDoctor -------------------------------------------------------------------

  // "Why can't I connect?" in the port dialog shows, for the port chosen, what `tr716 ports
  // --doctor` finds, in the program's language: text to select and copy, Close and Escape.
  void portDoctorFromThePortDialog_data() {
    QTest::addColumn<int>("language");
    QTest::newRow("English") << 1;
    QTest::newRow("Chinese") << 2;
  }
  void portDoctorFromThePortDialog() {
    QFETCH(int, language);
    ws_->Language.SetLanguage(language);
    const LanguageState& lang = ws_->Language;
    FrmComSet dialog(lang, "ttyUSB0", [] { return std::vector<std::string>{"ttyUSB0", "ttyS0"}; });
    // The view is handed over as a function, not as a finished view, so the dialog can build it
    // when the report is opened.
    dialog.SetPortDoctorView(DialoutMachine);
    auto* doctor = dialog.findChild<QPushButton*>("CommandDoctor");
    QVERIFY(doctor);
    QCOMPARE(doctor->text(), Q(lang.LangText(7240)));
    // Its letter is its own among the dialog's buttons.
    QStringList letters;
    // Every button must carry a mnemonic letter, and no two buttons may share one.
    for (auto* button : dialog.findChildren<QPushButton*>()) {
      const QChar letter = editor_test::Mnemonic(button->text());
      QVERIFY2(!letter.isNull() && !letters.contains(letter), qPrintable(button->text()));
      letters << letter;
    }
    dialog.show();
    Grab(&dialog, language == 2 ? "frm_comset_zh" : "frm_comset_en");

    // The finding and its fix in this language, the group named in the command.
    const TextLookup text = LookupOf(lang);
    const auto findings = DiagnosePort("ttyUSB0", DialoutMachine(), text);
    QCOMPARE(findings.size(), std::size_t(1));
    QVERIFY(findings[0].fix.find("usermod -aG dialout") != std::string::npos);
    const auto english = DiagnosePort("ttyUSB0", DialoutMachine());
    // The texts match only when the language is English (1), which proves the Chinese run is
    // really translated.
    QCOMPARE(findings[0].text == english[0].text, language == 1);

    QString shown;
    // The first lambda opens the report, and the second inspects the modal dialog while it is
    // open; opened reports whether any dialog appeared.
    const bool opened = editor_test::WithModalDialog(
        [&] { doctor->click(); },
        [&](QDialog* report) {
          QCOMPARE(report->objectName(), QStringLiteral("FrmPortDoctor"));
          QCOMPARE(report->windowTitle(), Q(lang.LangText(7241)));
          auto* findingsBox = report->findChild<QPlainTextEdit*>("TextFindings");
          QVERIFY(findingsBox->isReadOnly());
          QVERIFY(findingsBox->textInteractionFlags() & Qt::TextSelectableByMouse);
          QVERIFY(findingsBox->textInteractionFlags() & Qt::TextSelectableByKeyboard);
          shown = findingsBox->toPlainText();
          QCOMPARE(report->findChild<QPushButton*>("CommandClose")->text(),
                   Q(Builtin(BuiltinText::Close, lang)));
          Grab(report, language == 2 ? "frm_port_doctor_zh" : "frm_port_doctor_en");
          // Escape from the text closes the window.
          findingsBox->setFocus();
          QTest::keyClick(findingsBox, Qt::Key_Escape);
          QVERIFY(!report->isVisible());
        });
    QVERIFY(opened);
    // Layout: the port name with a colon, the finding indented two spaces, then the fix filled
    // into text 7244 and indented four spaces, ending with a newline.
    QCOMPARE(shown, "ttyUSB0:\n  " + Q(findings[0].text) + "\n    " +
                        Q(FillText(lang.LangText(7244), findings[0].fix)) + "\n");
    QVERIFY(dialog.isVisible());  // the port dialog stays, for the choice
  }

  // Without a port chosen, every port present; with none, where to look first.
  void portDoctorWithoutAChoice() {
    const LanguageState& lang = ws_->Language;
    // ttyUSB0 gets the dialout finding, ttyS0 is open to all and gets text 7242 filled with its
    // name, and ttyUSB7 is unknown to the view and is reported as gone.
    const QString all =
        FrmPortDoctor::FindingsText(lang, {"ttyUSB0", "ttyS0", "ttyUSB7"}, DialoutMachine());
    const QStringList lines = all.split('\n');
    QCOMPARE(lines.value(0), QStringLiteral("ttyUSB0:"));
    QVERIFY(all.contains(FillText(lang.LangText(7242), "ttyS0").c_str()));
    QVERIFY(all.contains("ttyUSB7:\n  /dev/ttyUSB7 "));  // gone
    // With no port at all the report is text 7243 alone, with no port headings.
    QCOMPARE(FrmPortDoctor::FindingsText(lang, {}, DialoutMachine()), Q(lang.LangText(7243)));

    FrmComSet dialog(lang, "ttyS0", [] { return std::vector<std::string>{"ttyUSB0", "ttyS0"}; });
    dialog.SetPortDoctorView(DialoutMachine);
    // An empty edit text means no port is chosen, so the report covers every listed port, exactly
    // as FindingsText does for both.
    dialog.findChild<QComboBox*>("Combo1")->setEditText(QString());
    QString shown;
    QVERIFY(editor_test::WithModalDialog(
        [&] { dialog.findChild<QPushButton*>("CommandDoctor")->click(); },
        [&](QDialog* report) {
          shown = report->findChild<QPlainTextEdit*>("TextFindings")->toPlainText();
          report->findChild<QPushButton*>("CommandClose")->click();
          QVERIFY(!report->isVisible());
        }));
    QCOMPARE(shown, FrmPortDoctor::FindingsText(lang, {"ttyUSB0", "ttyS0"}, DialoutMachine()));
  }

  // ---- the start-up port check ----------------------------------------------------------

  void startUpPortCheck() {
    const std::vector<std::string> present{"ttyUSB0", "ttyS1"};
    // present is a const local captured by reference; the lambda is used only inside this
    // function, while the vector still lives.
    const PortLister ports = [&] { return present; };
    const PortLister none = [] { return std::vector<std::string>{}; };
    const std::string existing = dir_.filePath("pts-like").toStdString();
    {
      QFile f(Q(existing));
      QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const struct {
      std::string configured;
      const PortLister* list;
      std::string kept;
    } cases[] = {
        {"ttyS1", &ports, "ttyS1"},                      // listed
        {"ttyS7", &ports, "ttyUSB0"},                    // gone: the first USB port
        {"", &ports, ""},                                // never chosen: Read asks
        {"Simulated radio", &none, "Simulated radio"},   // always there
        {existing, &none, existing},                     // a device path that exists
        {"/dev/tr716-no-such-port", &ports, "ttyUSB0"},  // one that does not
        {"ttyS7", &none, ""},                            // no port at all
    };
    // CheckConfiguredPort returns the port to keep: a listed one, the simulated radio, or an
    // existing device path is kept; otherwise the first USB port, or empty when nothing is listed
    // or nothing was ever chosen.
    for (const auto& c : cases) QCOMPARE(Q(CheckConfiguredPort(c.configured, *c.list)), Q(c.kept));
  }

  // ---- FrmEMG ---------------------------------------------------------------------------

  void embeddedViewerShowsTheDecodedArea() {
    RadioImage image;
    FillImageDefaults(image);
    EmbeddedInfo info = StartEmbeddedInfo(2023, 7, 9, "2023-07-09");
    info.BandByte = 0x31;
    info.DealerCode = EmbeddedFixedField("D-17", 16);
    info.Seller = EmbeddedFixedField("Shop", 16);
    info.MaintenanceNote = EmbeddedFixedField("Keypad replaced", 96);
    // The info is stored first; the raw bytes written after it then overwrite parts of the image
    // before decoding.
    StoreEmbeddedInfo(info, image);
    const std::uint8_t area[] = {0x31, 0x32, 0xFF, 0x33};
    for (int i = 0; i < 4; ++i) image[25 + i] = area[i];
    // Sixteen letters fill the field with no terminating NUL, and all sixteen are expected in
    // Text1_1.
    for (int i = 32; i < 48; ++i) image[i] = static_cast<std::uint8_t>('A' + i - 32);  // no NUL
    ws_->Embedded = DecodeEmbeddedInfo(image, EmbeddedInfo{});
    // Marked as read from a radio, so no NotRead label may exist.
    ws_->EmbeddedFromRadio = true;

    FrmEMG viewer(*ws_);
    const auto text = [&](int i) {
      return viewer.findChild<QLineEdit*>(QString("Text1_%1").arg(i))->text();
    };
    QCOMPARE(viewer.windowTitle(), QStringLiteral("Embedded Message"));
    QCOMPARE(text(0), QStringLiteral("12"));
    QCOMPARE(text(1), QStringLiteral("ABCDEFGHIJKLMNOP"));
    QCOMPARE(text(2), QStringLiteral("2023-07-09"));
    QCOMPARE(text(3), QStringLiteral("2023-07-09"));
    QCOMPARE(text(5), QStringLiteral("V1.01"));
    QCOMPARE(text(6), QStringLiteral("07-1-E-1"));
    QCOMPARE(text(7), QStringLiteral("001A"));
    QCOMPARE(text(8), QStringLiteral("D-17"));
    QCOMPARE(text(9), QStringLiteral("2023-07-09"));
    QCOMPARE(text(10), QStringLiteral("2023-07-09"));
    QCOMPARE(text(11), QStringLiteral("Shop"));
    QCOMPARE(viewer.findChild<QPlainTextEdit*>("Text1_4")->toPlainText(),
             QStringLiteral("Keypad replaced"));
    auto* brand = viewer.findChild<QComboBox*>("Combo1_0");
    QCOMPARE(brand->count(), 1);
    QCOMPARE(brand->currentText(), QStringLiteral("KESTRAVO"));
    auto* band = viewer.findChild<QComboBox*>("Combo1_1");
    // The band list always holds 32 texts; the byte set earlier selects one of them.
    QCOMPARE(band->count(), 32);
    QCOMPARE(band->currentText(), QStringLiteral("Rx(400 - 489.9950 MHz) Tx(400 - 489.9950 MHz)"));
    QVERIFY(!viewer.findChild<QLabel*>("NotRead"));
    QCOMPARE(viewer.findChild<QPushButton*>("CommandClose")->text(), QStringLiteral("&Close"));
    auto* help = viewer.findChild<QPushButton*>("CommandHelp");
    QCOMPARE(help->text(), QStringLiteral("&Help"));
    // Help is shown with its caption but disabled.
    QVERIFY(!help->isEnabled());
    Grab(&viewer, "frm_emg");

    // Each label ends just left of its value (50 twips, a few pixels).
    viewer.show();
    QApplication::processEvents();
    const struct {
      const char* label;
      const char* value;
    } pairs[] = {
        {"Label2", "Text1_0"},    {"Label1_0", "Text1_6"},   {"Label1_1", "Combo1_0"},
        {"Label1_2", "Combo1_1"}, {"Label1_3", "Text1_1"},   {"Label1_4", "Text1_2"},
        {"Label1_5", "Text1_3"},  {"Label1_6", "Text1_4"},   {"Label1_7", "Text1_4"},
        {"Label1_8", "Text1_5"},  {"Label1_9", "Text1_7"},   {"Label1_10", "Text1_8"},
        {"Label1_11", "Text1_9"}, {"Label1_12", "Text1_10"}, {"Label1_13", "Text1_11"},
    };
    for (const auto& p : pairs) {
      auto* label = viewer.findChild<QLabel*>(p.label);
      auto* value = viewer.findChild<QWidget*>(p.value);
      QVERIFY2(label && value, p.label);
      // The label's last pixel column and the value's first column are both mapped into viewer
      // coordinates, since the two may sit in different parent widgets.
      const int right = label->mapTo(&viewer, QPoint(label->width() - 1, 0)).x();
      const int left = value->mapTo(&viewer, QPoint(0, 0)).x();
      // The labels are right-aligned, so their text ends at that edge and the gap of 1..5 pixels
      // holds for the visible caption.
      QVERIFY2(label->alignment() & Qt::AlignRight, p.label);
      QVERIFY2(left - right >= 1 && left - right <= 5,
               qPrintable(QString("%1: %2").arg(p.label).arg(left - right)));
    }

    // Band byte 0x48 lies outside the 32 texts: the first one.
    ws_->Embedded.BandByte = 0x48;
    // A second viewer is built after the band byte changes, and the byte is checked when the
    // viewer is constructed.
    FrmEMG other(*ws_);
    QCOMPARE(other.findChild<QComboBox*>("Combo1_1")->currentIndex(), 0);

    // The Close click is queued to run once exec has started, and Close must finish the viewer
    // with Accepted.
    QTimer::singleShot(0, [&] { viewer.findChild<QPushButton*>("CommandClose")->click(); });
    QCOMPARE(viewer.exec(), int(QDialog::Accepted));
  }

  // Before any radio is read (a new data set, an opened file) the boxes hold the start values,
  // whose band byte 0 names a 26 MHz band: the viewer shows the data set's band instead and
  // says that nothing in it came from a radio.
  void embeddedViewerBeforeAnyRead() {
    for (const int language : {1, 2}) {
      ws_->Language.SetLanguage(language);
      // For each band code, the band shown comes from Identity's band through BandTextForCode, not
      // from the start values' band byte.
      for (const std::int16_t code : {48, 50, 2, 53}) {
        ws_->Identity.SetBand(code);
        ws_->Embedded = StartEmbeddedInfo(2026, 12, 13, "2026-12-13");
        ws_->EmbeddedFromRadio = false;
        FrmEMG viewer(*ws_);
        QCOMPARE(viewer.findChild<QComboBox*>("Combo1_1")->currentText(), Q(BandTextForCode(code)));
        auto* note = viewer.findChild<QLabel*>("NotRead");
        QVERIFY(note);
        QCOMPARE(note->text(), Q(ws_->LangText(texts::kEmbeddedNotRead)));
        if (code == 53) {
          viewer.show();
          QApplication::processEvents();
          QVERIFY(note->isVisible());
          // The wrapped note fits the fixed dialog: nothing of it is cut below.
          QVERIFY(note->height() >= note->heightForWidth(note->width()));
          Grab(&viewer, language == 1 ? "frm_emg_not_read" : "frm_emg_not_read_zh");
        }
      }
    }
  }

  void embeddedViewerCaptions_data() {
    QTest::addColumn<int>("language");
    // The six captions are checked in the order given in the column comment.
    QTest::addColumn<QStringList>("captions");  // title, Label2, Label1_0, Label1_13, Frame1, Close
    QTest::newRow("en") << 1
                        << QStringList{"Embedded Message", "Area Code",          "Manufacture Code",
                                       "Seller",           "Dealer Information", "&Close"};
    QTest::newRow("zh") << 2
                        << QStringList{
                               QString::fromUtf8("嵌入信息"),   QString::fromUtf8("销售区号"),
                               QString::fromUtf8("生产批号"),   QString::fromUtf8("经手人"),
                               QString::fromUtf8("经销商信息"), QString::fromUtf8("关闭(&C)")};
  }

  void embeddedViewerCaptions() {
    QFETCH(int, language);
    QFETCH(QStringList, captions);
    // The language is set before the viewer is built, so every caption is already in that language
    // when construction ends.
    ws_->Language.SetLanguage(language);
    FrmEMG viewer(*ws_);
    QCOMPARE(viewer.windowTitle(), captions[0]);
    QCOMPARE(viewer.findChild<QLabel*>("Label2")->text(), captions[1]);
    QCOMPARE(viewer.findChild<QLabel*>("Label1_0")->text(), captions[2]);
    QCOMPARE(viewer.findChild<QLabel*>("Label1_13")->text(), captions[3]);
    QCOMPARE(viewer.findChild<QGroupBox*>("Frame1")->title(), captions[4]);
    QCOMPARE(viewer.findChild<QPushButton*>("CommandClose")->text(), captions[5]);
    if (language == 2) Grab(&viewer, "frm_emg_zh");
  }
};

QTEST_MAIN(TestLinkDialogs)
#include "test_link_dialogs.moc"
