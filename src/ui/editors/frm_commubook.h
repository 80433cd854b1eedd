#pragma once
// The communication book editor: 128 contacts in a grid, edited in place, imported from and
// exported to book files. It edits a working copy; OK copies it into the data set. However
// the dialog closes, the data set's book ends sorted by call ID.
#include <QDialog>
#include <QString>
#include <filesystem>
#include <functional>

#include "base/result.h"
#include "signalling/comm_book.h"

class QPushButton;
class QTableWidget;
class QLineEdit;

namespace tr716 {

struct Workspace;
class BookCellDelegate;

class FrmCommuBook : public QDialog {
  Q_OBJECT

 public:
  explicit FrmCommuBook(Workspace& ws, QWidget* parent = nullptr);

  // Asks for a book file: save true for export. Returns "" when the user cancels. Tests
  // replace it; by default it is a file dialog starting in the book's or data file's folder.
  std::function<QString(bool save, const QString& preset)> ChooseBookFile;

  void GetBookData();   // working copy <- data set
  void SetBookData();   // data set <- working copy
  void ShowBookData();  // grid <- working copy
  Status FreLoadBookFile(const std::filesystem::path& file);
  Status FreSaveBookFile(const std::filesystem::path& file);

  const CommBook& WorkingCopy() const { return work_; }
  // Stores what a cell editor holds into the working copy (the grid's delegate calls it).
  void SaveCell(int row, int col, const QString& text);

  void done(int result) override;

 private:
  void CommandInput_Click();
  void CommandOutput_Click();
  void CommandOK_Click();
  void SetCaptions();
  QString DefaultChooser(bool save, const QString& preset);
  // The cell editor that is open, if any; committed or thrown away.
  QLineEdit* OpenEditor() const;
  void CommitOpenEditor();
  void DiscardOpenEditor();
  void ShowFileError(const Error& error);

  Workspace& ws_;
  CommBook work_{};
  BookCellDelegate* delegate_ = nullptr;

  QTableWidget* MSFlexGrid1 = nullptr;
  QPushButton* CommandInput = nullptr;
  QPushButton* CommandOutput = nullptr;
  QPushButton* CommandOK = nullptr;
  QPushButton* CommandCancel = nullptr;
};

}  // namespace tr716
