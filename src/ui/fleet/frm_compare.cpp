#include "ui/fleet/frm_compare.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <filesystem>

#include "files/data_file.h"
#include "files/data_set_diff.h"
#include "model/workspace.h"
#include "ui/common/apply_language.h"
#include "ui/common/qt_text.h"

namespace tr716 {

namespace {
constexpr int kTitleText = 7150;     // "Co&mpare with file..."
constexpr int kFieldText = 7151;     // column: the field
constexpr int kCurrentText = 7152;   // column: the working data set
constexpr int kNoChangeText = 7153;  // "No differences."
constexpr int kChangesText = 7154;   // "%1 difference(s)"
constexpr int kCloseText = 7155;     // "Close"
}  // namespace

RadioDataSet DataSetWithBand(const Workspace& ws) {
  // The working data set carries its band in the model identity until it is saved.
  RadioDataSet current = ws.Data;
  current.BandCode = ws.Identity.BandCode;
  return current;
}

FrmCompare::FrmCompare(const Workspace& ws, const RadioDataSet& other, const QString& otherName,
                       QWidget* parent)
    : QDialog(parent) {
  Build(ws.Language, CaptionAsTitle(LangQ(ws.Language, kTitleText)) + " - " + otherName,
        DataSetWithBand(ws), LangQ(ws.Language, kCurrentText), other, otherName);
}

FrmCompare::FrmCompare(const LanguageState& lang, const QString& title, const RadioDataSet& before,
                       const QString& beforeName, const RadioDataSet& after,
                       const QString& afterName, QWidget* parent)
    : QDialog(parent) {
  Build(lang, title, before, beforeName, after, afterName);
}

void FrmCompare::Build(const LanguageState& lang, const QString& title, const RadioDataSet& before,
                       const QString& beforeName, const RadioDataSet& after,
                       const QString& afterName) {
  setObjectName("FrmCompare");
  setModal(true);
  ApplyLanguage(this, lang);  // the language's font
  setWindowTitle(title);
  const std::vector<FieldChange> changes = DiffDataSets(before, after);

  summary_ = new QLabel(this);
  summary_->setObjectName("LabelSummary");
  summary_->setText(changes.empty()
                        ? LangQ(lang, kNoChangeText)
                        : LangQ(lang, kChangesText).arg(static_cast<qsizetype>(changes.size())));

  grid_ = new QTableWidget(static_cast<int>(changes.size()), 3, this);
  grid_->setObjectName("GridChanges");
  grid_->setHorizontalHeaderLabels({LangQ(lang, kFieldText), beforeName, afterName});
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setAlternatingRowColors(true);
  grid_->verticalHeader()->setVisible(false);
  grid_->horizontalHeader()->setStretchLastSection(true);
  for (int row = 0; row < static_cast<int>(changes.size()); ++row) {
    const FieldChange& c = changes[static_cast<std::size_t>(row)];
    grid_->setItem(row, 0, new QTableWidgetItem(Q(c.path)));
    grid_->setItem(row, 1, new QTableWidgetItem(Q(c.before)));
    grid_->setItem(row, 2, new QTableWidgetItem(Q(c.after)));
  }
  grid_->resizeColumnsToContents();
  if (!changes.empty()) grid_->setCurrentCell(0, 0);

  close_ = new QPushButton(this);
  close_->setObjectName("CommandClose");
  TextId(close_, kCloseText);
  close_->setText(LangQ(lang, kCloseText));
  close_->setDefault(true);
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(summary_);
  layout->addWidget(grid_, 1);
  layout->addLayout(buttons);
  resize(720, 480);
  grid_->setFocus();
}

int FrmCompare::ChangeCount() const { return grid_->rowCount(); }

int ShowCompareWithFile(Workspace& ws, const QString& path, QWidget* parent) {
  RadioDataSet other;
  if (const Status read = ReadDataFilePair(std::filesystem::path(path.toStdString()), other);
      !read) {
    ws.Prompts->Tell(read.error().TwoLines(), PromptIcon::Warning);
    return -1;
  }
  FrmCompare dialog(ws, other, QFileInfo(path).fileName(), parent);
  dialog.exec();
  return dialog.ChangeCount();
}

}  // namespace tr716
