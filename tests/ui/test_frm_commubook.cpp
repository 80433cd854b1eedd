// The communication book editor, driven through its grid and buttons.
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <memory>

#include "files/book_file.h"
#include "files/data_file.h"
#include "image/workspace.h"
#include "model/value_encodings.h"
#include "ui/editors/frm_commubook.h"

namespace fs = std::filesystem;

namespace {

// Each test builds its own Fixture. The book is filled with placeholder entries, and Saved is set
// equal to Data, so any later difference between the two comes from the dialog alone. A temporary
// folder holds the book files that a test writes.
struct Fixture {
  tr716::Workspace ws;
  fs::path dir;
  Fixture() {
    ws.Language.LanguageDir = TR716_DATA_DIR "/language";
    // Every entry gets its own position as index and a single NUL as code and name. The sort test
    // relies on index and position starting out equal.
    for (std::size_t i = 0; i < ws.Data.CommBook.size(); ++i)
      ws.Data.CommBook[i] = {static_cast<std::int16_t>(i), std::string(1, '\0'),
                             std::string(1, '\0')};
    ws.Saved = ws.Data;
    // The process id in the folder name keeps test runs that happen at the same time from sharing
    // or deleting each other's files.
    dir = fs::temp_directory_path() / ("tr716_book_ui_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  // remove_all also deletes any .cb files the test wrote into the folder.
  ~Fixture() { fs::remove_all(dir); }
};

// The dialog must be the active window before keys are sent, because QTest key clicks go to the
// focused widget. A dialog that never activates aborts the whole run through qFatal.
std::unique_ptr<tr716::FrmCommuBook> Open(Fixture& f) {
  auto dlg = std::make_unique<tr716::FrmCommuBook>(f.ws);
  dlg->show();
  if (!QTest::qWaitForWindowActive(dlg.get())) qFatal("dialog not active");
  return dlg;
}

// The grid is found by object name; a missing grid yields null, and the callers would then crash
// rather than fail.
QTableWidget* Grid(QWidget* dlg) { return dlg->findChild<QTableWidget*>("MSFlexGrid1"); }

// Clicks into a cell and types, the way a user edits the grid.
QLineEdit* EditCell(QWidget* dlg, int row, int col, const QString& text) {
  QTableWidget* grid = Grid(dlg);
  // The grid needs focus before the current cell changes; the test expects this change to open an
  // in-place QLineEdit named Text1.
  grid->setFocus();
  grid->setCurrentCell(row, col);
  // The open editor of the cell (earlier editors may still await deletion).
  auto* box = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
  // qFatal stops the whole executable, not just this slot, so a missing editor cannot pass
  // unnoticed.
  if (box == nullptr || box->objectName() != "Text1") qFatal("no cell editor");
  QTest::keyClicks(box, text);
  return box;
}

// Code and Name read the stored fields through TrimFixed. In the click-through test, a name stored
// as BOB followed by a NUL reads back as BOB.
std::string Code(const tr716::Workspace& ws, int i) {
  return tr716::TrimFixed(ws.Data.CommBook[i].code);
}
std::string Name(const tr716::Workspace& ws, int i) {
  return tr716::TrimFixed(ws.Data.CommBook[i].name);
}

}  // namespace

class TestFrmCommuBook : public QObject {
  Q_OBJECT

 private slots:
  // Calls 12, 120 and 12000 go into rows 0 to 2. After OK, the test expects 12000, then 120, then
  // 12, then a blank entry. The name typed on row 2 travels with its call.
  void editsThenOkSortsByCallId() {
    Fixture f;
    auto dlg = Open(f);
    EditCell(dlg.get(), 0, 1, "12");
    // Return on the open editor is expected to store the text and step the current cell to column
    // 2.
    QTest::keyClick(Grid(dlg.get())->indexWidget(Grid(dlg.get())->currentIndex()), Qt::Key_Return);
    QCOMPARE(Grid(dlg.get())->currentColumn(), 2);  // Enter stored the cell and moved on
    // No Return here: opening the next cell's editor must store the previous one, or the codes 120
    // and 12000 would be missing after OK.
    EditCell(dlg.get(), 1, 1, "120");
    EditCell(dlg.get(), 2, 1, "12000");
    EditCell(dlg.get(), 2, 2, "abc d~\\");  // lower case becomes upper, ~ and \ refused
    QTest::mouseClick(dlg->findChild<QPushButton*>("CommandOK"), Qt::LeftButton);
    QCOMPARE(dlg->result(), int(QDialog::Accepted));
    QCOMPARE(Code(f.ws, 0), std::string("12000"));
    QCOMPARE(Name(f.ws, 0), std::string("ABC D"));
    QCOMPARE(Code(f.ws, 1), std::string("120"));
    QCOMPARE(Code(f.ws, 2), std::string("12"));
    QCOMPARE(Code(f.ws, 3), std::string(""));
    // The sort renumbers each index to the entry's new position.
    for (int i = 0; i < 4; ++i) QCOMPARE(f.ws.Data.CommBook[i].index, std::int16_t(i));
  }

  // A new data set's book is blanks. A contact whose call-ID cell was clicked through holds
  // two NULs there and goes after every untouched entry, in the editor and so in the radio.
  void aClickedThroughCallIdSortsAfterTheUntouchedEntries() {
    Fixture f;
    for (std::size_t i = 0; i < f.ws.Data.CommBook.size(); ++i)
      f.ws.Data.CommBook[i] = {static_cast<std::int16_t>(i), {}, {}};
    auto dlg = Open(f);
    EditCell(dlg.get(), 0, 1, "");
    EditCell(dlg.get(), 0, 2, "bob");
    // Row 1 gets a real call, so after the sort the contact with 55 comes first and the
    // clicked-through contact goes to index 127.
    EditCell(dlg.get(), 1, 1, "55");
    QTest::mouseClick(dlg->findChild<QPushButton*>("CommandOK"), Qt::LeftButton);
    QCOMPARE(Code(f.ws, 0), std::string("55"));
    QCOMPARE(Name(f.ws, 127), std::string("BOB"));
    // The code checks compare the raw fields: two NULs for the code, and BOB with one trailing NUL
    // for the name.
    QCOMPARE(f.ws.Data.CommBook[127].code, std::string(2, '\0'));
    QCOMPARE(f.ws.Data.CommBook[127].name, std::string("BOB\0", 4));
  }

  void callIdColumnTakesDigitsOnly() {
    Fixture f;
    auto dlg = Open(f);
    // The letter and the dash are refused, and typing stops after five digits, so "1a2-3456"
    // leaves 12345.
    QLineEdit* box = EditCell(dlg.get(), 5, 1, "1a2-3456");
    QCOMPARE(box->text(), QString("12345"));
  }

  void cancelAndEscapeLeaveTheBookAsItWas() {
    // The same checks run twice: first with the Cancel button, then with Escape.
    for (bool escape : {false, true}) {
      Fixture f;
      f.ws.Data.CommBook[0] = {0, "11111", std::string("ANNA\0", 5)};
      // Saved is updated so that the ANNA entry counts as already saved, and DataSetModified can
      // show any leak from the dialog.
      f.ws.Saved = f.ws.Data;
      auto dlg = Open(f);
      EditCell(dlg.get(), 0, 2, "CHANGED");
      // An edit to an existing name and one to an empty row are both still pending when the dialog
      // is left.
      EditCell(dlg.get(), 3, 1, "777");
      if (escape)
        QTest::keyClick(dlg.get(), Qt::Key_Escape);
      else
        QTest::mouseClick(dlg->findChild<QPushButton*>("CommandCancel"), Qt::LeftButton);
      QCOMPARE(dlg->result(), int(QDialog::Rejected));
      QCOMPARE(Name(f.ws, 0), std::string("ANNA"));
      QCOMPARE(Code(f.ws, 1), std::string(""));
      QVERIFY(!tr716::DataSetModified(f.ws));
    }
  }

  void importWithACellOpenKeepsTheImportedValue() {
    Fixture f;
    tr716::CommBook imported = f.ws.Data.CommBook;
    // The imported entry 2 has a seven-character name with no NUL, so TrimFixed returns it
    // unchanged.
    imported[2] = {2, "33333", std::string("FROMFIL", 7)};
    const fs::path file = f.dir / "in.cb";
    QVERIFY(tr716::SaveBookFile(file, imported).ok());

    auto dlg = Open(f);
    EditCell(dlg.get(), 2, 2, "TYPED");  // editor open on (3,1) in the grid's terms
    // ChooseBookFile replaces the file dialog: a save request gets an empty name, which acts as
    // cancel, and a load request gets the prepared file.
    dlg->ChooseBookFile = [&](bool save, const QString&) {
      return save ? QString() : QString::fromStdString(file.string());
    };
    QTest::mouseClick(dlg->findChild<QPushButton*>("CommandInput"), Qt::LeftButton);
    // The cell shows the imported name, not the text TYPED from the editor that was still open
    // during the import.
    QCOMPARE(Grid(dlg.get())->item(2, 2)->text(), QString("FROMFIL"));
    QTest::mouseClick(dlg->findChild<QPushButton*>("CommandOK"), Qt::LeftButton);
    // After OK, the sort moves the only entry with a call to index 0. The import also records the
    // file's name in the workspace.
    QCOMPARE(Name(f.ws, 0), std::string("FROMFIL"));
    QCOMPARE(f.ws.BookFileName, file.string());
  }

  void aShortImportChangesNothingAndAsksNothingMore() {
    Fixture f;
    f.ws.Data.CommBook[0] = {0, "55555", std::string("KEEP\0", 5)};
    const fs::path file = f.dir / "short.cb";
    // The file holds only 100 bytes, which the load is expected to reject with an error message.
    std::ofstream(file, std::ios::binary) << std::string(100, '1');
    auto dlg = Open(f);
    dlg->ChooseBookFile = [&](bool, const QString&) {
      return QString::fromStdString(file.string());
    };
    // The file error is a message box: close it as a user would.
    QTimer::singleShot(0, [] {
      if (QWidget* box = QApplication::activeModalWidget()) QTest::keyClick(box, Qt::Key_Return);
    });
    QTest::mouseClick(dlg->findChild<QPushButton*>("CommandInput"), Qt::LeftButton);
    // The working copy keeps its old entry, the file name stays at new.cb, and the dialog stays
    // open.
    QCOMPARE(tr716::TrimFixed(dlg->WorkingCopy()[0].name), std::string("KEEP"));
    QCOMPARE(f.ws.BookFileName, std::string("new.cb"));
    QVERIFY(dlg->isVisible());
  }

  void cancelledFileDialogKeepsTheNameAndExportIsByteIdentical() {
    Fixture f;
    f.ws.Data.CommBook[0] = {0, "12345", "ZED"};
    auto dlg = Open(f);
    // An empty path stands for a cancelled file dialog, so the export must leave BookFileName
    // alone.
    dlg->ChooseBookFile = [](bool, const QString&) { return QString(); };
    QTest::mouseClick(dlg->findChild<QPushButton*>("CommandOutput"), Qt::LeftButton);
    QCOMPARE(f.ws.BookFileName, std::string("new.cb"));

    const fs::path out = f.dir / "out.cb";
    dlg->ChooseBookFile = [&](bool, const QString&) {
      return QString::fromStdString(out.string());
    };
    QTest::mouseClick(dlg->findChild<QPushButton*>("CommandOutput"), Qt::LeftButton);
    QCOMPARE(f.ws.BookFileName, out.string());
    const tr716::Result<tr716::CommBook> back = tr716::LoadBookFile(out);
    QVERIFY(back.ok());
    // Loading the written file and packing it again must give the same bytes as packing the
    // dialog's working copy.
    QCOMPARE(tr716::PackBookFile(*back), tr716::PackBookFile(dlg->WorkingCopy()));
  }
};

QTEST_MAIN(TestFrmCommuBook)
#include "test_frm_commubook.moc"
