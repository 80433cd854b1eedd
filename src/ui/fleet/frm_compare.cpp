/*
 * Shows two data sets side by side in a dialog with two tabs: channels as the channel grid renders
 * them, and radio-wide settings. DiffDataSets lists the field changes once; the channel tab
 * renders each side through its own ChannelGridModel and assigns changes to channels by path
 * prefix, while the settings tab takes its rows from SettingRows. Each row keeps a changed flag on
 * its column 0 item, which ShowChangedOnly reads to hide unchanged rows. ShowCompareWithFile reads
 * a data file, compares the working data set with it and returns the change count, or -1 when the
 * file cannot be read.
 */
#include "ui/fleet/frm_compare.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <filesystem>
#include <memory>

#include "files/compare_rows.h"
#include "files/data_file.h"
#include "files/data_set_diff.h"
#include "i18n/profile.h"
#include "image/workspace.h"
#include "ui/common/apply_language.h"
#include "ui/common/qt_text.h"
#include "ui/main/channel_grid_model.h"

namespace tr716 {

namespace {
const QColor kChangedBack{255, 236, 179};
}  // namespace

RadioDataSet DataSetWithBand(const Workspace& ws) {
  // The working data set carries its band in the model identity until it is saved.
  RadioDataSet current = ws.Data;
  // Works on a copy, so the workspace's data set itself is not changed.
  current.BandCode = ws.Identity.BandCode;
  return current;
}

FrmCompare::FrmCompare(const Workspace& ws, const RadioDataSet& other, const QString& otherName,
                       QWidget* parent)
    : QDialog(parent) {
  // The working data set is the before side and the file the after side; the title is the compare
  // caption, a dash and the other name.
  Build(ws.Language, CaptionAsTitle(LangQ(ws.Language, texts::kCompareTitle)) + " - " + otherName,
        DataSetWithBand(ws), LangQ(ws.Language, texts::kCompareCurrent), other, otherName);
}

FrmCompare::FrmCompare(const LanguageState& lang, const QString& title, const RadioDataSet& before,
                       const QString& beforeName, const RadioDataSet& after,
                       const QString& afterName, QWidget* parent)
    : QDialog(parent) {
  Build(lang, title, before, beforeName, after, afterName);
}

namespace {

// A marked cell: what differs between the two sides, in bold on a light amber ground.
void MarkChanged(QTableWidgetItem* item) {
  QFont font = item->font();
  font.setBold(true);
  item->setFont(font);
  item->setBackground(kChangedBack);
}

QTableWidget* NewTable(QWidget* parent, const char* name, const QStringList& headers) {
  auto* table = new QTableWidget(0, static_cast<int>(headers.size()), parent);
  table->setObjectName(name);
  table->setHorizontalHeaderLabels(headers);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->verticalHeader()->setVisible(false);
  table->horizontalHeader()->setStretchLastSection(true);
  return table;
}

// One side of the comparison as the channel grid shows it.
struct GridSide {
  // Each side gets its own workspace carrying the side's band and language, and the grid model is
  // created only after that workspace is filled.
  GridSide(const LanguageState& lang, const RadioDataSet& data) {
    ws.Language = lang;
    ws.Identity.SetBand(data.BandCode);
    ws.Data = data;
    model = std::make_unique<ChannelGridModel>(ws);
  }
  Workspace ws;
  std::unique_ptr<ChannelGridModel> model;
};

// The grid's columns that show a channel's values (the hidden and the spare one left out).
constexpr int kGridColumns[] = {1, 2, 3, 4, 5, 7, 8, 9, 10};

// The program's language for the core's rows, the language file read once for the hundreds
// of captions and items they take.
struct CompareLanguage {
  explicit CompareLanguage(const LanguageState& lang)
      : file(std::make_shared<ProfileSnapshot>(lang.LanguageFilePath())) {
    // Both lookups hold the shared snapshot, so the language file stays loaded as long as any copy
    // of these lookups exists.
    texts.text = [f = file](int n) { return f->Get("OTHER", std::to_string(n)); };
    texts.option = [f = file](const std::string& key) { return f->Get("OPTION", key); };
    texts.languageIndex = lang.LanguageIndex;
  }
  std::shared_ptr<const ProfileSnapshot> file;
  CompareTexts texts;
};

}  // namespace

void FrmCompare::Build(const LanguageState& lang, const QString& title, const RadioDataSet& before,
                       const QString& beforeName, const RadioDataSet& after,
                       const QString& afterName) {
  setObjectName("FrmCompare");
  setModal(true);
  ApplyLanguage(this, lang);  // the language's font
  setWindowTitle(title);
  const std::vector<FieldChange> changes = DiffDataSets(before, after);
  const CompareLanguage language(lang);

  // Channels: two rows for a channel that differs (each side, the changed cells marked), one
  // for a channel that is the same on both.
  GridSide a(lang, before), b(lang, after);
  QStringList headers{a.model->headerData(0, Qt::Horizontal).toString(),
                      LangQ(lang, texts::kCompareSide)};
  for (int column : kGridColumns)
    headers << a.model->headerData(column, Qt::Horizontal).toString().replace('\n', ' ');
  headers << LangQ(lang, texts::kCompareFields);
  channels_ = NewTable(this, "GridChannels", headers);
  for (int n = 1; n <= ChannelGridModel::kRows; ++n) {
    const QString label = ChannelGridModel::RowLabel(n);
    QStringList fields;
    bool onOneSide = false;  // a channel only one side has: its row says it all
    for (const FieldChange& c : changes)
      if (c.path.rfind("CH " + label.toStdString() + " ", 0) == 0) {
        // By the grid's or the channel dialog's caption, each once.
        const QString field = Q(ChannelFieldCaption(
            c.path.substr(4 + static_cast<std::size_t>(label.size())), language.texts.text));
        if (!fields.contains(field)) fields << field;
        onOneSide = onOneSide || c.before == kAbsentValue || c.after == kAbsentValue;
      }
    const bool changedFields = !fields.isEmpty();
    // changedFields is taken before clearing, so a one-sided channel still counts as changed
    // though its field list is emptied.
    if (onOneSide) fields.clear();
    QStringList textA, textB;
    bool shown = false;
    for (int column : kGridColumns) {
      textA << a.model->CellText(n, column);
      textB << b.model->CellText(n, column);
      shown = shown || !textA.back().isEmpty() || !textB.back().isEmpty();
    }
    // A channel empty on both sides with no reported change gets no row.
    if (!shown && !changedFields) continue;
    // A difference seen only in the rendered cells counts too, besides the reported fields.
    const bool changed = changedFields || textA != textB;
    changedChannels_ += changed;
    // A changed channel gets a before row and then an after row; an unchanged one a single row
    // from the before side.
    for (int side = 0; side < (changed ? 2 : 1); ++side) {
      const int row = channels_->rowCount();
      channels_->insertRow(row);
      channels_->setItem(row, 0, new QTableWidgetItem(label));
      channels_->setItem(row, 1, new QTableWidgetItem(side == 0 ? beforeName : afterName));
      const QStringList& texts = side == 0 ? textA : textB;
      for (int i = 0; i < texts.size(); ++i) {
        auto* item = new QTableWidgetItem(texts[i]);
        // Marks come from comparing the two sides' texts column by column, so a change in a field
        // the grid does not show gives two unmarked rows named in the last column.
        if (textA[i] != textB[i]) MarkChanged(item);
        channels_->setItem(row, 2 + i, item);
      }
      channels_->setItem(row, 2 + static_cast<int>(texts.size()),
                         new QTableWidgetItem(fields.join(", ")));
      // ShowChangedOnly reads this flag to decide which rows to hide.
      channels_->item(row, 0)->setData(Qt::UserRole, changed);
    }
  }
  channels_->resizeColumnsToContents();

  // Radio-wide settings by their dialogs' captions, whatever else differs by its field name.
  grid_ = NewTable(this, "GridChanges", {LangQ(lang, texts::kCompareField), beforeName, afterName});
  for (const SettingRow& r : SettingRows(before, after, changes, language.texts)) {
    const int row = grid_->rowCount();
    grid_->insertRow(row);
    changedSettings_ += r.changed;
    grid_->setItem(row, 0, new QTableWidgetItem(Q(r.caption)));
    for (int side = 0; side < 2; ++side) {
      auto* item = new QTableWidgetItem(Q(side == 0 ? r.before : r.after));
      if (r.changed) MarkChanged(item);
      grid_->setItem(row, 1 + side, item);
    }
    grid_->item(row, 0)->setData(Qt::UserRole, r.changed);
  }
  grid_->resizeColumnsToContents();

  summary_ = new QLabel(this);
  summary_->setObjectName("LabelSummary");
  summary_->setText(ChangeCount() == 0 ? LangQ(lang, texts::kCompareNoChange)
                                       : LangQ(lang, texts::kCompareChanges).arg(ChangeCount()));

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName("TabsCompare");
  tabs_->addTab(channels_, LangQ(lang, texts::kCompareChannels).arg(changedChannels_));
  tabs_->addTab(grid_, LangQ(lang, texts::kCompareSettings).arg(changedSettings_));
  channels_->setAccessibleName(tabs_->tabText(0));
  grid_->setAccessibleName(tabs_->tabText(1));

  changedOnly_ = new QCheckBox(LangQ(lang, texts::kCompareChangedOnly), this);
  changedOnly_->setObjectName("CheckChangedOnly");
  // Checked before the connect, so no toggled signal reaches ShowChangedOnly; the explicit call
  // below applies the filter.
  changedOnly_->setChecked(true);
  connect(changedOnly_, &QCheckBox::toggled, this, &FrmCompare::ShowChangedOnly);

  close_ = new QPushButton(this);
  close_->setObjectName("CommandClose");
  TextId(close_, texts::kClose);
  close_->setText(LangQ(lang, texts::kClose));
  close_->setDefault(true);
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);

  auto* top = new QHBoxLayout;
  top->addWidget(summary_, 1);
  top->addWidget(changedOnly_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(tabs_, 1);
  layout->addLayout(buttons);
  resize(900, 520);
  ShowChangedOnly(true);
  // The part with changes comes up first, its table ready for the arrow keys.
  tabs_->setCurrentIndex(changedChannels_ == 0 && changedSettings_ > 0 ? 1 : 0);
  QTableWidget* first = tabs_->currentIndex() == 0 ? channels_ : grid_;
  first->setFocus();
  // The first row the filter leaves visible becomes current; when every row is hidden no cell is
  // selected.
  for (int row = 0; row < first->rowCount(); ++row)
    if (!first->isRowHidden(row)) {
      first->setCurrentCell(row, 0);
      break;
    }
}

void FrmCompare::ShowChangedOnly(bool only) {
  for (QTableWidget* table : {channels_, grid_})
    for (int row = 0; row < table->rowCount(); ++row)
      table->setRowHidden(row, only && !table->item(row, 0)->data(Qt::UserRole).toBool());
}

int ShowCompareWithFile(Workspace& ws, const QString& path, QWidget* parent) {
  RadioDataSet other;
  if (const Status read = ReadDataFilePair(std::filesystem::path(path.toStdString()), other);
      !read) {
    ws.Prompts->Tell(read.error().TwoLines(), PromptIcon::Warning);
    // -1 tells the caller the file could not be read, after the user has been told why.
    return -1;
  }
  FrmCompare dialog(ws, other, QFileInfo(path).fileName(), parent);
  dialog.exec();
  // The count is read once exec has returned.
  return dialog.ChangeCount();
}

}  // namespace tr716
