/*
 * A modal dialog edits a copy of the workspace's two-tone record. The first tab holds five timing
 * lists, a side-tone box and the call grid (number, tone 1, tone 2, name); the second tab holds
 * the tone pair, the decode response and four tone fields. The constructor copies ws.Data.TwoTone
 * into work_, builds, labels and lays out the controls, fills the lists and shows the record.
 * CallCellDelegate sends each cell commit and each Enter back to the dialog, which applies the
 * change to work_ and redraws the row from it. OK writes the controls into work_, asks before
 * channel references change, and only then stores work_ into the workspace; Cancel drops the copy.
 */
#include "ui/signalling/frm_2tone.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>

#include "image/workspace.h"
#include "model/value_encodings.h"
#include "signalling/signalling_view.h"
#include "signalling/two_tone.h"
#include "ui/common/apply_language.h"
#include "ui/common/fit_screen.h"
#include "ui/common/key_filters.h"
#include "ui/common/qt_text.h"

using namespace tr716;

namespace {

// One grid row per call. Column 0 holds the read-only row number, and kTone1 to kName are the
// editable columns.
constexpr int kRows = static_cast<int>(tr716::kTwoToneCalls);
constexpr int kTone1 = 1, kTone2 = 2, kName = 3;

QLabel* FieldLabel(QWidget* parent, const QString& name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

// Looks up `key` in the OPTION section for the current language.
QString Option(const tr716::Workspace& ws, const char* key) {
  return LangQ(ws.Language, "OPTION", key);
}

// The in-place editors: "Text1" for the tones, "Text3" for the name, with the key rules of
// their values. A cell is committed only through the dialog, which compares the text with
// what the cell shows.
class CallCellDelegate : public QStyledItemDelegate {
 public:
  // dialog_ is not owned. The grid, given as parent, owns the delegate.
  CallCellDelegate(Frm2Tone* dialog, QObject* parent)
      : QStyledItemDelegate(parent), dialog_(dialog) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                        const QModelIndex& index) const override {
    auto* box = new QLineEdit(parent);
    const bool name = index.column() == kName;
    box->setObjectName(name ? QStringLiteral("Text3") : QStringLiteral("Text1"));
    // The name editor allows 7 characters from the name set; the tone editors allow 6 from the
    // frequency set.
    box->setMaxLength(name ? 7 : 6);
    box->setAlignment(Qt::AlignCenter);
    box->setFrame(false);
    tr716::InstallTextBoxRules(box, name ? tr716::CharSet::Name : tr716::CharSet::Frequency);
    return box;
  }
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    auto* box = static_cast<QLineEdit*>(editor);
    box->setText(index.data().toString());
    // All text is selected, so typing replaces the cell rather than appending to it.
    box->selectAll();
  }
  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
    // Nothing is written to the model here. CommitCell applies the text to work_ and rewrites the
    // whole row from it, so input the record refuses simply shows the old value again.
    dialog_->CommitCell(index.row(), index.column(), static_cast<QLineEdit*>(editor)->text());
  }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      // Tab goes to the next cell; Ctrl+Tab leaves the call list.
      if (tr716::LeaveGridOnCtrlTab(qobject_cast<QWidget*>(parent()),
                                    static_cast<QKeyEvent*>(event)))
        return true;
      const int key = static_cast<QKeyEvent*>(event)->key();
      // Enter is taken here, so the base delegate never closes the editor on its own. The editor
      // sits in the viewport, whose parent is the table, hence the two parentWidget steps.
      // EditorEnter moves the current cell, and the base currentChanged then commits the editor.
      // If no grid is found, Enter is swallowed without moving.
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        auto* box = qobject_cast<QLineEdit*>(object);
        auto* grid =
            box ? qobject_cast<QTableWidget*>(box->parentWidget()->parentWidget()) : nullptr;
        if (box && grid)
          dialog_->EditorEnter(grid->currentRow(), grid->currentColumn(), box->text());
        return true;
      }
    }
    return QStyledItemDelegate::eventFilter(object, event);
  }

 private:
  Frm2Tone* dialog_;
};

}  // namespace

// ---- grid ----------------------------------------------------------------------------------

QLineEdit* TwoToneGrid::OpenEditor() const {
  // The open editor is a direct child of the viewport. Hidden editors are skipped, and nothing is
  // returned outside the editing state.
  if (state() != QAbstractItemView::EditingState) return nullptr;
  for (QLineEdit* box : viewport()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
    if (!box->isHidden()) return box;
  return nullptr;
}

void TwoToneGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  // The base commits the cell that was being edited and opens the editor on the new one.
  QTableWidget::currentChanged(current, previous);
  if (!current.isValid()) return;
  const QTableWidgetItem* tone1 = item(current.row(), kTone1);
  const bool noTone1 = tone1 == nullptr || tone1->text().isEmpty();
  // Column 0 is redirected to tone 1. Tone 2 or the name is also redirected to tone 1 while tone 1
  // is empty. For example, clicking row 5's name with a blank tone 1 lands on (5,1). The nested
  // call lands on kTone1 and so redirects no further.
  if (current.column() == 0 || (current.column() > kTone1 && noTone1))
    setCurrentCell(current.row(), kTone1);
}

// ---- dialog --------------------------------------------------------------------------------

Frm2Tone::Frm2Tone(tr716::Workspace& ws, QWidget* parent)
    : QDialog(parent), ws_(ws), work_(ws.Data.TwoTone) {
  setObjectName(QStringLiteral("Frm2Tone"));
  setModal(true);
  // SetTexts comes before LayOutControls, so the widths measured with font() use the language's
  // font. FillLists comes before ShowRecord, which selects positions in those lists.
  CreateControls();
  SetTexts();
  LayOutControls();
  FillLists();
  ShowRecord();
  tr716::InstallEnterMovesFocus(this);
  tr716::FitToScreen(this);
  Combo1[0]->setFocus();
}

void Frm2Tone::CreateControls() {
  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  auto* page1 = new QWidget;
  page1->setObjectName(QStringLiteral("SSTab1_0"));
  auto* page2 = new QWidget;
  page2->setObjectName(QStringLiteral("SSTab1_1"));
  SSTab1->addTab(page1, QString());
  SSTab1->addTab(page2, QString());

  const auto combo = [](QWidget* parent, const QString& name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setMaxVisibleItems(16);
    return box;
  };
  for (int i = 0; i < 5; ++i) {
    Combo1[static_cast<std::size_t>(i)] = combo(page1, QStringLiteral("Combo1_%1").arg(i));
    Label1[static_cast<std::size_t>(i)] = FieldLabel(page1, QStringLiteral("Label1_%1").arg(i));
  }
  Check1 = new QCheckBox(page1);
  Check1->setObjectName(QStringLiteral("Check1"));
  MSHFlexGrid1 = new TwoToneGrid(kRows, 4, page1);
  MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
  MSHFlexGrid1->setItemDelegate(new CallCellDelegate(this, MSHFlexGrid1));
  // CurrentChanged opens the editor as soon as a cell becomes current, which together with the
  // redirect in currentChanged gives typing straight into a cell.
  MSHFlexGrid1->setEditTriggers(
      QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked |
      QAbstractItemView::SelectedClicked | QAbstractItemView::AnyKeyPressed);
  MSHFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  MSHFlexGrid1->verticalHeader()->hide();
  // Tab on the grid leaves it like any other field; in a cell it goes to the next cell, and
  // Ctrl+Tab leaves.
  MSHFlexGrid1->setTabKeyNavigation(false);
  tr716::InstallCtrlTabLeavesGrid(MSHFlexGrid1);
  for (int r = 0; r < kRows; ++r) {
    auto* number = new QTableWidgetItem(QString::number(r));
    // The number cells are enabled but cannot be selected or edited.
    number->setFlags(Qt::ItemIsEnabled);
    number->setTextAlignment(Qt::AlignCenter);
    number->setBackground(palette().button());
    MSHFlexGrid1->setItem(r, 0, number);
    for (int c = 1; c <= 3; ++c) {
      auto* cell = new QTableWidgetItem;
      cell->setTextAlignment(Qt::AlignCenter);
      MSHFlexGrid1->setItem(r, c, cell);
    }
  }

  for (int i = 0; i < 2; ++i) {
    Combo2[static_cast<std::size_t>(i)] = combo(page2, QStringLiteral("Combo2_%1").arg(i));
    Label2[static_cast<std::size_t>(i)] = FieldLabel(page2, QStringLiteral("Label2_%1").arg(i));
  }
  for (int i = 0; i < 4; ++i) {
    auto* box = new QLineEdit(page2);
    box->setObjectName(QStringLiteral("Text2_%1").arg(i));
    box->setMaxLength(6);
    tr716::InstallTextBoxRules(box, tr716::CharSet::Frequency);
    connect(box, &QLineEdit::editingFinished, this,
            [box] { box->setText(Q(tr716::LimitToneField(box->text().toStdString()))); });
    Text2[static_cast<std::size_t>(i)] = box;
    Label3[static_cast<std::size_t>(i)] = FieldLabel(page2, QStringLiteral("Label3_%1").arg(i));
  }

  CommandOK = new QPushButton(this);
  CommandOK->setObjectName(QStringLiteral("CommandOK"));
  // With auto-default off, Enter in a field does not click OK.
  CommandOK->setAutoDefault(false);
  CommandCancel = new QPushButton(this);
  CommandCancel->setObjectName(QStringLiteral("CommandCancel"));
  CommandCancel->setAutoDefault(false);
  // Only the pair list is connected: a new pair enables the two tone fields it uses.
  connect(Combo2[0], &QComboBox::currentIndexChanged, this, &Frm2Tone::Combo2_Click);
  connect(CommandOK, &QPushButton::clicked, this, &Frm2Tone::CommandOK_Click);
  connect(CommandCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void Frm2Tone::SetTexts() {
  ApplyLanguage(this, ws_.Language);  // the language's font
  setWindowTitle(Option(ws_, "60051"));
  MSHFlexGrid1->setAccessibleName(Option(ws_, "60043"));  // the call list's tab
  SSTab1->setTabText(0, Option(ws_, "60043"));
  SSTab1->setTabText(1, Option(ws_, "60044"));
  const char* label1[] = {"60045", "60046", "60047", "60048", "60307"};
  for (int i = 0; i < 5; ++i) Label1[static_cast<std::size_t>(i)]->setText(Option(ws_, label1[i]));
  Check1->setText(Option(ws_, "60312"));
  Label2[0]->setText(Option(ws_, "60049"));
  Label2[1]->setText(Option(ws_, "60050"));
  const QString tone = Option(ws_, "60056");
  // The four labels share one text followed by the letters A to D.
  for (int i = 0; i < 4; ++i) Label3[static_cast<std::size_t>(i)]->setText(tone + QChar('A' + i));
  MSHFlexGrid1->setHorizontalHeaderLabels(
      {Option(ws_, "60053"), Option(ws_, "60054"), Option(ws_, "60055"), Option(ws_, "60304")});
  CommandOK->setText(Option(ws_, "60024"));
  CommandCancel->setText(Option(ws_, "60025"));
}

void Frm2Tone::LayOutControls() {
  const auto row = [](QGridLayout* grid, int r, int c, QLabel* label, QWidget* field) {
    grid->addWidget(label, r, c);
    grid->addWidget(field, r, c + 1);
    label->setBuddy(field);
  };
  QWidget* page1 = SSTab1->widget(0);
  auto* settings = new QGridLayout;
  settings->setHorizontalSpacing(7);
  row(settings, 0, 0, Label1[0], Combo1[0]);
  row(settings, 0, 2, Label1[1], Combo1[1]);
  row(settings, 1, 0, Label1[2], Combo1[2]);
  row(settings, 1, 2, Label1[3], Combo1[3]);
  row(settings, 2, 0, Label1[4], Combo1[4]);
  settings->addWidget(Check1, 2, 3);
  settings->setColumnStretch(1, 1);
  settings->setColumnStretch(3, 1);
  auto* p1 = new QVBoxLayout(page1);
  p1->addLayout(settings);
  p1->addWidget(MSHFlexGrid1, 1);

  const QFontMetrics fm(font());
  auto* header = MSHFlexGrid1->horizontalHeader();
  header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  for (int c = 1; c <= 3; ++c) header->setSectionResizeMode(c, QHeaderView::Stretch);
  header->setDefaultAlignment(Qt::AlignCenter);
  // The minimum width is four "00" widths plus three ten-digit widths; the minimum height is ten
  // default rows.
  MSHFlexGrid1->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("00")) * 4 +
                                3 * fm.horizontalAdvance(QStringLiteral("0000000000")));
  MSHFlexGrid1->setMinimumHeight(MSHFlexGrid1->verticalHeader()->defaultSectionSize() * 10);

  QWidget* page2 = SSTab1->widget(1);
  auto* tones = new QGridLayout(page2);
  tones->setHorizontalSpacing(7);
  row(tones, 0, 0, Label2[0], Combo2[0]);
  row(tones, 1, 0, Label2[1], Combo2[1]);
  for (int i = 0; i < 4; ++i) {
    row(tones, 2 + i, 0, Label3[static_cast<std::size_t>(i)], Text2[static_cast<std::size_t>(i)]);
    // The field is sized for seven digits plus 16 px, one digit more than its six-character limit.
    Text2[static_cast<std::size_t>(i)]->setFixedWidth(
        fm.horizontalAdvance(QStringLiteral("0000000")) + 16);
  }
  tones->setColumnStretch(2, 1);
  tones->setRowStretch(6, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(CommandOK);
  buttons->addWidget(CommandCancel);
  auto* top = new QVBoxLayout(this);
  top->addWidget(SSTab1, 1);
  top->addLayout(buttons);

  setTabOrder(Combo1[0], Combo1[1]);
  setTabOrder(Combo1[1], Combo1[2]);
  setTabOrder(Combo1[2], Combo1[3]);
  setTabOrder(Combo1[3], Combo1[4]);
  setTabOrder(Combo1[4], Check1);
  setTabOrder(Check1, MSHFlexGrid1);
  setTabOrder(Combo2[0], Combo2[1]);
  setTabOrder(Combo2[1], Text2[0]);
  for (int i = 1; i < 4; ++i)
    setTabOrder(Text2[static_cast<std::size_t>(i - 1)], Text2[static_cast<std::size_t>(i)]);
}

void Frm2Tone::FillLists() {
  const auto items = [](const std::vector<std::string>& texts) {
    QStringList out;
    for (const std::string& t : texts) out << Q(t);
    return out;
  };
  for (int k = 0; k < 5; ++k)
    Combo1[static_cast<std::size_t>(k)]->addItems(items(tr716::TwoToneTimeItems(k)));
  Combo2[0]->addItems(items(tr716::TwoTonePairItems()));
  Combo2[1]->addItems(items(tr716::ResponseItems(
      [this](const std::string& key) { return ws_.Language.LangText("OPTION", key); })));
}

void Frm2Tone::ShowRecord() {
  const tr716::TwoToneRecord& r = work_;
  const tr716::TwoToneShown shown = tr716::TwoToneShownPositions(r);
  Combo2[0]->setCurrentIndex(shown.pair);
  Combo2[1]->setCurrentIndex(shown.response);
  for (int k = 0; k < 5; ++k)
    Combo1[static_cast<std::size_t>(k)]->setCurrentIndex(shown.times[static_cast<std::size_t>(k)]);
  // Only the value 1 ticks the box; OK writes back 1 or 0.
  Check1->setChecked(r.SideTone == 1);
  const std::uint16_t tones[] = {r.ToneA, r.ToneB, r.ToneC, r.ToneD};
  for (int i = 0; i < 4; ++i)
    Text2[static_cast<std::size_t>(i)]->setText(
        Q(tr716::ToneShown(tr716::ShownSettingsTone(tones[i], i))));
  // addItems on the empty pair list already set index 0 and fired the signal, so
  // setCurrentIndex(0) fires nothing. Calling this directly keeps the enabled fields right for
  // every pair.
  Combo2_Click();
  for (int row = 0; row < kRows; ++row) ShowRow(row);
}

void Frm2Tone::ShowRow(int row) {
  const tr716::CellCommit texts =
      tr716::CallRowTexts(work_.CallList[static_cast<std::size_t>(row)]);
  MSHFlexGrid1->item(row, kTone1)->setText(Q(texts.tone1));
  MSHFlexGrid1->item(row, kTone2)->setText(Q(texts.tone2));
  MSHFlexGrid1->item(row, kName)->setText(tr716::FromRecord(texts.name));
}

void Frm2Tone::Combo2_Click() {
  const tr716::TonePair& pair = tr716::TonePairAt(Combo2[0]->currentIndex());
  for (int i = 0; i < 4; ++i)
    Text2[static_cast<std::size_t>(i)]->setEnabled(i == pair.first || i == pair.second);
}

void Frm2Tone::CommitCell(int row, int column, const QString& text) {
  // Positions outside the editable columns or the rows are ignored.
  if (row < 0 || row >= kRows || column < kTone1 || column > kName) return;
  const QString shown = MSHFlexGrid1->item(row, column)->text();
  // The name goes as Latin-1, the tones as UTF-8. The text the cell shows now is passed as
  // `before`, so CommitCallCell can tell whether it changed.
  const QByteArray typed = column == kName ? text.toLatin1() : text.toUtf8();
  const QByteArray before = column == kName ? shown.toLatin1() : shown.toUtf8();
  tr716::CommitCallCell(work_.CallList[static_cast<std::size_t>(row)], column, typed.toStdString(),
                        before.toStdString());
  // The row is redrawn from work_, so the grid shows what the record actually holds.
  ShowRow(row);
}

void Frm2Tone::EditorEnter(int row, int column, const QString& text) {
  if (row < 0) return;
  if (column == kName) {
    // Enter in the name moves to the next row's tone 1 and wraps from the last row to row 0. An
    // empty tone 1 does the same. Any other column moves one cell right. A negative row means
    // there is no current cell.
    MSHFlexGrid1->setCurrentCell((row + 1) % kRows, kTone1);
  } else if (column == kTone1 && text.isEmpty()) {
    MSHFlexGrid1->setCurrentCell((row + 1) % kRows, kTone1);
  } else {
    MSHFlexGrid1->setCurrentCell(row, column + 1);
  }
}

void Frm2Tone::CommandOK_Click() {
  tr716::TwoToneRecord& r = work_;
  // The response, Setting3 and the reset time store the raw list index. Setting0 to Setting2 store
  // index + 5, so the first item stores 5.
  r.DecodeResponse = static_cast<std::uint8_t>(Combo2[1]->currentIndex());
  r.Setting3 = static_cast<std::uint8_t>(Combo1[3]->currentIndex());
  r.Setting2 = static_cast<std::uint8_t>(Combo1[2]->currentIndex() + 5);
  r.Setting0 = static_cast<std::uint8_t>(Combo1[0]->currentIndex() + 5);
  r.Setting1 = static_cast<std::uint8_t>(Combo1[1]->currentIndex() + 5);
  r.ResetTime = static_cast<std::uint8_t>(Combo1[4]->currentIndex());
  r.SideTone = Check1->isChecked() ? 1 : 0;
  double hz[4];
  for (int i = 0; i < 4; ++i) {
    QLineEdit* box = Text2[static_cast<std::size_t>(i)];
    hz[i] = tr716::ToneFieldOnOk(box->text().toStdString());
    // Each field is converted, shown again as the resulting number, and then the pair chosen in
    // the list decides which of the four values StorePairTones keeps.
    box->setText(Q(tr716::NumberText(hz[i])));
  }
  tr716::StorePairTones(r, Combo2[0]->currentIndex(), hz);
  // An editor still open holds text that has not been committed yet. It is committed here so OK
  // includes it.
  if (QLineEdit* editor = MSHFlexGrid1->OpenEditor())
    CommitCell(MSHFlexGrid1->currentRow(), MSHFlexGrid1->currentColumn(), editor->text());

  const auto changes = tr716::TwoToneRefChanges(ws_.Data.Channels, work_);
  if (!changes.empty()) {
    QString text = Option(ws_, "60330");
    for (const auto& c : changes) {
      const QString channel = Q(tr716::ChannelRowLabel(c.channelNo));
      text += QLatin1Char('\n') + (c.toUnused
                                       ? Option(ws_, "60332").arg(channel).arg(c.to)
                                       : Option(ws_, "60331").arg(channel).arg(c.from).arg(c.to));
    }
    const tr716::PromptAnswer answer = ws_.Prompts->Ask(
        {text.toStdString(), tr716::PromptIcon::Question, tr716::PromptButtons::OkCancel, {}});
    // work_ keeps the values written above, so a later OK starts from them.
    if (answer != tr716::PromptAnswer::Ok) return;  // back to the dialog, nothing stored
  }
  ws_.Data.TwoTone = work_;
  // The channels' two-tone references are then brought in line with the newly stored record.
  tr716::FixTwoToneRefs(ws_.Data.Channels, ws_.Data.TwoTone);
  accept();
}
