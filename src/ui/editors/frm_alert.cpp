/*
 * Edits the radio's alert record in a modal dialog. The constructor builds the controls, applies
 * the language texts, lays them out, fills the fixed lists, copies the workspace's record into
 * edit_ and shows it. Only after that does it connect the change signals, so showing the record
 * runs no handler through them. ShowRecord turns record numbers into list positions or item texts
 * and applies the three enabling rules itself. CommandOK_Click reads every control back into edit_
 * and writes it to the workspace, so Cancel leaves the workspace record as it was.
 */
#include "ui/editors/frm_alert.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <string>
#include <vector>

#include "image/workspace.h"
#include "model/value_encodings.h"
#include "signalling/signalling_view.h"
#include "ui/common/apply_language.h"
#include "ui/common/fit_screen.h"
#include "ui/common/key_filters.h"
#include "ui/common/qt_text.h"
#include "ui/editors/editor_widgets.h"

using namespace tr716;

namespace {

// Positions in the ID-type list, Combo1[1]. The DTMF position lists "M" codes and the 5-tone
// position lists numeric codes; any other position gets no wanted code.
constexpr int kIdTypeDtmf = 1, kIdTypeFiveTone = 2;

// The item texts of a list, for the text-based lookups below.
std::vector<std::string> Items(const QComboBox* box) {
  std::vector<std::string> items;
  for (int i = 0; i < box->count(); ++i) items.push_back(box->itemText(i).toStdString());
  return items;
}

// Shows the item with exactly that text, else the first; nothing on an empty list.
void ShowText(QComboBox* box, const std::string& text) {
  const std::string shown = tr716::ItemTextOrFirst(Items(box), text);
  box->setCurrentIndex(box->count() == 0 ? -1 : box->findText(Q(shown)));
}

// Unlike the editors' ShowIndex, this one goes through text: ItemTextAt turns the index into an
// item text and ShowText shows it, so ShowText's fallback to the first item applies.
void ShowIndex(QComboBox* box, int index) { ShowText(box, tr716::ItemTextAt(Items(box), index)); }

// A list that shows nothing (-1) counts as position 0.
std::uint8_t Position(const QComboBox* box) {
  return static_cast<std::uint8_t>(std::max(0, box->currentIndex()));
}

}  // namespace

FrmAlert::FrmAlert(tr716::Workspace& ws, QWidget* parent) : QDialog(parent), ws_(ws) {
  setObjectName(QStringLiteral("FrmAlert"));
  setModal(true);
  CreateControls();
  ApplyLanguage(this, ws_.Language);
  SetOkCancelCaptions(this, ws_.Language);
  LayOutControls();
  FillLists();
  edit_ = ws_.Data.Alert;
  ShowRecord();
  // The handlers are connected after ShowRecord, so filling the lists and showing the record fire
  // none of them.
  connect(Combo1[0], &QComboBox::currentIndexChanged, this, &FrmAlert::ApplyModeRule);
  connect(Combo1[1], &QComboBox::currentIndexChanged, this, &FrmAlert::FillIdCodes);
  connect(Combo1[6], &QComboBox::currentIndexChanged, this, &FrmAlert::ApplyChannelRule);
  connect(Check1, &QCheckBox::toggled, this, &FrmAlert::ApplyLoneWorkRule);
  connect(CommandOK, &QPushButton::clicked, this, &FrmAlert::CommandOK_Click);
  connect(CommandCancel, &QPushButton::clicked, this, &QDialog::reject);
  tr716::InstallEnterMovesFocus(this);
  tr716::FitToScreen(this);
  Combo1[0]->setFocus();
}

// Slot 7 of Combo1 and Label1 is never created and stays nullptr, so any loop over the whole array
// must skip it, as LayOutControls does.
void FrmAlert::CreateControls() {
  TextId(this, 2600);
  for (int i : {0, 1, 2, 3, 4, 5, 6, 8, 9}) {
    Combo1[i] = new QComboBox(this);
    Combo1[i]->setObjectName(QStringLiteral("Combo1_%1").arg(i));
    Combo1[i]->setMaxVisibleItems(16);
    Label1[i] = new QLabel(this);
    Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
    Label1[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The buddy lets the label's mnemonic move the focus to its list.
    Label1[i]->setBuddy(Combo1[i]);
    TextId(Label1[i], tr716::AlertLabelText(i));
  }
  Frame1 = new QGroupBox(this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  TextId(Frame1, 2612);
  Check1 = new QCheckBox(Frame1);
  Check1->setObjectName(QStringLiteral("Check1"));
  TextId(Check1, 2613);
  for (int k = 0; k < 2; ++k) {
    Combo2[k] = new QComboBox(Frame1);
    Combo2[k]->setObjectName(QStringLiteral("Combo2_%1").arg(k));
    Combo2[k]->setMaxVisibleItems(16);
    Label2[k] = new QLabel(Frame1);
    Label2[k]->setObjectName(QStringLiteral("Label2_%1").arg(k));
    Label2[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label2[k]->setBuddy(Combo2[k]);
    TextId(Label2[k], tr716::LoneWorkLabelText(k));
  }
  CommandOK = new QPushButton(this);
  CommandOK->setObjectName(QStringLiteral("CommandOK"));
  CommandOK->setDefault(true);
  CommandCancel = new QPushButton(this);
  CommandCancel->setObjectName(QStringLiteral("CommandCancel"));
}

// Labels go in column 0 and lists in column 1, which takes the spare width. Rows run 0..8 while
// the indexes skip 7. SetFixedSize sizes the dialog to the layout's size hint and keeps the user
// from resizing it.
void FrmAlert::LayOutControls() {
  auto* alarm = new QGridLayout;
  alarm->setHorizontalSpacing(7);  // the gap between a label and its list
  int row = 0;
  for (int i : {0, 1, 2, 3, 4, 5, 6, 8, 9}) {
    alarm->addWidget(Label1[i], row, 0);
    alarm->addWidget(Combo1[i], row, 1);
    ++row;
  }
  alarm->setColumnStretch(1, 1);

  auto* lone = new QGridLayout(Frame1);
  lone->setHorizontalSpacing(7);
  lone->addWidget(Check1, 0, 0, 1, 2);
  for (int k = 0; k < 2; ++k) {
    lone->addWidget(Label2[k], k + 1, 0);
    lone->addWidget(Combo2[k], k + 1, 1);
  }
  lone->setColumnStretch(1, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(CommandOK);
  buttons->addWidget(CommandCancel);

  auto* top = new QVBoxLayout(this);
  top->addLayout(alarm);
  top->addWidget(Frame1);
  top->addLayout(buttons);
  top->setSizeConstraint(QLayout::SetFixedSize);
  // The null check skips the empty slot 7.
  for (QComboBox* box : Combo1)
    if (box) box->setMinimumContentsLength(12);
}

// Combo1[2] is not filled here: its items depend on the ID type, so FillIdCodes fills it. The
// channel list is built from the workspace's channel records.
void FrmAlert::FillLists() {
  const TextLookup text = ws_.Texts();
  for (int i : {0, 1, 3, 4, 5, 6, 9})
    Combo1[i]->addItems(tr716::editors::ToQStrings(tr716::AlertListItems(i, text)));
  for (int k = 0; k < 2; ++k)
    Combo2[k]->addItems(tr716::editors::ToQStrings(tr716::LoneWorkItems(k)));
  Combo1[8]->addItems(tr716::editors::ToQStrings(tr716::AlertChannelItems(ws_.Data.Channels)));
}

// Rebuilds the ID-code list for the shown ID type, then selects the record's code. For DTMF the
// wanted text is "M" plus code+1, so code 0 selects "M1". For 5-tone it is the code itself, so 12
// selects "12". Any other type leaves it empty and ShowText shows the first item. The code comes
// from edit_, which changes only on OK, so switching the type back brings the stored code back.
void FrmAlert::FillIdCodes() {
  QComboBox* list = Combo1[2];
  list->clear();
  const int type = Combo1[1]->currentIndex();
  list->addItems(
      tr716::editors::ToQStrings(tr716::AlertIdCodeItems(type, ws_.Data.Dtmf, ws_.Data.FiveTone)));
  std::string wanted;
  if (type == kIdTypeDtmf)
    wanted = "M" + std::to_string(edit_.AlarmIdCode + 1);
  else if (type == kIdTypeFiveTone)
    wanted = std::to_string(edit_.AlarmIdCode);
  ShowText(list, wanted);
}

// Copies the record into the controls. The three times are stored from 1, so AlarmTime 1 shows
// position 0. The channel is shown by its text, so AlarmChannel 5 selects item "4". The ID type
// must be shown before FillIdCodes, because FillIdCodes reads that position.
void FrmAlert::ShowRecord() {
  ShowIndex(Combo1[0], edit_.AlarmMode);
  ShowIndex(Combo1[1], edit_.AlarmIdType);
  FillIdCodes();
  ShowIndex(Combo1[3], edit_.AlarmTime - 1);
  ShowIndex(Combo1[4], edit_.AlarmTxTime - 1);
  ShowIndex(Combo1[5], edit_.AlarmRxTime - 1);
  ShowIndex(Combo1[6], edit_.AlarmChannelSelect);
  ShowText(Combo1[8], std::to_string(edit_.AlarmChannel - 1));
  ShowIndex(Combo1[9], edit_.AlarmCycles);
  // Any value other than 0 or 1 is taken as off, and the copy is corrected to 0.
  if (edit_.LoneWorkAutoDetect > 1) edit_.LoneWorkAutoDetect = 0;
  Check1->setChecked(edit_.LoneWorkAutoDetect != 0);
  // Both lone-worker times are chosen by their text, so PreAlertTime 3 selects item "3".
  ShowText(Combo2[0], std::to_string(edit_.PreAlertTime));
  ShowText(Combo2[1], std::to_string(edit_.LoneWorkTime));
  ApplyModeRule();
  ApplyChannelRule();
  ApplyLoneWorkRule();
}

// At mode position 0 only the alarm time is enabled. At any other position the ID type, ID code,
// TX time and RX time are enabled and the alarm time is disabled.
void FrmAlert::ApplyModeRule() {
  const bool local = Combo1[0]->currentIndex() == 0;
  Combo1[3]->setEnabled(local);
  for (int i : {1, 2, 4, 5}) Combo1[i]->setEnabled(!local);
}

// The channel list is enabled only while the channel selection is at position 0.
void FrmAlert::ApplyChannelRule() { Combo1[8]->setEnabled(Combo1[6]->currentIndex() == 0); }

void FrmAlert::ApplyLoneWorkRule() {
  for (QComboBox* box : Combo2) box->setEnabled(Check1->isChecked());
}

// Reads the controls into the record. For DTMF the text after its first character is parsed: "M7"
// gives 7-1 = 6, and text that is not a number falls back to 1, which gives 0. For 5-tone the
// whole text is parsed, so "12" gives 12. Any other type, or an empty list, stores 0. Both codes
// are clamped to 0..255.
void FrmAlert::CommandOK_Click() {
  tr716::AlertRecord& a = edit_;
  a.AlarmMode = Position(Combo1[0]);
  a.AlarmIdType = Position(Combo1[1]);
  const std::string id = Combo1[2]->currentText().toStdString();
  a.AlarmIdCode = 0;
  if (a.AlarmIdType == kIdTypeDtmf && !id.empty())
    a.AlarmIdCode =
        static_cast<std::uint8_t>(std::clamp(tr716::NumberOrDefault(id.substr(1), 1) - 1, 0, 255));
  else if (a.AlarmIdType == kIdTypeFiveTone && !id.empty())
    a.AlarmIdCode = static_cast<std::uint8_t>(std::clamp(tr716::NumberOrDefault(id, 0), 0, 255));
  // The reverse of ShowRecord's -1: position 0 is stored as 1.
  a.AlarmTime = static_cast<std::uint8_t>(Position(Combo1[3]) + 1);
  a.AlarmTxTime = static_cast<std::uint8_t>(Position(Combo1[4]) + 1);
  a.AlarmRxTime = static_cast<std::uint8_t>(Position(Combo1[5]) + 1);
  a.AlarmChannelSelect = Position(Combo1[6]);
  // Item "4" is stored as 5; text that is not a number gives -1+1 = 0.
  a.AlarmChannel = static_cast<std::uint8_t>(
      tr716::NumberOrDefault(Combo1[8]->currentText().toStdString(), -1) + 1);
  a.AlarmCycles = Position(Combo1[9]);
  a.LoneWorkAutoDetect = Check1->isChecked() ? 1 : 0;
  // When the shown text is not a number, for example on an empty list, 1 and 5 are stored.
  a.PreAlertTime =
      static_cast<std::uint8_t>(tr716::NumberOrDefault(Combo2[0]->currentText().toStdString(), 1));
  a.LoneWorkTime =
      static_cast<std::uint8_t>(tr716::NumberOrDefault(Combo2[1]->currentText().toStdString(), 5));
  // The only place where the workspace record changes.
  ws_.Data.Alert = a;
  accept();
}
