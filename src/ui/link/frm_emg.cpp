/*
 * Builds a modal dialog that shows the workspace's embedded identity record (brand, band, serial
 * number, dates, codes, version, dealer data and maintenance note) in read-only boxes. The
 * constructor creates every widget (CreateFields), fills them (ShowEmbeddedInfo), then hands them
 * to RadioColumn and DealerAndServiceColumn, which only place widgets that already exist, so this
 * order must hold. When the record did not come from a radio, ShowEmbeddedInfo also creates a
 * notice label that the constructor puts above both columns. The workspace is taken by const
 * reference and nothing is written back to it.
 */
#include "ui/link/frm_emg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "image/workspace.h"
#include "model/embedded_info.h"
#include "model/option_rules.h"
#include "model/value_encodings.h"
#include "ui/common/apply_language.h"
#include "ui/common/fit_screen.h"
#include "ui/common/key_filters.h"
#include "ui/common/qt_text.h"
#include "ui/common/twips.h"

namespace tr716 {

namespace {

// Each label's right edge lies 50 twips left of its value column.
int LabelGap() { return tr716::TwipsToPixels(50); }

// A grid of caption and value rows; the number of rows.
int AddRows(QGridLayout* grid, std::initializer_list<std::pair<QWidget*, QWidget*>> rows) {
  // The spacing is set on the grid passed in, so every grid filled here gets the same label gap
  // and row spacing.
  grid->setHorizontalSpacing(LabelGap());
  grid->setVerticalSpacing(7);
  int row = 0;
  // Each pair becomes one row, caption in column 0 and value in column 1; three pairs fill rows 0
  // to 2 and the function returns 3.
  for (const auto& [label, value] : rows) {
    grid->addWidget(label, row, 0);
    grid->addWidget(value, row, 1);
    ++row;
  }
  // Only the value column takes extra width, so widening the dialog widens the boxes, not the
  // captions.
  grid->setColumnStretch(1, 1);
  return row;
}

}  // namespace

FrmEMG::FrmEMG(const tr716::Workspace& ws, QWidget* parent) : QDialog(parent) {
  setObjectName("FrmEMG");
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  ApplyLanguage(this, ws.Language);  // the language's font; the captions are built in
  setWindowTitle(Q(ws.Builtin(tr716::BuiltinText::EmgTitle)));

  // CreateFields must run first: ShowEmbeddedInfo and the column builders dereference label1_,
  // text1_, note_ and the combo boxes without checking for null.
  CreateFields(ws);
  ShowEmbeddedInfo(ws);

  auto* columns = new QHBoxLayout;
  columns->setSpacing(18);
  columns->addLayout(RadioColumn(), 1);
  columns->addLayout(DealerAndServiceColumn(ws), 1);
  QLayout* buttons = CloseAndHelp();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 14, 16, 12);
  layout->setSpacing(14);
  // notRead_ stays null unless ShowEmbeddedInfo found that the record was not read from a radio.
  if (notRead_) layout->addWidget(notRead_);
  layout->addLayout(columns);
  layout->addLayout(buttons);

  tr716::SetCloseHelpCaptions(this, ws.Language.LanguageIndex);
  tr716::InstallEnterMovesFocus(this);
  close_->setFocus();
  // Fixed to the size hint after captions and contents are set, so the size fits the final texts.
  setFixedSize(sizeHint());
  tr716::FitToScreen(this);
}

void FrmEMG::CreateFields(const tr716::Workspace& ws) {
  const auto text = [&ws](tr716::BuiltinText t) { return Q(ws.Builtin(t)); };
  // A label's index in label1_ is not its place on screen; the column builders choose the visual
  // order.
  for (int i = 0; i < 14; ++i) {
    label1_[i] = new QLabel(text(tr716::EmgLabel1(i)), this);
    label1_[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
    label1_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  label2_ = new QLabel(text(tr716::BuiltinText::EmgAreaCode), this);
  label2_->setObjectName("Label2");
  label2_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  // Text1(4), the maintenance note, is the one tall box; the others are single lines.
  for (int i = 0; i < 12; ++i) {
    // text1_[4] stays null, so every later loop over text1_ must skip null entries.
    if (i == 4) continue;
    text1_[i] = new QLineEdit(this);
    text1_[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
    text1_[i]->setReadOnly(true);
    tr716::InstallTextBoxRules(text1_[i], tr716::CharSet::Any);
  }
  note_ = new QPlainTextEdit(this);
  note_->setObjectName("Text1_4");
  note_->setReadOnly(true);
  note_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  note_->setTabChangesFocus(true);
  // Four text lines plus 12 pixels for the frame; with a line spacing of 16 pixels the box is 76
  // pixels tall.
  note_->setFixedHeight(note_->fontMetrics().lineSpacing() * 4 + 12);

  combo0_ = new QComboBox(this);
  combo0_->setObjectName("Combo1_0");
  combo1_ = new QComboBox(this);
  combo1_->setObjectName("Combo1_1");
  // The band list is filled here so that ShowEmbeddedInfo can select an entry by index.
  for (const std::string& band : tr716::BandListItems()) combo1_->addItem(tr716::FromRecord(band));
  combo1_->setSizeAdjustPolicy(QComboBox::AdjustToContents);

  // The version box is not a field of the radio's memory: it wears the dialog's colour.
  QPalette versionPalette = text1_[5]->palette();
  // QPalette::Base is the text area's background; giving it the window colour sets the version box
  // apart from the record's fields.
  versionPalette.setColor(QPalette::Base, palette().color(QPalette::Window));
  text1_[5]->setPalette(versionPalette);

  const int fieldWidth = tr716::TwipsToPixels(2600);
  // One minimum width for every single-line box, so both columns line up; the null slot is
  // skipped.
  for (QLineEdit* box : text1_)
    if (box) box->setMinimumWidth(fieldWidth);
}

void FrmEMG::ShowEmbeddedInfo(const tr716::Workspace& ws) {
  const tr716::EmbeddedInfo& info = ws.Embedded;
  // The brand list holds a single entry, the workspace's brand name, selected at once.
  combo0_->addItem(QString::fromStdString(ws.Identity.BrandName));
  combo0_->setCurrentIndex(0);
  if (ws.EmbeddedFromRadio) {
    // With a radio's record, the band comes from the record's band byte rather than from the data
    // set.
    combo1_->setCurrentIndex(tr716::EmbeddedBandIndex(info.BandByte));
  } else {
    // The start values' band byte 0 would name a 26 MHz band no such radio has: until a radio
    // is read, the band is the data set's, and the note says that nothing here is a radio's.
    combo1_->setCurrentIndex(tr716::BandPositionOfCode(ws.Identity.BandCode));
    notRead_ = new QLabel(Q(ws.LangText(tr716::texts::kEmbeddedNotRead)), this);
    notRead_->setObjectName("NotRead");
    notRead_->setWordWrap(true);
  }

  // The area code goes through FromRecord, the other record fields through ShownFieldText, and the
  // version text is shown as it is.
  text1_[0]->setText(tr716::FromRecord(info.AreaCode));
  text1_[6]->setText(tr716::ShownFieldText(info.ManufactureCode));
  text1_[7]->setText(tr716::ShownFieldText(info.UserCode));
  text1_[1]->setText(tr716::ShownFieldText(info.SerialNumber));
  text1_[2]->setText(tr716::ShownFieldText(info.ProductionDate));
  text1_[3]->setText(tr716::ShownFieldText(info.MaintenanceDate));
  text1_[5]->setText(QString::fromStdString(info.VersionText));
  note_->setPlainText(tr716::ShownFieldText(info.MaintenanceNote));
  text1_[8]->setText(tr716::ShownFieldText(info.DealerCode));
  text1_[9]->setText(tr716::ShownFieldText(info.StockDate));
  text1_[10]->setText(tr716::ShownFieldText(info.SellDate));
  text1_[11]->setText(tr716::ShownFieldText(info.Seller));
  // Moving the cursor to 0 makes a value longer than its box show its beginning.
  for (QLineEdit* box : text1_)
    if (box) box->setCursorPosition(0);
}

QLayout* FrmEMG::RadioColumn() {
  auto* radio = new QGridLayout;
  // The rows follow the screen order, not the index order of label1_ and text1_.
  const int rows = AddRows(radio, {{label1_[1], combo0_},
                                   {label1_[2], combo1_},
                                   {label1_[3], text1_[1]},
                                   {label1_[4], text1_[2]},
                                   {label1_[0], text1_[6]},
                                   {label1_[9], text1_[7]},
                                   {label2_, text1_[0]},
                                   {label1_[8], text1_[5]}});
  // An empty stretching row after the last one keeps the rows packed at the top when the other
  // column is taller.
  radio->setRowStretch(rows, 1);
  return radio;
}

QLayout* FrmEMG::DealerAndServiceColumn(const tr716::Workspace& ws) {
  auto* frame1 = new QGroupBox(Q(ws.Builtin(tr716::BuiltinText::EmgDealerInformation)), this);
  frame1->setObjectName("Frame1");
  // The grid is created with the group box as its parent, so it becomes the frame's layout.
  AddRows(new QGridLayout(frame1), {{label1_[10], text1_[8]},
                                    {label1_[11], text1_[9]},
                                    {label1_[12], text1_[10]},
                                    {label1_[13], text1_[11]}});

  // The maintenance date and note, the note's two labels stacked beside its tall box.
  auto* service = new QGridLayout;
  service->setHorizontalSpacing(LabelGap());
  service->setVerticalSpacing(7);
  service->addWidget(label1_[5], 0, 0);
  service->addWidget(text1_[3], 0, 1);
  // Both note captions align to the top so they sit beside the first line of the tall note box;
  // the stretch below keeps them there.
  label1_[6]->setAlignment(Qt::AlignRight | Qt::AlignTop);
  label1_[7]->setAlignment(Qt::AlignRight | Qt::AlignTop);
  auto* noteLabels = new QVBoxLayout;
  noteLabels->setContentsMargins(0, 4, 0, 0);
  noteLabels->setSpacing(2);
  noteLabels->addWidget(label1_[6]);
  noteLabels->addWidget(label1_[7]);
  noteLabels->addStretch(1);
  service->addLayout(noteLabels, 1, 0);
  service->addWidget(note_, 1, 1);
  service->setColumnStretch(1, 1);

  auto* right = new QVBoxLayout;
  right->setSpacing(10);
  right->addWidget(frame1);
  right->addLayout(service);
  right->addStretch(1);
  return right;
}

QLayout* FrmEMG::CloseAndHelp() {
  close_ = new QPushButton(this);
  close_->setObjectName("CommandClose");
  close_->setDefault(true);
  auto* help = new QPushButton(this);
  help->setObjectName("CommandHelp");
  help->setEnabled(false);  // no help viewer on this platform
  // Close accepts the dialog; there is no result to collect, since every box is read-only.
  connect(close_, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(close_);
  buttons->addWidget(help);
  return buttons;
}

}  // namespace tr716
