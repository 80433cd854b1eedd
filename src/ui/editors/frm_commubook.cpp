/*
 * Edits the communication book in a grid with one row per entry. The number column is read-only,
 * and the call-ID and name cells are edited in place through BookCellDelegate. Edits go into
 * work_, a copy of the workspace's book taken in the constructor. SaveCell stores each committed
 * cell in the record's stored form and shows that form back. Import replaces work_ from a file,
 * export writes work_ to a file, and OK copies work_ into the workspace. done runs on every close,
 * drops any open editor and sorts the workspace's book.
 */
#include "ui/editors/frm_commubook.h"

#include <QAbstractItemDelegate>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "files/book_file.h"
#include "image/workspace.h"
#include "model/value_encodings.h"
#include "ui/common/apply_language.h"
#include "ui/common/file_dialog.h"
#include "ui/common/key_filters.h"
#include "ui/common/qt_text.h"

namespace tr716 {

namespace {

// The grid's columns: 0 is the entry number, 1 the call ID, 2 the name.
constexpr int kCodeColumn = 1, kNameColumn = 2;

}  // namespace

// In-place editing of the call-ID and name cells: a box named Text1 with the book's key
// rules; Enter stores the cell and moves on, as Tab does.
class BookCellDelegate : public QStyledItemDelegate {
 public:
  BookCellDelegate(FrmCommuBook* dialog) : QStyledItemDelegate(dialog), dialog_(dialog) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                        const QModelIndex& index) const override {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QStringLiteral("Text1"));
    const bool code = index.column() == kCodeColumn;
    // A call ID takes up to 5 digits; a name takes up to 7 characters.
    box->setMaxLength(code ? 5 : 7);
    InstallTextBoxRules(box, code ? CharSet::Digits : CharSet::BookName);
    box->setFrame(false);
    return box;
  }
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    auto* box = static_cast<QLineEdit*>(editor);
    box->setText(index.data(Qt::DisplayRole).toString());
    box->selectAll();
  }
  // The model is not written directly: SaveCell converts the text and writes the stored form back
  // to the cell.
  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
    dialog_->SaveCell(index.row(), index.column(), static_cast<QLineEdit*>(editor)->text());
  }

 protected:
  // Ctrl+Tab is checked first, so the grid can be left even from an open editor. Enter and Return
  // commit the cell and open the next one, and they are consumed. Other keys go to the base
  // filter, which handles Tab and Escape.
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      // Tab goes to the next cell; Ctrl+Tab leaves the book.
      if (LeaveGridOnCtrlTab(dialog_->findChild<QWidget*>(QStringLiteral("MSFlexGrid1")),
                             static_cast<QKeyEvent*>(event)))
        return true;
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        auto* editor = static_cast<QWidget*>(object);
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::EditNextItem);
        return true;
      }
    }
    return QStyledItemDelegate::eventFilter(object, event);
  }

 private:
  FrmCommuBook* dialog_;
};

FrmCommuBook::FrmCommuBook(Workspace& ws, QWidget* parent) : QDialog(parent), ws_(ws) {
  setObjectName(QStringLiteral("FrmCommuBook"));
  TextId(this, 1800);

  // One row per book entry, with three columns.
  MSFlexGrid1 = new QTableWidget(static_cast<int>(kCommBookEntries), 3, this);
  MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
  MSFlexGrid1->verticalHeader()->hide();
  MSFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  // CurrentChanged opens the editor of each cell that becomes current, so Tab moves from one open
  // editor to the next, and AnyKeyPressed starts an edit when the user types. The number cells
  // cannot be edited because of their flags.
  MSFlexGrid1->setEditTriggers(QAbstractItemView::CurrentChanged |
                               QAbstractItemView::SelectedClicked |
                               QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed |
                               QAbstractItemView::EditKeyPressed);
  MSFlexGrid1->setContextMenuPolicy(Qt::NoContextMenu);
  delegate_ = new BookCellDelegate(this);
  MSFlexGrid1->setItemDelegate(delegate_);
  InstallCtrlTabLeavesGrid(MSFlexGrid1);  // Tab stays in the cells
  // Column widths of 500, 1000 and 1500 twips at 96 dpi, never narrower than the header.
  MSFlexGrid1->setColumnWidth(0, 50);
  MSFlexGrid1->setColumnWidth(1, 90);
  MSFlexGrid1->horizontalHeader()->setStretchLastSection(true);
  MSFlexGrid1->setMinimumWidth(320);
  MSFlexGrid1->setMinimumHeight(360);

  CommandInput = new QPushButton(this);
  CommandInput->setObjectName(QStringLiteral("CommandInput"));
  TextId(CommandInput, 1802);
  CommandOutput = new QPushButton(this);
  CommandOutput->setObjectName(QStringLiteral("CommandOutput"));
  TextId(CommandOutput, 1803);
  CommandOK = new QPushButton(this);
  CommandOK->setObjectName(QStringLiteral("CommandOK"));
  // OK is not the default and no button is auto-default, so Enter in the grid presses no button;
  // the delegate handles it.
  CommandOK->setDefault(false);
  CommandOK->setAutoDefault(false);
  CommandCancel = new QPushButton(this);
  CommandCancel->setObjectName(QStringLiteral("CommandCancel"));
  CommandCancel->setAutoDefault(false);
  CommandInput->setAutoDefault(false);
  CommandOutput->setAutoDefault(false);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(CommandInput);
  buttons->addWidget(CommandOutput);
  buttons->addStretch(1);
  buttons->addWidget(CommandOK);
  buttons->addWidget(CommandCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MSFlexGrid1, 1);
  layout->addLayout(buttons);

  // The captions come before the grid is filled, the copy is taken before it is shown, and the
  // buttons are connected last.
  SetCaptions();
  GetBookData();
  ShowBookData();

  connect(CommandInput, &QPushButton::clicked, this, &FrmCommuBook::CommandInput_Click);
  connect(CommandOutput, &QPushButton::clicked, this, &FrmCommuBook::CommandOutput_Click);
  connect(CommandOK, &QPushButton::clicked, this, &FrmCommuBook::CommandOK_Click);
  connect(CommandCancel, &QPushButton::clicked, this, &QDialog::reject);
  // The file chooser is kept in a member, so it can be replaced; by default it runs
  // DefaultChooser.
  ChooseBookFile = [this](bool save, const QString& preset) {
    return DefaultChooser(save, preset);
  };
}

void FrmCommuBook::SetCaptions() {
  ApplyLanguage(this, ws_.Language);
  SetOkCancelCaptions(this, ws_.Language);
  MSFlexGrid1->setAccessibleName(windowTitle());
  // The number and name headers come from language texts; the call-ID header is fixed text.
  MSFlexGrid1->setHorizontalHeaderLabels(
      {LangQ(ws_.Language, 3007), QStringLiteral("Call ID"), LangQ(ws_.Language, 1801)});
  for (int c = 0; c < 3; ++c)
    MSFlexGrid1->horizontalHeaderItem(c)->setForeground(QColor(0, 0, 155));
}

void FrmCommuBook::GetBookData() { work_ = ws_.Data.CommBook; }

void FrmCommuBook::SetBookData() { ws_.Data.CommBook = work_; }

// Rebuilds every row from work_, replacing the items already there. Number items are only enabled,
// so they can be neither selected nor edited.
void FrmCommuBook::ShowBookData() {
  for (int i = 0; i < static_cast<int>(work_.size()); ++i) {
    auto* number = new QTableWidgetItem(QString::number(i));
    number->setFlags(Qt::ItemIsEnabled);
    number->setForeground(QColor(0, 0, 255));
    number->setTextAlignment(Qt::AlignCenter);
    MSFlexGrid1->setItem(i, 0, number);
    for (int col : {kCodeColumn, kNameColumn}) {
      const std::string& field = col == kCodeColumn ? work_[i].code : work_[i].name;
      auto* item = new QTableWidgetItem(ShownFieldText(field));
      item->setTextAlignment(Qt::AlignCenter);
      MSFlexGrid1->setItem(i, col, item);
    }
  }
}

// A row outside the book, or any column but call ID and name, is ignored. The text is turned into
// Latin-1 bytes and then into the stored form, and the cell shows that form trimmed, so it shows
// what the record holds.
void FrmCommuBook::SaveCell(int row, int col, const QString& text) {
  if (row < 0 || row >= static_cast<int>(work_.size())) return;
  const std::string typed = text.toLatin1().toStdString();
  if (col == kCodeColumn)
    work_[row].code = StoredBookCode(typed);
  else if (col == kNameColumn)
    work_[row].name = StoredBookName(typed);
  else
    return;
  const std::string& stored = col == kCodeColumn ? work_[row].code : work_[row].name;
  if (QTableWidgetItem* item = MSFlexGrid1->item(row, col)) item->setText(ShownFieldText(stored));
}

// The editor open on the current cell, or nullptr when there is no current cell or no editor.
QLineEdit* FrmCommuBook::OpenEditor() const {
  const QModelIndex current = MSFlexGrid1->currentIndex();
  if (!current.isValid()) return nullptr;
  return qobject_cast<QLineEdit*>(MSFlexGrid1->indexWidget(current));
}

// Stores the editor's text, then closes the editor through the view's closeEditor slot by its
// meta-object name, without a commit from the delegate.
void FrmCommuBook::CommitOpenEditor() {
  if (QLineEdit* editor = OpenEditor()) {
    const QModelIndex current = MSFlexGrid1->currentIndex();
    SaveCell(current.row(), current.column(), editor->text());
    QMetaObject::invokeMethod(
        MSFlexGrid1, "closeEditor", Q_ARG(QWidget*, editor),
        Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
  }
}

// Closes the open editor without storing its text.
void FrmCommuBook::DiscardOpenEditor() {
  if (QLineEdit* editor = OpenEditor())
    QMetaObject::invokeMethod(
        MSFlexGrid1, "closeEditor", Q_ARG(QWidget*, editor),
        Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
}

// A failed load returns its error and leaves work_ and the grid unchanged.
Status FrmCommuBook::FreLoadBookFile(const std::filesystem::path& file) {
  Result<CommBook> book = LoadBookFile(file);
  if (!book.ok()) return book.error();
  work_ = *book;
  ShowBookData();
  return {};
}

// The open editor is committed first, so the file holds the text being typed.
Status FrmCommuBook::FreSaveBookFile(const std::filesystem::path& file) {
  CommitOpenEditor();
  return SaveBookFile(file, work_);
}

// Shows the built-in file-error text, with the error's detail on the next line, read in the local
// 8-bit encoding.
void FrmCommuBook::ShowFileError(const Error& error) {
  QMessageBox::warning(
      this, windowTitle(),
      Q(ws_.Builtin(BuiltinText::FileError)) + "\n" + QString::fromLocal8Bit(error.detail.c_str()));
}

void FrmCommuBook::CommandInput_Click() {
  // What the editor held is dropped: the imported book replaces the whole working copy.
  DiscardOpenEditor();
  // An empty choice means the user cancelled.
  const QString chosen = ChooseBookFile(false, Q(ws_.BookFileName));
  if (chosen.isEmpty()) return;
  const std::filesystem::path file = chosen.toLocal8Bit().toStdString();
  const Status loaded = FreLoadBookFile(file);
  if (!loaded.ok()) {
    ShowFileError(loaded.error());
    return;
  }
  // The file name is remembered only after a successful load.
  ws_.BookFileName = file.string();
}

void FrmCommuBook::CommandOutput_Click() {
  CommitOpenEditor();
  const QString chosen = ChooseBookFile(true, Q(ws_.BookFileName));
  if (chosen.isEmpty()) return;
  const std::filesystem::path file = chosen.toLocal8Bit().toStdString();
  const Status saved = FreSaveBookFile(file);
  if (!saved.ok()) {
    ShowFileError(saved.error());
    return;
  }
  // The file name is remembered only after a successful save.
  ws_.BookFileName = file.string();
}

// The open editor is committed, work_ is copied into the workspace, and accept then passes through
// done.
void FrmCommuBook::CommandOK_Click() {
  CommitOpenEditor();
  SetBookData();
  accept();
}

void FrmCommuBook::done(int result) {
  // Whatever way the dialog closes (OK, Cancel, Escape, the close button), an editor's text
  // reaches the book only through OK.
  DiscardOpenEditor();
  // The sort runs on every close, so after Cancel it sorts the workspace's unchanged book.
  SortBook(ws_.Data.CommBook);
  QDialog::done(result);
}

// A relative preset is put in the data file's folder, or left relative when the data was never
// saved; an absolute preset is used as it is. The filter offers the book type (*.cb) and all
// files.
QString FrmCommuBook::DefaultChooser(bool save, const QString& preset) {
  QFileInfo presetInfo(preset);
  QString start = preset;
  if (presetInfo.isRelative()) {
    const QFileInfo data(Q(ws_.DataFileName));
    start = (ws_.NeverSaved ? QString() : data.absolutePath() + "/") + preset;
  }
  const QString filter = Q(ws_.Builtin(BuiltinText::BookFileType)) + QStringLiteral(" (*.cb);;") +
                         Q(ws_.Builtin(BuiltinText::AllFileTypes)) + QStringLiteral(" (*)");
  // The book file's extension is the user's to choose: none is added.
  return RunFileDialog(this, {save ? FileDialogMode::Save : FileDialogMode::Open, start, filter,
                              QString(), windowTitle()});
}

}  // namespace tr716
