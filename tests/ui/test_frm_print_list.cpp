// The print dialog, driven through its buttons; the printer, preview and file dialogs are
// replaced by stand-ins that print into PDF files, so nothing modal ever opens.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QMainWindow>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "editor_test_support.h"
#include "image/workspace.h"
#include "model/channel_list.h"
#include "model/value_encodings.h"
#include "platform/report_painter.h"
#include "signalling/signalling_view.h"
#include "ui/common/apply_language.h"
#include "ui/editors/frm_alert.h"
#include "ui/print/frm_print_list.h"
#include "ui/signalling/frm_5tone.h"
#include "ui/signalling/frm_dtmf.h"

using namespace tr716;

using editor_test::Ctl;
using editor_test::ScriptedPrompts;
using tr716::FrmPrintList;
using tr716::report::Section;

namespace {

// Tests the print dialog, FrmPrintList, by opening it over a QMainWindow with its ChoosePrinter
// and ChoosePdfFile callbacks, and in one test ShowPreview, replaced by lambdas that write PDF
// files into a temporary directory. Fixture's printTo and pdfTo steer those lambdas: an empty path
// acts as the user's cancel, and a path inside a missing folder makes the write fail. Each test
// ticks sections, through Box(Section) or by keyboard, and presses a button. It then checks the
// file with IsPdf, the prompts recorded by ScriptedPrompts, the main window's status bar, and
// whether the dialog closed. The last test compares the texts the alert, DTMF and 5-tone editors
// show with those the report helpers compute.
struct Fixture {
  tr716::Workspace ws;
  ScriptedPrompts prompts;
  QTemporaryDir dir;
  int printerAsked = 0;
  Fixture() {
    ws.Language.LanguageDir = TR716_DATA_DIR "/language";
    ws.Prompts = &prompts;
    ws.Data.Channels = {tr716::DefaultChannel(ws.Identity)};
  }
  // Files made here go into the temporary directory and are removed with the Fixture.
  QString Path(const QString& name) const { return dir.filePath(name); }

  // The lambdas capture this, so the Fixture must outlive the dialog; each test declares the
  // dialog after the Fixture, so it is destroyed first. printerAsked counts every call, so tests
  // can tell whether printing got as far as the printer at all.
  std::unique_ptr<FrmPrintList> Open() {
    auto dlg = std::make_unique<FrmPrintList>(ws, &behind);
    // The printer dialog's stand-in: a PDF printer writing `printTo`, or the user's cancel.
    dlg->ChoosePrinter = [this](QPrinter& printer) {
      ++printerAsked;
      if (printTo.isEmpty()) return false;
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(printTo);
      return true;
    };
    // The suggested name is ignored, and an empty pdfTo means no file was chosen.
    dlg->ChoosePdfFile = [this](const QString&) { return pdfTo; };
    dlg->show();
    if (!QTest::qWaitForWindowActive(dlg.get())) qFatal("dialog not active");
    return dlg;
  }
  // These are read when a callback runs, not when Open installs it, so a test may change them
  // between clicks.
  QString printTo, pdfTo;
  QMainWindow behind;  // the main window whose status bar an export speaks in
};

// Returns false both when the file cannot be opened and when its first five bytes are not the PDF
// header.
bool IsPdf(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-";
}

}  // namespace

class TestFrmPrintList : public QObject {
  Q_OBJECT

 private slots:
  // Language 2 is Chinese and 1 is English. Every box must start unticked, and Check1_1 must not
  // even be created.
  void captionsInBothLanguages() {
    for (int language : {1, 2}) {
      Fixture f;
      f.ws.Language.SetLanguage(language);
      auto dlg = f.Open();
      const bool zh = language == 2;
      QCOMPARE(dlg->windowTitle(), zh ? QStringLiteral("打印") : QStringLiteral("Print"));
      QCOMPARE(Ctl<QCheckBox>(dlg.get(), "Check1_7")->text(),
               zh ? QStringLiteral("通信簿") : QStringLiteral("Communication Book"));
      QCOMPARE(Ctl<QCheckBox>(dlg.get(), "Check1_9")->text(), tr716::LangQ(f.ws.Language, 2600));
      QCOMPARE(Ctl<QPushButton>(dlg.get(), "CommandSelAll")->text(),
               zh ? QStringLiteral("选择所有(&A)") : QStringLiteral("Select &All"));
      QVERIFY(dlg->findChild<QCheckBox*>("Check1_1") == nullptr);  // never shown
      for (QCheckBox* box : dlg->findChildren<QCheckBox*>()) QVERIFY(!box->isChecked());
    }
  }

  // Space on a focused push button clicks it. Sections lists every ticked section in a fixed
  // order, eight when all are ticked.
  void selectAllAndClearAllByKeyboard() {
    Fixture f;
    auto dlg = f.Open();
    auto* all = Ctl<QPushButton>(dlg.get(), "CommandSelAll");
    all->setFocus();
    QTest::keyClick(all, Qt::Key_Space);
    QCOMPARE(dlg->Sections(),
             (std::vector<Section>{Section::Channels, Section::Options, Section::Dtmf,
                                   Section::TwoTone, Section::FiveTone, Section::CommBook,
                                   Section::Embedded, Section::Alert}));
    // Clear All has its own access key: Alt+C belongs to Cancel.
    auto* clear = Ctl<QPushButton>(dlg.get(), "CommandClrAll");
    QCOMPARE(clear->shortcut(), QKeySequence(Qt::ALT | Qt::Key_L));
    clear->setFocus();
    QTest::keyClick(clear, Qt::Key_Space);
    QVERIFY(dlg->Sections().empty());
  }

  // The channel sheet is a layout of its own: chosen by keyboard, it is all that prints and
  // the groups' boxes rest; the full report comes back as it was ticked.
  void theChannelSheetIsChosenAboveTheGroups() {
    Fixture f;
    auto dlg = f.Open();
    auto* sheet = dlg->SheetChoice();
    QCOMPARE(sheet->text(), tr716::LangQ(f.ws.Language, 7206));
    Ctl<QCheckBox>(dlg.get(), "Check1_7")->setChecked(true);
    sheet->setFocus();
    QTest::keyClick(sheet, Qt::Key_Space);
    QCOMPARE(dlg->Sections(), std::vector<Section>{Section::ChannelSheet});
    QVERIFY(!Ctl<QCheckBox>(dlg.get(), "Check1_0")->isEnabled());
    auto* full = Ctl<QRadioButton>(dlg.get(), "OptionFull");
    full->setFocus();
    QTest::keyClick(full, Qt::Key_Space);
    QCOMPARE(dlg->Sections(), std::vector<Section>{Section::CommBook});
    QVERIFY(Ctl<QCheckBox>(dlg.get(), "Check1_0")->isEnabled());
  }

  // printTo is set, so a zero printerAsked shows that the check comes before the printer is asked.
  // Each of the three buttons gives the same warning and leaves the dialog open.
  void nothingTickedWarnsAndPrintsNothing() {
    Fixture f;
    f.printTo = f.Path("x.pdf");
    auto dlg = f.Open();
    for (const char* button : {"Command1", "CommandPreview", "CommandPdf"}) {
      QTest::mouseClick(Ctl<QPushButton>(dlg.get(), button), Qt::LeftButton);
      QCOMPARE(f.prompts.asked.back().text, std::string("Please select printing items."));
      QCOMPARE(f.prompts.asked.back().icon, tr716::PromptIcon::Warning);
    }
    QCOMPARE(f.printerAsked, 0);
    QVERIFY(dlg->isVisible());
  }

  // A PDF file appearing at printTo shows that the pages went through the printer the callback set
  // up, and Accepted with the window hidden shows that the dialog closed.
  void printingGoesToThePrinterAndClosesTheDialog() {
    Fixture f;
    f.printTo = f.Path("printed.pdf");
    auto dlg = f.Open();
    dlg->Box(Section::CommBook)->setChecked(true);
    QTest::mouseClick(Ctl<QPushButton>(dlg.get(), "Command1"), Qt::LeftButton);
    QVERIFY(IsPdf(f.printTo));
    QVERIFY(f.prompts.asked.empty());
    QCOMPARE(dlg->result(), int(QDialog::Accepted));
    QVERIFY(!dlg->isVisible());
  }

  // The user's own cancel is silent; a printer that fails is reported and the dialog stays.
  void cancelIsSilentAndAPrinterErrorIsReported() {
    // printTo is empty, so the callback returns false: the printer was asked once, yet no prompt
    // follows.
    Fixture f;
    auto dlg = f.Open();
    dlg->Box(Section::Alert)->setChecked(true);
    QTest::mouseClick(Ctl<QPushButton>(dlg.get(), "Command1"), Qt::LeftButton);
    QCOMPARE(f.printerAsked, 1);
    QVERIFY(f.prompts.asked.empty());
    QVERIFY(dlg->isVisible());

    f.printTo = f.Path("no-such-folder/printed.pdf");
    QTest::mouseClick(Ctl<QPushButton>(dlg.get(), "Command1"), Qt::LeftButton);
    QCOMPARE(f.prompts.asked.size(), std::size_t{1});
    QCOMPARE(f.prompts.asked[0].icon, tr716::PromptIcon::Critical);
    // rfind with position 0 checks only that the text begins with this sentence, whatever detail
    // follows.
    QVERIFY(f.prompts.asked[0].text.rfind("The report could not be printed.", 0) == 0);
    QVERIFY(dlg->isVisible());
  }

  // A Chinese report dates its pages the Chinese way (year first, 24 hours) on a computer
  // set to English; an English report keeps the computer's own format.
  void chineseReportDatesTheChineseWay() {
    // The default locale is switched to US English only around the two calls and then restored, so
    // the rest of the run keeps its own.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString zh = QString::fromStdString(report::ReportDateTime(true));
    const QString en = QString::fromStdString(report::ReportDateTime(false));
    QLocale::setDefault(before);
    // Four digits, slash, one or two digits, slash, one or two digits, then a space: year first.
    // The English string must not match this.
    const QRegularExpression yearFirst(QStringLiteral("^\\d{4}/\\d{1,2}/\\d{1,2} "));
    QVERIFY2(yearFirst.match(zh).hasMatch(), qPrintable(zh));
    QVERIFY2(!zh.contains("AM") && !zh.contains("PM"), qPrintable(zh));
    QVERIFY2(!yearFirst.match(en).hasMatch(), qPrintable(en));
  }

  // Success shows language text 6623 in the main window's status bar, with the path filled in
  // using native separators.
  void exportPdfWritesTheFileOrNothing() {
    Fixture f;
    auto dlg = f.Open();
    dlg->Box(Section::Channels)->setChecked(true);
    f.pdfTo = f.Path("report.pdf");
    QTest::mouseClick(Ctl<QPushButton>(dlg.get(), "CommandPdf"), Qt::LeftButton);
    QVERIFY(IsPdf(f.pdfTo));
    QVERIFY(f.prompts.asked.empty());
    QCOMPARE(f.behind.statusBar()->currentMessage(),
             LangQ(f.ws.Language, 6623).arg(QDir::toNativeSeparators(f.pdfTo)));

    f.pdfTo = f.Path("missing/report.pdf");
    QTest::mouseClick(Ctl<QPushButton>(dlg.get(), "CommandPdf"), Qt::LeftButton);
    QCOMPARE(f.prompts.asked.size(), std::size_t{1});
    QVERIFY(f.prompts.asked[0].text.rfind("The PDF file could not be written.", 0) == 0);

    // With no file chosen, the prompt count stays at the one left by the failed write, and the
    // dialog stays open.
    f.pdfTo.clear();  // the file dialog cancelled
    QTest::mouseClick(Ctl<QPushButton>(dlg.get(), "CommandPdf"), Qt::LeftButton);
    QCOMPARE(f.prompts.asked.size(), std::size_t{1});
    QVERIFY(dlg->isVisible());
  }

  void previewDrawsTheSamePages() {
    Fixture f;
    auto dlg = f.Open();
    const QString file = f.Path("preview.pdf");
    // The preview hands the pages to paint, which here draws into a PDF printer, so the preview's
    // output can be checked as a file.
    dlg->ShowPreview = [&](QPrinter& printer, const std::function<void(QPrinter*)>& paint) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(file);
      paint(&printer);
    };
    dlg->Box(Section::Embedded)->setChecked(true);
    QTest::mouseClick(Ctl<QPushButton>(dlg.get(), "CommandPreview"), Qt::LeftButton);
    QVERIFY(IsPdf(file));
    QVERIFY(dlg->isVisible());
  }

  // Escape rejects the dialog even with a section ticked: the printer is never asked and no file
  // is written.
  void escapeIsCancel() {
    Fixture f;
    f.printTo = f.Path("x.pdf");
    auto dlg = f.Open();
    dlg->Box(Section::Channels)->setChecked(true);
    QTest::keyClick(dlg.get(), Qt::Key_Escape);
    QCOMPARE(dlg->result(), int(QDialog::Rejected));
    QCOMPARE(f.printerAsked, 0);
    QVERIFY(!QFile::exists(f.printTo));
  }

  // The report prints what the editors show: the same texts for records that hold values
  // the lists have no item for.
  void theReportsTextsAreTheEditorsTexts() {
    // Three channels are added in the order 3, 9, 1 beside the default one. The records below hold
    // values chosen so that some lists have no item for them.
    Fixture f;
    for (int n : {3, 9, 1}) {
      tr716::ChannelRecord c = tr716::BlankChannel(n);
      c.InUse = 1;
      c.RxFreq = tr716::FrequencyField::FromRecord("040012500");
      f.ws.Data.Channels.push_back(c);
    }
    f.ws.Data.Alert = {9, 1, 4, 0, 7, 255, 5, 250, 3, 2, 0, 200};
    f.ws.Data.Dtmf.CodeMemory[4] = {"12", 2};
    f.ws.Data.FiveTone.Standard = 40;
    f.ws.Data.FiveTone.PauseTime = 2;
    f.ws.Data.FiveTone.PauseCode = 12;
    f.ws.Data.FiveTone.ResetTime = 77;
    f.ws.Data.FiveTone.PreSendDelay = 0;
    f.ws.Data.DecodeTime = 240;
    const tr716::TextLookup text = f.ws.Texts();
    // Looks up a key in the language file's "OPTION" section.
    const tr716::KeyLookup key = [&](const std::string& k) { return f.ws.LangText("OPTION", k); };

    // Each editor is opened on the same workspace and its combo boxes' current texts are compared,
    // one by one, with the text the report's helper gives for the same list.
    FrmAlert alert(f.ws);
    const tr716::AlertShown shown = tr716::AlertShownTexts(
        f.ws.Data.Alert, {f.ws.Data.Dtmf, f.ws.Data.FiveTone, f.ws.Data.Channels}, text);
    for (int i : {0, 1, 2, 3, 4, 5, 6, 8, 9})
      QCOMPARE(
          Ctl<QComboBox>(&alert, QStringLiteral("Combo1_%1").arg(i))->currentText().toStdString(),
          shown.lists[static_cast<std::size_t>(i)]);
    for (int k : {0, 1})
      QCOMPARE(
          Ctl<QComboBox>(&alert, QStringLiteral("Combo2_%1").arg(k))->currentText().toStdString(),
          shown.loneWork[static_cast<std::size_t>(k)]);

    tr716::FrmDTMF dtmf(f.ws);
    const auto positions = tr716::DtmfShownPositions(tr716::DtmfViewOfRecord(f.ws.Data.Dtmf));
    for (int i : {1, 2, 5, 6, 7, 8, 9, 10, 11, 12})
      QCOMPARE(
          Ctl<QComboBox>(&dtmf, QStringLiteral("Combo1_%1").arg(i))->currentText().toStdString(),
          tr716::ItemTextAt(tr716::DtmfListItems(i, text), positions[static_cast<std::size_t>(i)]));

    const auto fiveShown =
        tr716::FiveToneShownTexts(f.ws.Data.FiveTone, f.ws.Data.DecodeTime, text, key);
    Frm5Tone five(f.ws);
    for (int i = 1; i < tr716::kFiveToneLists; ++i)
      QCOMPARE(
          Ctl<QComboBox>(&five, QStringLiteral("Combo1_%1").arg(i))->currentText().toStdString(),
          fiveShown[static_cast<std::size_t>(i)]);
  }
};

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this source file.
QTEST_MAIN(TestFrmPrintList)
#include "test_frm_print_list.moc"
