// The file dialogs of the editors (book import and export, test data load and save, the
// report's PDF): Qt's own dialog in the program's language, a suffix added where the file
// kind has one, and a cancelled dialog changing nothing.
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <functional>

#include "editor_test_support.h"
#include "image/workspace.h"
#include "ui/common/apply_language.h"
#include "ui/editors/frm_commubook.h"
#include "ui/link/frm_testdata.h"
#include "ui/print/frm_print_list.h"

using namespace tr716;

namespace {

using editor_test::HasChinese;

// What the file dialog showed, and then what it did: accepted with `typed` as the file name,
// or cancelled when `typed` is empty.
struct Seen {
  // Set only when the dialog runs with DontUseNativeDialog, meaning Qt's own widget dialog; the
  // other checks depend on it, because they look up its button box and its file name field as
  // child widgets.
  bool qtOwn = false;
  QString title, filters, accept, cancel;
};

// The zero-delay timer is queued before `command` runs, so it fires inside the file dialog's modal
// event loop while the dialog is up. `seen` can be captured by reference because `command()` does
// not return until that dialog closes. If no file dialog is the active modal widget, `seen` keeps
// its defaults and `qtOwn` stays false.
Seen Answer(QObject* context, const QString& typed, const std::function<void()>& command) {
  Seen seen;
  QTimer::singleShot(0, context, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    seen.qtOwn = dialog->testOption(QFileDialog::DontUseNativeDialog);
    seen.title = dialog->windowTitle();
    seen.filters = dialog->nameFilters().join(";;");
    auto* box = dialog->findChild<QDialogButtonBox*>();
    // A save dialog labels its accept button Save and an open dialog labels it Open, so the text
    // read matches the dialog's mode.
    const auto accept = dialog->acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save
                                                                        : QDialogButtonBox::Open;
    if (box && box->button(accept)) seen.accept = box->button(accept)->text();
    if (box && box->button(QDialogButtonBox::Cancel))
      seen.cancel = box->button(QDialogButtonBox::Cancel)->text();
    // An empty `typed` rejects the dialog, so the command sees a cancel, the same as a user
    // pressing Cancel.
    if (typed.isEmpty()) {
      dialog->reject();
      return;
    }
    // "fileNameEdit" is the name field of Qt's own dialog; Return accepts whatever was typed
    // there.
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    name->setText(typed);
    QTest::keyClick(name, Qt::Key_Return);
  });
  command();
  return seen;
}

}  // namespace

class TestFileDialogs : public QObject {
  Q_OBJECT

 private:
  // One folder for the whole test object: files written by one test function are still there for
  // the next.
  QTemporaryDir dir_;
  std::unique_ptr<Workspace> ws_;
  editor_test::ScriptedPrompts prompts_;

  QString Path(const QString& name) const { return dir_.filePath(name); }

  void Expect(const Seen& seen, const QString& filterWord) {
    QVERIFY(seen.qtOwn);
    QVERIFY2(HasChinese(seen.accept), qPrintable(seen.accept));
    QVERIFY2(HasChinese(seen.cancel), qPrintable(seen.cancel));
    QVERIFY2(seen.filters.contains(filterWord), qPrintable(seen.filters));
  }

 private slots:
  // Runs before each test: a fresh workspace in language 2, with Qt's translations applied so the
  // standard buttons and filter texts come out in Chinese. The data file points into the temporary
  // folder, and the scripted prompts are emptied.
  void init() {
    QVERIFY(dir_.isValid());
    ws_ = std::make_unique<Workspace>();
    ws_->Paths.DataDir = TR716_DATA_DIR;
    ws_->Language.LanguageDir = ws_->Paths.LanguageDir();
    ws_->Language.SetLanguage(2);
    QVERIFY(ApplyQtTranslations(ws_->Language));
    ws_->DataFileName = Path("radio.dat").toStdString();
    ws_->NeverSaved = false;
    prompts_ = {};
    ws_->Prompts = &prompts_;
  }
  // Switches the translations back to language 1 so that language 2 does not carry over to later
  // tests in the same program.
  void cleanup() {
    ws_->Language.SetLanguage(1);
    ApplyQtTranslations(ws_->Language);
  }

  void bookFilesInChineseAndNoSuffixAdded() {
    FrmCommuBook book(*ws_);
    const QString preset = Path("contacts");
    QString chosen;
    // Cancelled: no path comes back.
    Seen seen = Answer(this, QString(), [&] { chosen = book.ChooseBookFile(false, preset); });
    Expect(seen, QStringLiteral("通信簿文件 (*.cb)"));
    QVERIFY(seen.filters.contains(QStringLiteral("所有文件 (*)")));
    QCOMPARE(seen.title, book.windowTitle());
    QVERIFY(chosen.isEmpty());

    // The book's extension is the user's: a name without one stays without.
    seen = Answer(this, Path("fleet"), [&] { chosen = book.ChooseBookFile(true, preset); });
    QVERIFY(seen.qtOwn);
    QCOMPARE(chosen, Path("fleet"));
  }

  void testDataFilesInChineseWithTheirSuffix() {
    ws_->FactoryMode = true;
    FrmTestData dialog(*ws_);
    // Saving to a name typed without a suffix must add ".ted" and write the file without asking
    // any question or showing any message.
    const Seen seen = Answer(this, Path("bytes"), [&] { dialog.Command1_Click(1); });
    Expect(seen, QStringLiteral("(*.ted)"));
    QVERIFY2(HasChinese(seen.filters), qPrintable(seen.filters));
    QVERIFY2(prompts_.asked.empty(), qPrintable(editor_test::LastText(prompts_)));
    // The file exists only under the suffixed name, with 16 bytes.
    QCOMPARE(std::filesystem::file_size(Path("bytes.ted").toStdString()), std::uintmax_t(16));

    // Load, cancelled: nothing is read.
    QVERIFY(Answer(this, QString(), [&] { dialog.Command1_Click(0); }).qtOwn);
  }

  void pdfFileInChineseWithItsSuffix() {
    FrmPrintList print(*ws_);
    QString chosen;
    const Seen seen =
        Answer(this, Path("report"), [&] { chosen = print.ChoosePdfFile(Path("radio.pdf")); });
    Expect(seen, QStringLiteral("(*.pdf)"));
    QVERIFY2(HasChinese(seen.title), qPrintable(seen.title));
    // The typed "report" comes back with ".pdf" added.
    QCOMPARE(chosen, Path("report.pdf"));
  }
};

QTEST_MAIN(TestFileDialogs)
#include "test_file_dialogs.moc"
