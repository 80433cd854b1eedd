/*
 * Edits a working copy of the workspace's 5-tone record and decode time: own ID, eleven setting
 * lists, side tone, two PTT ID frames, eight info codes and a 100-row call list. The constructor
 * builds, captions, lays out and fills the controls before copying and showing the record. The
 * grid edits through four hidden editors placed over one cell at a time; CurTone5Row and
 * CurTone5Col (1-based row, 0 when closed) mark the open one, and CurInfoCodeID marks which info
 * code the frame shows, so it can be saved before another is shown. OK validates, stores the
 * controls into the copy, checks the info codes, lists the channel references that will move, then
 * writes back and repairs them; Cancel stores nothing.
 */
#include "ui/signalling/frm_5tone.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "image/five_tone_refs.h"
#include "image/workspace.h"
#include "model/value_encodings.h"
#include "signalling/five_tone_codes.h"
#include "signalling/five_tone_view.h"
#include "signalling/signalling_view.h"
#include "signalling/tone_standards.h"
#include "signalling/two_tone.h"
#include "ui/common/apply_language.h"
#include "ui/common/fit_screen.h"
#include "ui/common/key_filters.h"
#include "ui/common/qt_text.h"
#include "ui/signalling/frm_special_call.h"

using namespace tr716;

using tr716::FiveToneCall;

namespace {

// A fixed 100 by 6 grid; column 0 shows the row index from 0, while CurTone5Row and GridRow count
// rows from 1.
constexpr int kRows = 100, kColumns = 6;
// Column 1 holds the special-call kind, 2 the code, 3 the standard's name, 4 the tone length and 5
// the name; columns 0 and 1 never get an editor.
constexpr int kColKind = 1, kColCode = 2, kColStandard = 3, kColLength = 4, kColName = 5;
// Written into the kind column for PTT ID rows; Grid_CellChanged compares against it so such a row
// opens its standard, length and name cells even without a code.
constexpr const char* kPttIdKind = "PTTID";

// Parses with the C locale so digits read the same under any user locale; " 120 " gives 120, while
// "" or "abc" gives the fallback, which callers set to 70.
int Number(const QString& text, int fallback) {
  bool ok = false;
  const int v = QLocale::c().toInt(text.trimmed(), &ok);
  return ok ? v : fallback;
}

// Selects the first item with exactly that text, else item 0.
void SelectText(QComboBox* box, const QString& text) {
  // findText gives -1 for text not in the list, which max turns into item 0.
  box->setCurrentIndex(std::max(0, box->findText(text)));
}
// An out-of-range stored index, such as 20 in a 16-item list, falls back to item 0.
void SelectIndex(QComboBox* box, int index) {
  box->setCurrentIndex(index >= 0 && index < box->count() ? index : 0);
}

QString StandardName(int index) { return Q(std::string(tr716::ToneStandardName(index))); }
// A name that ToneStandardIndex does not know gets 70; otherwise the standard's own default length
// from the ToneStandards table.
int DefaultLength(const QString& standard) {
  const int i = tr716::ToneStandardIndex(standard.toStdString());
  return i < 0 ? 70 : tr716::ToneStandards()[static_cast<std::size_t>(i)].defaultLengthMs;
}

// Right-aligned so each label sits against the field it names in the grid layouts.
QLabel* FieldLabel(QWidget* parent, const QString& name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

}  // namespace

// The order matters: captions come before layout because column widths are measured from the
// header texts, lists are filled before ShowWorkCopy selects indices in them, and the rules are
// connected after the first show so its index changes run no handlers.
Frm5Tone::Frm5Tone(tr716::Workspace& ws, QWidget* parent) : QDialog(parent), ws_(ws) {
  setObjectName(QStringLiteral("Frm5Tone"));
  setModal(true);
  CreateControls();
  ApplyLanguage(this, ws_.Language);
  SetCaptions();
  LayOutControls();
  FillLists();
  work_ = ws_.Data.FiveTone;
  workDecodeTime_ = ws_.Data.DecodeTime;
  ShowWorkCopy();
  ConnectRules();
  tr716::InstallEnterMovesFocus(this);
  tr716::FitToScreen(this);
  // Enter in a grid editor moves through the grid, so that filter goes before the dialog's.
  for (QWidget* w : std::initializer_list<QWidget*>{cellCodeEditor_, cellStandardEditor_,
                                                    cellLengthEditor_, cellNameEditor_}) {
    // Qt runs the filter installed last first, so reinstalling puts this dialog's Enter handling
    // for the grid editors ahead of the one InstallEnterMovesFocus added.
    w->removeEventFilter(this);
    w->installEventFilter(this);
  }
  // Grid_CellChanged and the own ID focus-out check ignore everything until this is set, so cell
  // selection and focus moves during construction open no editor and show no message.
  loaded_ = true;
  ownIdBox_->setFocus();
}

QString Frm5Tone::Opt(const char* key) const { return LangQ(ws_.Language, "OPTION", key); }

QString Frm5Tone::OwnIdText() const { return ownIdBox_->text(); }

// Converts the grid's 0-based current row to the 1-based numbering CurTone5Row uses; no current
// row gives 0.
int Frm5Tone::GridRow() const { return callGrid_->currentRow() + 1; }

void Frm5Tone::CreateControls() {
  using tr716::CharSet;
  // Each line edit gets its length limit and character set here; the clipboard is refused unless a
  // caller asks otherwise.
  const auto edit = [](QWidget* parent, const QString& name, CharSet set, int maxLength,
                       tr716::Clipboard clipboard = tr716::Clipboard::Refused) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    tr716::InstallTextBoxRules(box, set, clipboard);
    return box;
  };
  const auto combo = [](QWidget* parent, const QString& name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setMaxVisibleItems(16);
    return box;
  };
  // At most five digits; OwnIdAcceptable also needs exactly five or none.
  ownIdBox_ = edit(this, QStringLiteral("Text2"), CharSet::Digits, 5);
  settingLabels_[0] = FieldLabel(this, QStringLiteral("Label1_0"));
  // Lists and labels 1 to 11 are the settings; label 0 names the own ID box and settingLists_[0]
  // stays unused.
  for (int i = 1; i <= 11; ++i) {
    settingLists_[i] = combo(this, QStringLiteral("Combo1_%1").arg(i));
    settingLabels_[i] = FieldLabel(this, QStringLiteral("Label1_%1").arg(i));
  }
  sideToneBox_ = new QCheckBox(this);
  sideToneBox_->setObjectName(QStringLiteral("Check1"));
  standardInfo_ = new QPlainTextEdit(this);
  standardInfo_->setObjectName(QStringLiteral("Text1"));
  standardInfo_->setReadOnly(true);
  // Tab moves focus on instead of being typed, as the box is only a read-out.
  standardInfo_->setTabChangesFocus(true);

  // Frame 0 goes with composeBeginButton_ and composer target 1, frame 1 with composeEndButton_
  // and target 2.
  for (int i = 0; i < 2; ++i) {
    pttIdFrames_[i] = new QGroupBox(this);
    pttIdFrames_[i]->setObjectName(QStringLiteral("FramePTTID_%1").arg(i));
    pttIdCodeBoxes_[i] = edit(pttIdFrames_[i], QStringLiteral("Text4_%1").arg(i),
                              CharSet::HexDigits, static_cast<int>(tr716::kPttIdCodeDigits));
    pttIdStandardLists_[i] = combo(pttIdFrames_[i], QStringLiteral("Combo4_%1").arg(i));
    pttIdLengthLists_[i] = combo(pttIdFrames_[i], QStringLiteral("Combo5_%1").arg(i));
    pttIdCodeLabels_[i] = FieldLabel(pttIdFrames_[i], QStringLiteral("Label2_%1").arg(i));
  }
  composeButton_ = new QPushButton(this);
  composeButton_->setObjectName(QStringLiteral("Command1"));
  composeBeginButton_ = new QPushButton(pttIdFrames_[0]);
  composeBeginButton_->setObjectName(QStringLiteral("Command2"));
  composeEndButton_ = new QPushButton(pttIdFrames_[1]);
  composeEndButton_->setObjectName(QStringLiteral("Command3"));

  infoCodeNumberList_ = combo(this, QStringLiteral("Combo6"));
  infoCodeNumberLabel_ = FieldLabel(this, QStringLiteral("Label3"));
  infoCodeFrame_ = new QGroupBox(this);
  infoCodeFrame_->setObjectName(QStringLiteral("FrameInfo"));
  for (int i = 0; i < 2; ++i)
    infoCodeLists_[i] = combo(infoCodeFrame_, QStringLiteral("Combo7_%1").arg(i));
  for (int i = 0; i < 4; ++i)
    infoCodeLabels_[i] = FieldLabel(infoCodeFrame_, QStringLiteral("Label4_%1").arg(i));
  infoCodeBox_ = edit(infoCodeFrame_, QStringLiteral("Text5"), CharSet::HexDigits,
                      static_cast<int>(tr716::kInfoCodeChars));
  // The info code's name is free text: the clipboard serves it as any name box.
  infoNameBox_ = edit(infoCodeFrame_, QStringLiteral("Text7"), CharSet::Any,
                      static_cast<int>(tr716::kFiveToneNameChars), tr716::Clipboard::Allowed);

  callGrid_ = new QTableWidget(kRows, kColumns, this);
  callGrid_->setObjectName(QStringLiteral("MSHFlexGrid1"));
  // Qt's own cell editing is switched off; all editing goes through the four editors created
  // below.
  callGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  callGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
  callGrid_->verticalHeader()->hide();
  // Tab leaves the grid instead of moving between cells.
  callGrid_->setTabKeyNavigation(false);
  tr716::InstallCtrlTabLeavesGrid(callGrid_);  // as every grid, whether Tab leaves it or not
  // The editors are children of the viewport because visualItemRect returns viewport coordinates,
  // so setGeometry places an editor exactly over its cell.
  QWidget* port = callGrid_->viewport();
  cellCodeEditor_ = edit(port, QStringLiteral("Text3"), CharSet::HexDigits,
                         static_cast<int>(tr716::kCallCodeChars));
  cellStandardEditor_ = combo(port, QStringLiteral("Combo2"));
  cellLengthEditor_ = combo(port, QStringLiteral("Combo3"));
  cellNameEditor_ = edit(port, QStringLiteral("Text6"), CharSet::Name,
                         static_cast<int>(tr716::kFiveToneNameChars));
  // Hidden until OpenCellEditor shows one; the filter gives them their Enter and Escape handling.
  for (QWidget* w : std::initializer_list<QWidget*>{cellCodeEditor_, cellStandardEditor_,
                                                    cellLengthEditor_, cellNameEditor_}) {
    w->hide();
    w->installEventFilter(this);
  }
  // The own ID box is checked and the PTT ID codes are normalised when they lose focus, through
  // eventFilter.
  ownIdBox_->installEventFilter(this);
  for (QLineEdit* box : pttIdCodeBoxes_) box->installEventFilter(this);

  okButton_ = new QPushButton(this);
  okButton_->setObjectName(QStringLiteral("CommandOK"));
  // Default button, so Enter outside the filtered editors presses OK.
  okButton_->setDefault(true);
  cancelButton_ = new QPushButton(this);
  cancelButton_->setObjectName(QStringLiteral("CommandCANCEL"));
}

void Frm5Tone::SetCaptions() {
  setWindowTitle(Opt("60052"));
  const std::pair<QLabel*, const char*> labels[] = {
      {settingLabels_[0], "60072"},   {settingLabels_[2], "60070"},
      {settingLabels_[3], "60071"},   {settingLabels_[4], "60081"},
      {settingLabels_[5], "60307"},   {settingLabels_[6], "60308"},
      {settingLabels_[7], "60309"},   {settingLabels_[8], "60310"},
      {settingLabels_[9], "60311"},   {settingLabels_[10], "60314"},
      {settingLabels_[11], "60315"},  {pttIdCodeLabels_[0], "60079"},
      {pttIdCodeLabels_[1], "60079"}, {infoCodeNumberLabel_, "60095"},
      {infoCodeLabels_[0], "60096"},  {infoCodeLabels_[1], "60070"},
      {infoCodeLabels_[2], "60097"},  {infoCodeLabels_[3], "60306"}};
  // One caption per label from the OPTION texts; settingLabels_[1] takes its caption from a
  // separate text entry below.
  for (const auto& [label, key] : labels) label->setText(Opt(key));
  settingLabels_[1]->setText(LangQ(ws_.Language, tr716::texts::kFiveToneStandard));
  sideToneBox_->setText(Opt("60312"));
  pttIdFrames_[0]->setTitle(Opt("60302"));
  pttIdFrames_[1]->setTitle(Opt("60303"));
  for (QPushButton* b : {composeButton_, composeBeginButton_, composeEndButton_})
    b->setText(Opt("60062"));
  okButton_->setText(Opt("60024"));
  cancelButton_->setText(Opt("60025"));
  QStringList headers;
  // Header keys in column order 0 to 5.
  for (const char* key : {"60053", "60062", "60079", "60061", "60080", "60305"})
    headers << Opt(key);
  callGrid_->setHorizontalHeaderLabels(headers);
  // Fields without a caption of their own, or with one that another field shows too, as a
  // screen reader names them: by their frame and their caption.
  for (int i = 0; i < 2; ++i) {
    // PartName joins a frame's title and a caption, so both PTT ID frames' fields get distinct
    // names.
    const QString frame = pttIdFrames_[i]->title();
    pttIdCodeBoxes_[i]->setAccessibleName(PartName(frame, pttIdCodeLabels_[i]->text()));
    pttIdStandardLists_[i]->setAccessibleName(PartName(frame, settingLabels_[1]->text()));
    pttIdLengthLists_[i]->setAccessibleName(PartName(frame, settingLabels_[3]->text()));
  }
  // The info code's frame is titled with the code's number, which changes; its caption does not.
  const QString info = infoCodeNumberLabel_->text();
  infoCodeLists_[0]->setAccessibleName(PartName(info, infoCodeLabels_[0]->text()));
  infoCodeLists_[1]->setAccessibleName(PartName(info, infoCodeLabels_[1]->text()));
  infoCodeBox_->setAccessibleName(PartName(info, infoCodeLabels_[2]->text()));
  infoNameBox_->setAccessibleName(PartName(info, infoCodeLabels_[3]->text()));
  // What the chosen standard sends: its tone frequencies.
  standardInfo_->setAccessibleName(PartName(settingLabels_[1]->text(), Opt("60085")));
  // The grid carries the dialog's title as its name.
  callGrid_->setAccessibleName(windowTitle());
}

void Frm5Tone::LayOutControls() {
  // Places a label and its field side by side and makes the label the field's buddy, so its
  // mnemonic moves focus to the field.
  const auto row = [](QGridLayout* grid, int r, int c, QLabel* label, QWidget* field) {
    grid->addWidget(label, r, c);
    grid->addWidget(field, r, c + 1);
    label->setBuddy(field);
  };
  auto* settings = new QGridLayout;
  settings->setHorizontalSpacing(7);
  row(settings, 0, 0, settingLabels_[0], ownIdBox_);
  // Lists 1 to 5 fill rows 1 to 5 of columns 0 and 1 under the own ID; lists 6 to 11 fill rows 0
  // to 5 of columns 2 and 3, so list 8 lands in row 2.
  for (int i = 1; i <= 5; ++i) row(settings, i, 0, settingLabels_[i], settingLists_[i]);
  for (int i = 6; i <= 11; ++i) row(settings, i - 6, 2, settingLabels_[i], settingLists_[i]);
  // The side tone box goes in row 6 under list 11, in the field column.
  settings->addWidget(sideToneBox_, 6, 3);
  settings->setColumnStretch(1, 1);
  settings->setColumnStretch(3, 1);

  auto* pttRow = new QHBoxLayout;
  for (int i = 0; i < 2; ++i) {
    auto* g = new QGridLayout(pttIdFrames_[i]);
    g->setHorizontalSpacing(7);
    row(g, 0, 0, pttIdCodeLabels_[i], pttIdCodeBoxes_[i]);
    auto* line = new QHBoxLayout;
    line->addWidget(pttIdStandardLists_[i], 1);
    line->addWidget(pttIdLengthLists_[i]);
    line->addWidget(i == 0 ? composeBeginButton_ : composeEndButton_);
    g->addLayout(line, 1, 0, 1, 2);
    pttRow->addWidget(pttIdFrames_[i]);
  }

  auto* info = new QGridLayout(infoCodeFrame_);
  info->setHorizontalSpacing(7);
  row(info, 0, 0, infoCodeLabels_[0], infoCodeLists_[0]);
  row(info, 0, 2, infoCodeLabels_[1], infoCodeLists_[1]);
  row(info, 1, 0, infoCodeLabels_[2], infoCodeBox_);
  row(info, 1, 2, infoCodeLabels_[3], infoNameBox_);
  auto* infoHead = new QHBoxLayout;
  infoHead->addWidget(infoCodeNumberLabel_);
  infoHead->addWidget(infoCodeNumberList_);
  infoHead->addStretch(1);
  infoCodeNumberLabel_->setBuddy(infoCodeNumberList_);

  auto* left = new QVBoxLayout;
  left->addLayout(settings);
  left->addLayout(pttRow);
  left->addLayout(infoHead);
  left->addWidget(infoCodeFrame_);
  auto* top = new QHBoxLayout;
  top->addLayout(left, 1);
  // Wide enough for sixteen "M" characters of the dialog font.
  standardInfo_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("M")) * 16);
  top->addWidget(standardInfo_);

  // Column widths in twips at 96 dots per inch, never narrower than their header.
  const int twips[] = {400, 1200, 4300, 1600, 1800, 1050};
  for (int c = 0; c < kColumns; ++c) {
    const int header = callGrid_->horizontalHeader()->fontMetrics().horizontalAdvance(
                           callGrid_->horizontalHeaderItem(c)->text()) +
                       16;
    callGrid_->setColumnWidth(c, std::max(twips[c] / 15, header));
  }
  // 500 twips is 33 pixels; the grid shows at least eight rows.
  callGrid_->horizontalHeader()->setMinimumHeight(500 / 15);
  callGrid_->setMinimumHeight(callGrid_->verticalHeader()->defaultSectionSize() * 8);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(composeButton_);
  buttons->addStretch(1);
  buttons->addWidget(okButton_);
  buttons->addWidget(cancelButton_);

  auto* outer = new QVBoxLayout(this);
  outer->addLayout(top);
  outer->addWidget(callGrid_, 1);
  outer->addLayout(buttons);
  // Summed after the widths above are set: all six columns plus the vertical scroll bar and a
  // 4-pixel margin, so no horizontal scrolling is needed at the minimum size.
  int width = 0;
  for (int c = 0; c < kColumns; ++c) width += callGrid_->columnWidth(c);
  callGrid_->setMinimumWidth(width + callGrid_->verticalScrollBar()->sizeHint().width() + 4);

  // The tab chain runs through consecutive pairs of this list; the grid's cell editors are left
  // out and are reached only through the grid.
  std::vector<QWidget*> order = {ownIdBox_};
  for (int i = 1; i <= 11; ++i) order.push_back(settingLists_[i]);
  for (QWidget* w : std::initializer_list<QWidget*>{
           sideToneBox_, pttIdCodeBoxes_[0], pttIdStandardLists_[0], pttIdLengthLists_[0],
           composeBeginButton_, pttIdCodeBoxes_[1], pttIdStandardLists_[1], pttIdLengthLists_[1],
           composeEndButton_, infoCodeNumberList_, infoCodeLists_[0], infoCodeLists_[1],
           infoCodeBox_, infoNameBox_, standardInfo_, callGrid_, composeButton_, okButton_,
           cancelButton_})
    order.push_back(w);
  for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void Frm5Tone::FillLists() {
  // The item texts come from the workspace's texts and the OPTION language section.
  const TextLookup text = ws_.Texts();
  const auto option = [this](const std::string& key) {
    return ws_.Language.LangText("OPTION", key);
  };
  const auto items = [](const std::vector<std::string>& texts) {
    QStringList out;
    for (const std::string& t : texts) out << Q(t);
    return out;
  };
  for (int i = 1; i < tr716::kFiveToneLists; ++i)
    settingLists_[i]->addItems(items(tr716::FiveToneListItems(i, text, option)));
  for (int i = 0; i < 2; ++i) {
    pttIdStandardLists_[i]->addItems(items(tr716::ToneStandardItems()));
    pttIdLengthLists_[i]->addItems(items(tr716::ToneLengthItems()));
  }
  // Entry n of this list stands for InfoCodes[n - 1]; Combo6_Click sets CurInfoCodeID to index
  // plus one.
  for (int n = 1; n <= 8; ++n) infoCodeNumberList_->addItem(QString::number(n));
  infoCodeLists_[0]->addItems(items(tr716::InfoFunctionItems(option)));
  infoCodeLists_[1]->addItems(items(tr716::ResponseItems(option)));
  cellStandardEditor_->addItems(items(tr716::ToneStandardItems()));
  cellLengthEditor_->addItems(items(tr716::ToneLengthItems()));
  // Every one of the 600 cells gets an item now, because the rest of the dialog calls item(r, c)
  // and uses the result directly.
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      auto* item = new QTableWidgetItem;
      item->setTextAlignment(Qt::AlignCenter);
      callGrid_->setItem(r, c, item);
    }
    callGrid_->item(r, 0)->setText(QString::number(r));
  }
}

void Frm5Tone::ConnectRules() {
  // Only a user's choice resets the length list 3 to the standard's default length, shown as text;
  // a default not in the list selects item 0.
  connect(settingLists_[1], &QComboBox::activated, this, [this] {
    ShowStandardInfo(settingLists_[1]->currentText());
    SelectText(settingLists_[3], QString::number(DefaultLength(settingLists_[1]->currentText())));
  });
  for (int i = 0; i < 2; ++i) {
    connect(pttIdStandardLists_[i], &QComboBox::activated, this, [this, i] {
      ShowStandardInfo(pttIdStandardLists_[i]->currentText());
      SelectText(pttIdLengthLists_[i],
                 QString::number(DefaultLength(pttIdStandardLists_[i]->currentText())));
    });
  }
  // Only a standard the user picks brings its tone length; filling the editor does not.
  connect(cellStandardEditor_, &QComboBox::activated, this, [this] {
    // Writes the default length into the grid cell, not an editor, so the commit of the standard
    // cell then reads it from there.
    if (CurTone5Row < 1) return;
    ShowStandardInfo(cellStandardEditor_->currentText());
    callGrid_->item(CurTone5Row - 1, kColLength)
        ->setText(QString::number(DefaultLength(cellStandardEditor_->currentText())));
  });
  // The pause code time list is usable only while the pause code list is past item 0.
  connect(settingLists_[10], &QComboBox::currentIndexChanged, this,
          [this](int index) { settingLists_[9]->setEnabled(index > 0); });
  // Saves the info code being left and shows the newly chosen one.
  connect(infoCodeNumberList_, &QComboBox::currentIndexChanged, this, &Frm5Tone::Combo6_Click);
  connect(infoCodeLists_[0], &QComboBox::activated, this, &Frm5Tone::Combo7_Click);
  // The signal also carries the previous cell; only the new one is passed on.
  connect(callGrid_, &QTableWidget::currentCellChanged, this,
          [this](int row, int col) { Grid_CellChanged(row, col); });
  connect(callGrid_, &QTableWidget::cellDoubleClicked, this, &Frm5Tone::Grid_DoubleClick);
  // A scroll moves the cells under a placed editor, so the open editor is committed and closed
  // instead.
  const auto closeOnScroll = [this] {
    if (CurTone5Row > 0) CloseCellEditor();
  };
  connect(callGrid_->verticalScrollBar(), &QScrollBar::valueChanged, this, closeOnScroll);
  connect(callGrid_->horizontalScrollBar(), &QScrollBar::valueChanged, this, closeOnScroll);
  // Target 0 composes for the call list, 1 and 2 for the two PTT ID frames.
  connect(composeButton_, &QPushButton::clicked, this, [this] { OpenComposer(0); });
  connect(composeBeginButton_, &QPushButton::clicked, this, [this] { OpenComposer(1); });
  connect(composeEndButton_, &QPushButton::clicked, this, [this] { OpenComposer(2); });
  connect(okButton_, &QPushButton::clicked, this, &Frm5Tone::CommandOK_Click);
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

// ---- showing ------------------------------------------------------------------------------

void Frm5Tone::ShowWorkCopy() {
  // The record and decode time are turned into list positions and texts first; everything below
  // shows that view.
  tr716::FiveToneEditorView view = tr716::FiveToneViewOfRecord(work_, workDecodeTime_);
  ownIdBox_->setText(tr716::ShownFieldText(view.ownId));
  // SettingLists pairs each list with its field, so showing and collecting use the same mapping.
  for (const auto& [box, position] : SettingLists(view)) SelectIndex(box, *position);
  // Set here too because the signal that keeps this rule fires only on a change of index.
  settingLists_[9]->setEnabled(settingLists_[10]->currentIndex() > 0);
  sideToneBox_->setChecked(view.sideTone);
  // Either way Combo6_Click runs once: a change of index fires it through the signal, no change
  // needs a direct call; it saves the shown info code and then shows code 1.
  if (infoCodeNumberList_->currentIndex() != 0)
    infoCodeNumberList_->setCurrentIndex(0);
  else
    Combo6_Click();

  // Every row is shown again, which also normalises each entry in work_.
  for (int row = 1; row <= kRows; ++row) ShowCallListRow(row);
  for (std::size_t i = 0; i < 2; ++i) {
    const tr716::FiveTonePttIdView& p = view.pttId[i];
    pttIdCodeBoxes_[i]->setText(Q(p.code));
    SelectIndex(pttIdStandardLists_[i], p.standard);
    SelectIndex(pttIdLengthLists_[i], p.toneLength);
  }
  ShowStandardInfo(settingLists_[1]->currentText());
}

// The entry is replaced by its shown form in work_ itself, so the working copy holds what the grid
// shows.
void Frm5Tone::ShowCallListRow(int row) {
  FiveToneCall& e = work_.CallList[static_cast<std::size_t>(row - 1)];
  e = tr716::ShownCallListEntry(e);
  const int r = row - 1;
  ShowCallListCode(row);
  callGrid_->item(r, kColStandard)->setText(StandardName(e.Standard));
  // The record keeps the length in tens of milliseconds: a Duration of 7 shows "70".
  callGrid_->item(r, kColLength)->setText(QString::number(e.Duration * 10));
  callGrid_->item(r, kColName)->setText(tr716::ShownFieldText(e.Name));
}

void Frm5Tone::ShowCallListCode(int row) {
  const FiveToneCall& e = work_.CallList[static_cast<std::size_t>(row - 1)];
  // The code is rendered against the own ID currently typed, not the stored one.
  const tr716::CallListText t = tr716::RenderCallListCode(e, ownIdBox_->text().toStdString(), {});
  QString kind;
  switch (t.kind) {
    case tr716::SpecialKind::DataMessage: kind = Opt("60073"); break;
    // The same text Grid_CellChanged tests to let PTT ID rows edit their other cells.
    case tr716::SpecialKind::PttId: kind = QLatin1String(kPttIdKind); break;
    case tr716::SpecialKind::Ani: kind = QStringLiteral("ANI"); break;
    case tr716::SpecialKind::None: break;
  }
  // An empty kind marks an ordinary row; any text here locks the code cell against editing and
  // lets a double click reset it.
  callGrid_->item(row - 1, kColKind)->setText(kind);
  // The label is a language text (UTF-8); the digits and the message are record characters.
  callGrid_->item(row - 1, kColCode)
      ->setText(t.kind == tr716::SpecialKind::DataMessage
                    ? tr716::FromRecord(t.called) +
                          QString(static_cast<qsizetype>(tr716::kMessageGap), QLatin1Char(' ')) +
                          Opt("60084") + tr716::FromRecord(t.message)
                    : tr716::FromRecord(t.code));
}

void Frm5Tone::ShowStandardInfo(const QString& name) {
  // The four captions go to StandardInfoText as UTF-8 strings and are placed in its text.
  const tr716::StandardInfoLabels labels{Opt("60085").toStdString(), Opt("60086").toStdString(),
                                         Opt("60087").toStdString(), Opt("60088").toStdString()};
  QString text = Q(tr716::StandardInfoText(name.toStdString(), labels));
  // Carriage-return line ends become plain line feeds before the text is shown.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  standardInfo_->setPlainText(text);
}

// ---- info codes ---------------------------------------------------------------------------

void Frm5Tone::Combo6_Click() {
  // The fields still show the code being left, so they are saved under its ID before they are
  // overwritten; 0 means none is shown yet. Moving from 3 to 5 saves into InfoCodes[2] and titles
  // the frame with 5.
  if (CurInfoCodeID > 0) SaveInfoCode(CurInfoCodeID);
  CurInfoCodeID = infoCodeNumberList_->currentIndex() + 1;
  infoCodeFrame_->setTitle(LangQ(ws_.Language, tr716::texts::kFiveToneInfoCode) +
                           QString::number(CurInfoCodeID));
  ShowInfoCode();
}

void Frm5Tone::ShowInfoCode() {
  // Read through the list's index, which equals CurInfoCodeID minus one once Combo6_Click has run.
  const tr716::InfoCode& c =
      work_.InfoCodes[static_cast<std::size_t>(infoCodeNumberList_->currentIndex())];
  // The function is set first so Combo7_Click builds the response list for it before the stored
  // response is selected.
  SelectIndex(infoCodeLists_[0], c.Function);
  Combo7_Click();
  SelectIndex(infoCodeLists_[1], c.Response);
  Combo7_Click();  // the function's response rule over the stored response
  // Shown trimmed and cut to the stored length: a trimmed code "12A" with Length 2 shows "12".
  infoCodeBox_->setText(Q(tr716::TrimFixed(c.Code).substr(0, c.Length)));
  // Same rule as Combo7_Click: functions 0 and 6 have no name.
  infoNameBox_->setText(c.Function != 0 && c.Function != 6 ? tr716::ShownFieldText(c.Name)
                                                           : QString());
}

void Frm5Tone::SaveInfoCode(int id) {
  tr716::InfoCode& c = work_.InfoCodes[static_cast<std::size_t>(id - 1)];
  // An empty list gives index -1, stored as 0.
  c.Function = static_cast<std::uint8_t>(std::max(0, infoCodeLists_[0]->currentIndex()));
  c.Response = static_cast<std::uint8_t>(std::max(0, infoCodeLists_[1]->currentIndex()));
  c.Code = infoCodeBox_->text().toStdString();
  // The length always follows the code's text, so the box's length limit bounds it.
  c.Length = static_cast<std::uint8_t>(c.Code.size());
  c.Name = tr716::ToRecord(infoNameBox_->text());
}

void Frm5Tone::Combo7_Click() {
  const int function = infoCodeLists_[0]->currentIndex();
  const int kept = infoCodeLists_[1]->currentIndex();
  // The response items depend on the function, so the list is rebuilt and the earlier choice is
  // put back by index, or item 0 if it no longer exists.
  infoCodeLists_[1]->clear();
  for (const std::string& item : tr716::InfoResponseItems(function, [this](const std::string& key) {
         return ws_.Language.LangText("OPTION", key);
       }))
    infoCodeLists_[1]->addItem(Q(item));
  SelectIndex(infoCodeLists_[1], kept);
  bool enabled = true;
  // Functions 2 and 6 fix the response at item 0 and functions 3 to 5 at item 2, with the list
  // locked; for function 4 a kept item 1 becomes 2.
  if (function == 2 || function == 6) {
    infoCodeLists_[1]->setCurrentIndex(0);
    enabled = false;
  } else if (function >= 3 && function <= 5) {
    infoCodeLists_[1]->setCurrentIndex(2);
    enabled = false;
  }
  infoCodeLists_[1]->setEnabled(enabled);
  // A cleared name is what SaveInfoCode then stores for functions 0 and 6.
  const bool named = function != 0 && function != 6;
  if (!named) infoNameBox_->clear();
  infoNameBox_->setEnabled(named);
}

// ---- the call list grid -------------------------------------------------------------------

void Frm5Tone::Grid_CellChanged(int row, int col) {
  // Row and column arrive 0-based; -1 comes when the grid has no current cell.
  if (!loaded_ || row < 0 || col < 0) return;
  const int r = row + 1;
  // Any move commits and hides the open editor before another can open.
  CloseCellEditor();
  // A special call's code is not typed over; a double click resets it instead.
  if (col == kColCode && !callGrid_->item(row, kColKind)->text().isEmpty())
    return;  // special calls
  if (col > kColCode && callGrid_->item(row, kColCode)->text().isEmpty() &&
      callGrid_->item(row, kColKind)->text() != QLatin1String(kPttIdKind))
    return;  // a row without a code has no standard, length or name
  // Columns 0 and 1 only move the cursor.
  if (col >= kColCode) OpenCellEditor(r, col);
}

// Takes a 1-based row; the editor starts from the cell's text, and a combo whose list lacks that
// text starts at item 0.
void Frm5Tone::OpenCellEditor(int r, int c) {
  CurTone5Row = r;
  CurTone5Col = c;
  const QString text = callGrid_->item(r - 1, c)->text();
  QWidget* editor = nullptr;
  switch (c) {
    case kColCode:
      cellCodeEditor_->setText(text);
      editor = cellCodeEditor_;
      break;
    case kColStandard:
      SelectText(cellStandardEditor_, text);
      editor = cellStandardEditor_;
      break;
    case kColLength:
      SelectText(cellLengthEditor_, text);
      editor = cellLengthEditor_;
      break;
    case kColName:
      cellNameEditor_->setText(text);
      editor = cellNameEditor_;
      break;
    default: return;
  }
  editor->setGeometry(callGrid_->visualItemRect(callGrid_->item(r - 1, c)));
  editor->show();
  editor->setFocus(Qt::OtherFocusReason);
  // The whole text is selected so typing replaces it.
  if (auto* box = qobject_cast<QLineEdit*>(editor)) box->selectAll();
}

void Frm5Tone::CommitCell() {
  const int r = CurTone5Row, c = CurTone5Col;
  // Nothing to store when no editor is open or the column has none.
  if (r < 1 || c < kColCode) return;
  FiveToneCall& e = work_.CallList[static_cast<std::size_t>(r - 1)];
  QTableWidgetItem* cell = callGrid_->item(r - 1, c);
  switch (c) {
    case kColCode: {
      // The typed code is normalised against the own ID being typed; Length and Empty are set from
      // the result, so an empty code marks the entry empty.
      const std::string code = tr716::NormalizeCode(cellCodeEditor_->text().toStdString(),
                                                    ownIdBox_->text().toStdString());
      e.Code = code;
      e.Length = static_cast<std::uint8_t>(code.size());
      e.Empty = code.empty() ? 1 : 0;
      // Only this cell: the row's kind follows when the list is shown again, so a code being
      // typed is not turned into a special call that locks its cell.
      cell->setText(tr716::ShownFieldText(code));
      break;
    }
    case kColStandard: {
      e.Standard = static_cast<std::uint8_t>(std::max(0, cellStandardEditor_->currentIndex()));
      QTableWidgetItem* length = callGrid_->item(r - 1, kColLength);
      // A standard picked for a row whose length is still blank gets 70.
      if (length->text().isEmpty()) length->setText(QStringLiteral("70"));
      // Duration is computed from the length cell's milliseconds, with 70 when the text is not a
      // number.
      e.Duration = tr716::CallToneDuration(Number(length->text(), 70));
      cell->setText(cellStandardEditor_->currentText());
      break;
    }
    case kColLength:
      e.Duration = tr716::CallToneDuration(Number(cellLengthEditor_->currentText(), 70));
      cell->setText(cellLengthEditor_->currentText());
      break;
    case kColName:
      e.Name = tr716::ToRecord(cellNameEditor_->text());
      cell->setText(cellNameEditor_->text());
      break;
    default: break;
  }
}

// Commits first, while CurTone5Row and CurTone5Col still name the cell.
void Frm5Tone::CloseCellEditor() {
  CommitCell();
  // Read before hiding, since hiding a focused editor moves the focus elsewhere.
  const bool hadFocus = cellCodeEditor_->hasFocus() || cellStandardEditor_->hasFocus() ||
                        cellLengthEditor_->hasFocus() || cellNameEditor_->hasFocus();
  for (QWidget* w : std::initializer_list<QWidget*>{cellCodeEditor_, cellStandardEditor_,
                                                    cellLengthEditor_, cellNameEditor_})
    w->hide();
  CurTone5Row = 0;
  CurTone5Col = 0;
  // Focus goes back to the grid only if an editor held it, so a click on another control keeps its
  // focus.
  if (hadFocus) callGrid_->setFocus(Qt::OtherFocusReason);
}

bool Frm5Tone::IsCellEditor(const QObject* w) const {
  return w == cellCodeEditor_ || w == cellStandardEditor_ || w == cellLengthEditor_ ||
         w == cellNameEditor_;
}

void Frm5Tone::CancelCellEditor() {
  // Saved before the markers are cleared; clearing them first keeps anything triggered while
  // hiding from committing this edit.
  const int r = CurTone5Row;
  CurTone5Row = 0;
  CurTone5Col = 0;
  for (QWidget* w : std::initializer_list<QWidget*>{cellCodeEditor_, cellStandardEditor_,
                                                    cellLengthEditor_, cellNameEditor_})
    w->hide();
  if (r > 0) ShowCallListRow(r);  // a picked standard may have set the row's length already
  callGrid_->setFocus(Qt::OtherFocusReason);
}

void Frm5Tone::MoveToCell(int r, int c) {
  // Moving past row 100 wraps to row 1.
  if (r > kRows) r = 1;
  // Moving to the current cell fires no currentCellChanged, so the cell's editor is opened
  // directly.
  if (callGrid_->currentRow() == r - 1 && callGrid_->currentColumn() == c) {
    Grid_CellChanged(r - 1, c);
    return;
  }
  callGrid_->setCurrentCell(r - 1, c);
  callGrid_->scrollToItem(callGrid_->item(r - 1, c));
  // When the editor is still open on the target row, it is placed again over the cell, whose
  // position may have moved with the scroll.
  if (CurTone5Row == r) {  // the editor follows a scroll that the move caused
    QWidget* editor = c == kColCode       ? static_cast<QWidget*>(cellCodeEditor_)
                      : c == kColStandard ? static_cast<QWidget*>(cellStandardEditor_)
                      : c == kColLength   ? static_cast<QWidget*>(cellLengthEditor_)
                                          : static_cast<QWidget*>(cellNameEditor_);
    editor->setGeometry(callGrid_->visualItemRect(callGrid_->item(r - 1, c)));
  }
}

void Frm5Tone::Grid_DoubleClick(int row, int col) {
  // Only the code cell of a row whose kind is shown takes a double click.
  if (col != kColCode || callGrid_->item(row, kColKind)->text().isEmpty()) return;
  const tr716::Prompt ask{"Reset Special Call of this channel,OK or Not?",
                          tr716::PromptIcon::Question,
                          tr716::PromptButtons::OkCancel,
                          {}};
  if (ws_.Prompts->Ask(ask) != tr716::PromptAnswer::Ok) return;
  FiveToneCall& e = work_.CallList[static_cast<std::size_t>(row)];
  // Clears the code and its length and blanks the kind and code cells; standard, length and name
  // stay as they are.
  e.Length = 0;
  e.Code.clear();
  callGrid_->item(row, kColKind)->setText(QString());
  callGrid_->item(row, kColCode)->setText(QString());
}

bool Frm5Tone::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    // Escape drops only the open cell's edit and is consumed so the dialog does not close.
    if (k->key() == Qt::Key_Escape && CurTone5Row > 0 && IsCellEditor(watched)) {
      CancelCellEditor();  // the dialog stays; only this cell's edit is dropped
      return true;
    }
    // Enter in a cell editor moves on: an empty code goes to the next row's code, a code to its
    // standard, standard to length, length to the next row's code, and name to the next row's kind
    // column, which opens nothing.
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && CurTone5Row > 0) {
      const int r = CurTone5Row;
      if (watched == cellCodeEditor_)
        MoveToCell(cellCodeEditor_->text().isEmpty() ? r + 1 : r,
                   cellCodeEditor_->text().isEmpty() ? kColCode : kColStandard);
      else if (watched == cellStandardEditor_)
        MoveToCell(r, kColLength);
      else if (watched == cellLengthEditor_)
        MoveToCell(r + 1, kColCode);
      else if (watched == cellNameEditor_)
        MoveToCell(r + 1, kColKind);
      else
        return false;
      return true;
    }
  }
  if (event->type() == QEvent::FocusOut) {
    auto* f = static_cast<QFocusEvent*>(event);
    if (watched == ownIdBox_ && loaded_) {
      // Focus lost to another window or a popup does not trigger the check, so switching away or
      // opening a menu shows no message.
      if (f->reason() == Qt::ActiveWindowFocusReason || f->reason() == Qt::PopupFocusReason)
        return false;
      // The check may show a message, but the focus is not held back here.
      Text2_LostFocus(QApplication::focusWidget());
    }
    for (int i = 0; i < 2; ++i) {
      // Each PTT ID code is normalised against the own ID when its box is left.
      if (watched == pttIdCodeBoxes_[i])
        pttIdCodeBoxes_[i]->setText(Q(tr716::NormalizeCode(pttIdCodeBoxes_[i]->text().toStdString(),
                                                           ownIdBox_->text().toStdString())));
    }
  }
  return QDialog::eventFilter(watched, event);
}

// ---- own ID -------------------------------------------------------------------------------

bool Frm5Tone::OwnIdAcceptable() const {
  // Five digits, or none at all (a radio may hold no own ID).
  return ownIdBox_->text().isEmpty() || ownIdBox_->text().size() == 5;
}

bool Frm5Tone::Text2_LostFocus(QWidget* next) {
  // Showing the message moves focus, which would run this check again while it is still open.
  if (checkingOwnId_) return true;
  // Only a box the user changed is looked at; the focus goes where the user sent it.
  if (!ownIdBox_->isModified()) return true;
  if (OwnIdAcceptable()) {
    // A valid ID only changes the record when it differs from the stored one, trimmed.
    if (ownIdBox_->text().toStdString() != tr716::TrimFixed(work_.OwnID)) ApplyOwnIdChange();
    ownIdBox_->setModified(false);
    return true;
  }
  // Leaving towards Cancel says nothing; OK checks the ID anyway.
  if (next == cancelButton_) return false;
  ownIdBox_->setModified(false);  // said once; said again after the next change
  checkingOwnId_ = true;
  // Blocking prompt; the flag is cleared only after it returns.
  ws_.Prompts->Tell(LangQ(ws_.Language, "MSG", "900C").toStdString());
  checkingOwnId_ = false;
  return false;
}

void Frm5Tone::ApplyOwnIdChange() {
  // Taken before StoreFields, which writes the new ID into work_.
  const std::string previous = tr716::TrimFixed(work_.OwnID);
  // The open cell is committed and all fields stored so the codes are carried from the ID in work_
  // with the latest edits, and the show that follows loses none of them.
  CloseCellEditor();
  StoreFields();
  CarryOwnIdIntoCodes(previous);
  // Redraws every row, so codes and kinds follow the new ID.
  ShowWorkCopy();
}

void Frm5Tone::CarryOwnIdIntoCodes(const std::string& previous) {
  tr716::CarryOwnIdIntoCodes(work_, previous, ownIdBox_->text().toStdString());
}

// ---- storing ------------------------------------------------------------------------------

std::vector<std::pair<QComboBox*, int*>> Frm5Tone::SettingLists(
    tr716::FiveToneEditorView& view) const {
  // Pairs lists 1 to 11 with the view's fields; ShowWorkCopy reads through the pointers and
  // CollectView writes through them.
  return {{settingLists_[1], &view.standard},      {settingLists_[2], &view.decodeResponse},
          {settingLists_[3], &view.toneLength},    {settingLists_[4], &view.preSendDelay},
          {settingLists_[5], &view.resetTime},     {settingLists_[6], &view.postSendDelay},
          {settingLists_[7], &view.pauseTime},     {settingLists_[8], &view.firstDigitDelay},
          {settingLists_[9], &view.pauseCodeTime}, {settingLists_[10], &view.pauseCode},
          {settingLists_[11], &view.decodeTime}};
}

tr716::FiveToneEditorView Frm5Tone::CollectView() const {
  tr716::FiveToneEditorView view;
  view.ownId = ownIdBox_->text().toStdString();
  // An empty list gives -1; decodeTime is clamped to 0 from that when stored.
  for (const auto& [box, position] : SettingLists(view)) *position = box->currentIndex();
  view.sideTone = sideToneBox_->isChecked();
  for (std::size_t i = 0; i < 2; ++i) {
    view.pttId[i].code = pttIdCodeBoxes_[i]->text().toStdString();
    view.pttId[i].standard = pttIdStandardLists_[i]->currentIndex();
    view.pttId[i].toneLength = pttIdLengthLists_[i]->currentIndex();
  }
  return view;
}

void Frm5Tone::StoreFields() {
  const tr716::FiveToneEditorView view = CollectView();
  // Fields the view does not cover are kept from the current working copy.
  work_ = tr716::FiveToneRecordOfView(view, work_);
  workDecodeTime_ = static_cast<std::uint8_t>(std::max(0, view.decodeTime));
  // Standard, length and name come from the grid for every row, an empty one included: what
  // the row shows is what the radio gets, and nothing hidden comes back with a new code.
  for (int row = 0; row < kRows; ++row) {
    FiveToneCall& e = work_.CallList[static_cast<std::size_t>(row)];
    // The row's code is not read back here; CommitCell already put it into work_.
    const tr716::FiveToneCallRowTexts texts{
        callGrid_->item(row, kColStandard)->text().toStdString(),
        Number(callGrid_->item(row, kColLength)->text(), 70),
        tr716::ToRecord(callGrid_->item(row, kColName)->text())};
    e = tr716::StoredCallListEntry(e, texts, view.ownId);
  }
}

void Frm5Tone::CommandOK_Click() {
  // An ID with neither five nor zero digits stops OK with the message and focus on the box.
  if (!OwnIdAcceptable()) {
    ws_.Prompts->Tell(LangQ(ws_.Language, "MSG", "900C").toStdString());
    ownIdBox_->setFocus();
    return;
  }
  // An own ID typed and confirmed by OK alone still reaches the codes.
  if (ownIdBox_->text().toStdString() != tr716::TrimFixed(work_.OwnID)) ApplyOwnIdChange();
  // The open cell's edit is committed before the fields and info code are stored.
  CloseCellEditor();
  StoreFields();
  // The info code on show is saved, as Combo6_Click does only on a switch.
  if (CurInfoCodeID > 0) SaveInfoCode(CurInfoCodeID);
  const tr716::InfoCodeCheck check = tr716::CheckInfoCodes(work_.InfoCodes);
  // Both problems are reported when both are found; the dialog stays open with the stored copy,
  // and ws_.Data is untouched.
  if (check.killWithoutWaken) ws_.Prompts->Tell(Opt("60300").toStdString());
  if (check.sharedDigits) ws_.Prompts->Tell(Opt("60301").toStdString());
  if (!check.ok()) return;

  // Lists each reference that the new record moves; entries with channel number 0 take their own
  // pair of texts.
  const auto changes = tr716::FiveToneRefChanges(ws_.Data, work_);
  if (!changes.empty()) {
    QString text = Opt("60333");
    for (const auto& c : changes) {
      const QString from = QString::number(c.from), to = QString::number(c.to);
      if (c.channelNo == 0)
        text += QLatin1Char('\n') + Opt(c.toUnused ? "60336" : "60335").arg(from, to);
      else
        text += QLatin1Char('\n') + Opt(c.toUnused ? "60334" : "60331")
                                        .arg(Q(tr716::ChannelRowLabel(c.channelNo)), from, to);
    }
    const tr716::Prompt ask{
        text.toStdString(), tr716::PromptIcon::Information, tr716::PromptButtons::OkCancel, {}};
    // Cancel here returns to the dialog with nothing written to ws_.Data.
    if (ws_.Prompts->Ask(ask) != tr716::PromptAnswer::Ok) return;
  }
  // The copy and decode time are written first, because the reference repairs that follow work on
  // ws_.Data.
  ws_.Data.FiveTone = work_;
  ws_.Data.DecodeTime = workDecodeTime_;
  tr716::FixFiveToneRefs(ws_.Data);
  tr716::FixAlarmToneRef(ws_.Data);
  accept();
}

void Frm5Tone::OpenComposer(int target) {
  // The call-list composer opens only after the open cell is committed, so it reads the current
  // entry from work_.
  if (target == 0) CloseCellEditor();
  // Runs modally with this dialog passed in, and returns only when the composer closes.
  FrmSpecial composer(*this, ws_, target, this);
  composer.exec();
}
