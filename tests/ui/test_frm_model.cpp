// The model (band) dialog, driven through its real controls, alone and from the main window.
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <memory>
#include <string>

#include "app/startup.h"
#include "editor_test_support.h"
#include "files/data_file.h"
#include "files/new_data_set.h"
#include "image/workspace.h"
#include "model/channel_list.h"
#include "ui/editors/frm_model.h"
#include "ui/main/channel_grid_model.h"
#include "ui/main/main_window.h"

using namespace tr716;

using namespace editor_test;
using tr716::PromptAnswer;

namespace {

// Position 24 shows this text; codes that have no row of their own open on it.
constexpr const char* kDefaultBandText = "Rx(400 - 469.9950 MHz) Tx(400 - 469.9950 MHz)";

// Each Fixture gets its own temporary config folder, through both the environment variable and
// Paths, before StartUp runs.
struct Fixture {
  QTemporaryDir dir;
  tr716::Workspace ws;
  ScriptedPrompts prompts;
  // saveQuestions counts the calls to the dialog's save-first callback, and saveAnswer is what
  // that callback returns.
  int saveQuestions = 0;
  bool saveAnswer = true;
  Fixture() {
    qputenv("TR716_CONFIG_DIR", dir.path().toUtf8());
    ws.Paths.DataDir = TR716_DATA_DIR;
    ws.Paths.ConfigDir = dir.path().toStdString();
    StartUp(ws);
    ws.Prompts = &prompts;
  }
  // prompts is destroyed before ws, so ws is pointed back at its own Silent prompts first and
  // never holds the freed object.
  ~Fixture() { ws.Prompts = &ws.Silent; }
  // Puts a band code into the data set the way an opened file does, with a channel the user
  // would lose.
  void UseBand(std::int16_t code) {
    // Band code, data set and Saved copy are set as an opened file would set them. Channel 7 shows
    // whether the data was cleared.
    ws.Identity.SetBand(code);
    ws.Data.BandCode = code;
    ws.Data.Channels.push_back(tr716::BlankChannel(7));
    ws.Saved = ws.Data;
  }
};

std::unique_ptr<FrmModel> Open(Fixture& f) {
  // The callback counts each save-first question and answers with saveAnswer.
  auto dlg = std::make_unique<FrmModel>(f.ws, [&f] {
    ++f.saveQuestions;
    return f.saveAnswer;
  });
  dlg->show();
  if (!QTest::qWaitForWindowActive(dlg.get())) qFatal("dialog not active");
  return dlg;
}

QComboBox* Bands(QWidget* dlg) { return Ctl<QComboBox>(dlg, "Combo1_1"); }
void ClickOk(QWidget* dlg) {
  QTest::mouseClick(Ctl<QPushButton>(dlg, "CommandOK"), Qt::LeftButton);
}

// Choose must be a macro, because QVERIFY2 returns from the calling test slot. The message names
// the box and the index by stringizing them.
#define Choose(box, index) QVERIFY2(Pick((box), (index)), #box " item " #index)

}  // namespace

class FrmModelTest : public QObject {
  Q_OBJECT

 private slots:
  void controlsCarryTheirNamesAndItems();
  void opensOnThePositionOfTheBand_data();
  void opensOnThePositionOfTheBand();
  void okWithoutAChangeAsksNothing_data();
  void okWithoutAChangeAsksNothing();
  void otherBandAfterTheQuestion_data();
  void otherBandAfterTheQuestion();
  void cancelToTheQuestionKeepsEverything();
  void saveQuestionCanStop();
  void questionInChinese();
  void captionsFitInBothLanguages();
  void fromTheMainWindow();
  void showsTheBandOfAnOpenedFile_data();
  void showsTheBandOfAnOpenedFile();
};

// The model list holds one disabled item, the band list 32 items, and the band list starts with
// focus.
void FrmModelTest::controlsCarryTheirNamesAndItems() {
  Fixture f;
  auto dlg = Open(f);
  QCOMPARE(dlg->objectName(), QStringLiteral("FrmModel"));
  QCOMPARE(dlg->windowTitle(), QString::fromStdString(f.ws.LangText(2300)));
  auto* model = Ctl<QComboBox>(dlg.get(), "Combo1_0");
  QCOMPARE(Items(model), QStringList{"KESTRAVO"});
  QCOMPARE(model->currentIndex(), 0);
  QVERIFY(!model->isEnabled());
  QCOMPARE(Bands(dlg.get())->count(), 32);
  QCOMPARE(Bands(dlg.get())->itemText(24), QString(kDefaultBandText));
  QCOMPARE(Bands(dlg.get())->itemText(8),
           QStringLiteral("Rx(245 - 245.9875 MHz) Tx(245 - 245.9875 MHz)"));
  QCOMPARE(Ctl<QLabel>(dlg.get(), "Label1_0")->text(), QString::fromStdString(f.ws.LangText(2301)));
  QCOMPARE(Ctl<QLabel>(dlg.get(), "Label1_1")->text(), QString::fromStdString(f.ws.LangText(2302)));
  QCOMPARE(QApplication::focusWidget(), Bands(dlg.get()));
}

// Codes 8, 100 and -1 have no row, so the dialog falls back to position 24.
void FrmModelTest::opensOnThePositionOfTheBand_data() {
  QTest::addColumn<int>("code");
  QTest::addColumn<int>("position");
  QTest::newRow("49") << 49 << 25;
  QTest::newRow("2") << 2 << 2;
  QTest::newRow("16") << 16 << 8;
  QTest::newRow("39") << 39 << 23;
  QTest::newRow("55") << 55 << 31;
  QTest::newRow("8 has no row") << 8 << 24;
  QTest::newRow("100") << 100 << 24;
  QTest::newRow("-1") << -1 << 24;
}

void FrmModelTest::opensOnThePositionOfTheBand() {
  QFETCH(int, code);
  QFETCH(int, position);
  Fixture f;
  f.UseBand(static_cast<std::int16_t>(code));
  auto dlg = Open(f);
  QCOMPARE(Bands(dlg.get())->currentIndex(), position);
  // The list shows the band text the title bar shows for the code.
  QCOMPARE(Bands(dlg.get())->currentText(), QString::fromStdString(f.ws.Identity.BandText));
}

void FrmModelTest::okWithoutAChangeAsksNothing_data() {
  QTest::addColumn<int>("code");
  for (int code : {49, 8, 100, -1}) QTest::newRow(qPrintable(QString::number(code))) << code;
}

// OK asks nothing and changes nothing, even for codes that opened on the fallback row. That row's
// own code is 48 elsewhere, yet it does not count as a band change here.
void FrmModelTest::okWithoutAChangeAsksNothing() {
  QFETCH(int, code);
  Fixture f;
  f.UseBand(static_cast<std::int16_t>(code));
  f.ws.Data.Option.OptionList3 = 9;  // an unsaved change
  const auto channels = f.ws.Data.Channels;
  auto dlg = Open(f);
  ClickOk(dlg.get());
  QVERIFY(!dlg->isVisible());
  QVERIFY(!dlg->BandChanged());
  QVERIFY(f.prompts.asked.empty());
  QCOMPARE(f.saveQuestions, 0);
  QCOMPARE(int(f.ws.Identity.BandCode), code);
  QCOMPARE(f.ws.Data.Option.OptionList3, std::int16_t(9));
  QVERIFY(f.ws.Data.Channels == channels);
}

void FrmModelTest::otherBandAfterTheQuestion_data() {
  QTest::addColumn<int>("position");
  QTest::addColumn<int>("code");
  QTest::addColumn<QString>("bandText");
  QTest::addColumn<double>("txLow");
  QTest::addColumn<double>("txHigh");
  QTest::newRow("position 2") << 2 << 2 << "Rx(136 - 173.99750 MHz) Tx(144 - 145.99750 MHz)"
                              << 144.0 << 145.9975;
  QTest::newRow("position 24") << 24 << 48 << kDefaultBandText << 400.0 << 469.995;
  QTest::newRow("position 31") << 31 << 55 << "Rx(400 - 429.9950 MHz) Tx(400 - 429.9950 MHz)"
                               << 400.0 << 429.995;
}

void FrmModelTest::otherBandAfterTheQuestion() {
  QFETCH(int, position);
  QFETCH(int, code);
  QFETCH(QString, bandText);
  QFETCH(double, txLow);
  QFETCH(double, txHigh);
  Fixture f;
  // The data set is saved and named, and the clearing question is answered with Ok.
  f.UseBand(49);
  f.ws.NeverSaved = false;
  f.ws.DataFileName = "/somewhere/old.dat";
  f.prompts.answers = {PromptAnswer::Ok};
  auto dlg = Open(f);
  Choose(Bands(dlg.get()), position);
  ClickOk(dlg.get());
  QVERIFY(!dlg->isVisible());
  QVERIFY(dlg->BandChanged());
  // The save-first callback runs once, then the warning with OK and Cancel is asked once.
  QCOMPARE(f.saveQuestions, 1);
  QCOMPARE(f.prompts.asked.size(), std::size_t(1));
  const tr716::Prompt& q = f.prompts.asked.front();
  QCOMPARE(q.text, std::string("Frequency data will be cleared."));
  QCOMPARE(q.title, std::string("Warning"));
  QCOMPARE(q.icon, tr716::PromptIcon::Warning);
  QCOMPARE(q.buttons, tr716::PromptButtons::OkCancel);

  // The position maps to a code: 2 gives 2, 24 gives 48 and 31 gives 55. The identity's band text
  // and transmit limits follow the code.
  QCOMPARE(int(f.ws.Identity.BandCode), code);
  QCOMPARE(QString::fromStdString(f.ws.Identity.BandText), bandText);
  QCOMPARE(f.ws.Identity.TxLow.MHz(), txLow);
  QCOMPARE(f.ws.Identity.TxHigh.MHz(), txHigh);
  // A new, untitled data set of that band.
  QCOMPARE(int(f.ws.Data.BandCode), code);
  // The result is an untitled data set that was never saved. Channel 7 is gone, and Saved matches
  // Data.
  QCOMPARE(f.ws.DataFileName, std::string("new.dat"));
  QVERIFY(f.ws.NeverSaved);
  QVERIFY(!tr716::ChannelExists(f.ws.Data.Channels, 7));
  QVERIFY(!tr716::DataSetModified(f.ws));
}

void FrmModelTest::cancelToTheQuestionKeepsEverything() {
  // The band change is dropped by three routes: Cancel to the clearing question, the Cancel
  // button, and Escape on the band list.
  for (const char* how : {"question", "CommandCancel", "Escape"}) {
    Fixture f;
    f.UseBand(49);
    const auto channels = f.ws.Data.Channels;
    f.prompts.answers = {PromptAnswer::Cancel};
    auto dlg = Open(f);
    Choose(Bands(dlg.get()), 2);
    if (QString(how) == "question") {
      ClickOk(dlg.get());
      QCOMPARE(f.prompts.asked.size(), std::size_t(1));
    } else if (QString(how) == "CommandCancel") {
      Ctl<QPushButton>(dlg.get(), how)->click();
    } else {
      QTest::keyClick(Bands(dlg.get()), Qt::Key_Escape);
    }
    QVERIFY2(!dlg->isVisible(), how);  // the dialog closes whatever the answer
    QVERIFY(!dlg->BandChanged());
    QCOMPARE(int(f.ws.Identity.BandCode), 49);
    // The transmit limit stays at band 49's 489.995 MHz.
    QCOMPARE(f.ws.Identity.TxHigh.MHz(), 489.995);
    QVERIFY2(f.ws.Data.Channels == channels, how);
  }
}

void FrmModelTest::saveQuestionCanStop() {
  Fixture f;
  f.UseBand(49);
  // With the save-first answer false, the dialog closes without the warning, and band 49 and
  // channel 7 remain.
  f.saveAnswer = false;  // Cancel to "save first?", or a save that did not happen
  auto dlg = Open(f);
  Choose(Bands(dlg.get()), 0);
  ClickOk(dlg.get());
  QVERIFY(!dlg->isVisible());
  QCOMPARE(f.saveQuestions, 1);
  QVERIFY(f.prompts.asked.empty());  // no clearing question after a stop
  QCOMPARE(int(f.ws.Identity.BandCode), 49);
  QVERIFY(tr716::ChannelExists(f.ws.Data.Channels, 7));
}

void FrmModelTest::questionInChinese() {
  Fixture f;
  f.ws.Language.SetLanguage(2);
  f.prompts.answers = {PromptAnswer::Cancel};
  auto dlg = Open(f);
  Choose(Bands(dlg.get()), 3);
  ClickOk(dlg.get());
  QCOMPARE(f.prompts.asked.size(), std::size_t(1));
  QCOMPARE(f.prompts.asked[0].text, std::string("频率数据将被清除。"));
  QCOMPARE(f.prompts.asked[0].title, std::string("警告"));
}

void FrmModelTest::captionsFitInBothLanguages() {
  for (int language : {1, 2}) {
    Fixture f;
    f.ws.Language.SetLanguage(language);
    auto dlg = Open(f);
    // No caption may be clipped in either language, and the band list must be at least as wide as
    // its size hint.
    QCOMPARE(ClippedCaptions(dlg.get()), QStringList());
    // The longest band text shows whole.
    QVERIFY(Bands(dlg.get())->width() >= Bands(dlg.get())->sizeHint().width());
    KeepPicture(dlg.get(), QStringLiteral("FrmModel_%1").arg(language));
  }
}

void FrmModelTest::fromTheMainWindow() {
  Fixture f;
  tr716::FrmMain win(f.ws);
  QVERIFY(win.Action("MnuModelInfo")->isEnabled());
  QString saveAsOffered;
  // The file chooser records the proposed name and returns an empty string, which acts as a
  // cancelled Save As.
  win.SetFileChooser([&](tr716::FrmMain::FileDialogMode, const QString& proposed, const QString&) {
    saveAsOffered = proposed;
    return QString();  // the user cancels the file dialog
  });
  // This unsaved change makes the main window ask "save first?" before the dialog's clearing
  // question.
  f.ws.Data.Option.OptionList3 = 9;  // unsaved
  // choose opens the dialog from the menu, picks a position and presses OK; QVERIFY checks the
  // helper's result.
  const auto choose = [&](int position) {
    return WithModalDialog([&] { win.Action("MnuModelInfo")->trigger(); },
                           [&](QDialog* dlg) {
                             QCOMPARE(dlg->objectName(), QStringLiteral("FrmModel"));
                             Pick(Bands(dlg), position);
                             ClickOk(dlg);
                           });
  };

  // "Save first?" comes before the clearing question; Cancel there stops everything.
  f.prompts.answers = {PromptAnswer::Cancel};
  QVERIFY(choose(2));
  QCOMPARE(f.prompts.asked.size(), std::size_t(1));
  QCOMPARE(f.prompts.asked[0].text, f.ws.LangText("MSG", "9001"));
  QCOMPARE(f.prompts.asked[0].buttons, tr716::PromptButtons::YesNoCancel);
  QCOMPARE(int(f.ws.Identity.BandCode), 49);

  // Yes saves; a save the user abandons stops as well.
  f.prompts = ScriptedPrompts{};
  f.prompts.answers = {PromptAnswer::Yes};
  // Yes leads to Save As with new.dat proposed, but the chooser cancels it, so the band stays 49.
  QVERIFY(choose(2));
  QCOMPARE(QFileInfo(saveAsOffered).fileName(),
           QStringLiteral("new.dat"));  // in the last folder used
  QCOMPARE(f.prompts.asked.size(), std::size_t(1));
  QCOMPARE(int(f.ws.Identity.BandCode), 49);

  // No goes on to the clearing question; OK there makes the new data set, and the window
  // shows the new band in its title and the band's step list in the grid.
  f.prompts = ScriptedPrompts{};
  f.prompts.answers = {PromptAnswer::No, PromptAnswer::Ok};
  QVERIFY(choose(2));
  QCOMPARE(f.prompts.asked.size(), std::size_t(2));
  QCOMPARE(f.prompts.asked[1].text, std::string("Frequency data will be cleared."));
  QCOMPARE(int(f.ws.Identity.BandCode), 2);
  // The unsaved option falls back to a default-built data set's value, which shows that a new data
  // set replaced the old one.
  QCOMPARE(f.ws.Data.Option.OptionList3, tr716::RadioDataSet{}.Option.OptionList3);
  QVERIFY(win.windowTitle().contains(
      QStringLiteral("Rx(136 - 173.99750 MHz) Tx(144 - 145.99750 MHz)")));
  // The grid shows the new data set: its VFO lies in the new receive band (136..174 MHz).
  const QString vfo = win.GridModel()->CellText(tr716::kChannelVFO, 1);
  QVERIFY2(vfo.startsWith(QStringLiteral("1")), qPrintable(vfo));

  // Nothing unsaved now: the clearing question alone.
  f.prompts = ScriptedPrompts{};
  f.prompts.answers = {PromptAnswer::Ok};
  // Position 25 is band code 49. Nothing is unsaved, so only the clearing question is asked.
  QVERIFY(choose(25));
  QCOMPARE(f.prompts.asked.size(), std::size_t(1));
  QCOMPARE(int(f.ws.Identity.BandCode), 49);
  QVERIFY(win.windowTitle().contains(QStringLiteral("Rx(400 - 489.9950 MHz)")));
}

// A file saved with a band opens on that band, as the same band does after File > New: the
// dialog's list stands on its text, and the window works within its limits.
void FrmModelTest::showsTheBandOfAnOpenedFile_data() {
  QTest::addColumn<int>("code");
  QTest::newRow("UHF 53") << 53;
  QTest::newRow("UHF 50") << 50;
  QTest::newRow("VHF 3") << 3;
}

void FrmModelTest::showsTheBandOfAnOpenedFile() {
  QFETCH(int, code);
  const auto band = static_cast<std::int16_t>(code);
  QTemporaryDir files;
  const QString file = files.filePath(QStringLiteral("band.dat"));
  {
    // The saver Fixture lives in its own scope, so its workspace is gone before the file is opened
    // in a fresh one.
    Fixture saver;
    saver.ws.Identity.SetBand(band);
    // The file is built with NewDataSet for the band, as File > New does, then saved.
    tr716::NewDataSet(saver.ws);
    saver.ws.DataFileName = file.toStdString();
    QVERIFY(tr716::SaveDataFile(saver.ws).ok());
  }
  Fixture f;
  tr716::FrmMain win(f.ws);
  QVERIFY(win.OpenPath(file));
  QCOMPARE(int(f.ws.Identity.BandCode), code);
  const QString text = QString::fromStdString(tr716::BandTextForCode(band));
  QString shown;
  QVERIFY(WithModalDialog([&] { win.Action("MnuModelInfo")->trigger(); },
                          [&](QDialog* dlg) {
                            shown = Bands(dlg)->currentText();
                            // reject leaves the dialog without a band change.
                            dlg->reject();
                          }));
  QCOMPARE(shown, text);
  QVERIFY(win.windowTitle().contains(text));
}

QTEST_MAIN(FrmModelTest)
#include "test_frm_model.moc"
