/*
 * Edits a copy of the scan record in a dialog of lists and one check box, and writes it back only
 * on OK. Construction fills the lists, shows the copy, then sets loaded_; after that only the scan
 * mode, priority mode and revert lists react to the user. The revert entries on offer depend on
 * the priority mode: the hidden Combo2 holds every entry, and each item of the visible revert list
 * carries its index in Combo2 as data, which OK turns back into a stored value.
 */
#include "ui/editors/frm_scan.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <string>

#include "image/workspace.h"
#include "ui/common/apply_language.h"
#include "ui/common/fit_screen.h"
#include "ui/common/key_filters.h"
#include "ui/common/qt_text.h"
#include "ui/editors/editor_widgets.h"

using namespace tr716;
using namespace tr716::editors;

namespace {

// Combo1 indices by what they hold.
enum : int {
  kScanMode = 0,
  kPriorityMode = 1,
  kPriority1 = 2,
  kPriority1Spare = 3,
  kPriority2 = 4,
  kPriority2Spare = 5,
  kRevert = 6,
  kLookBackA = 7,
  kLookBackB = 8,
  kRxResume = 9,
  kTxResume = 10,
  kScanType = 11,
  kWaitTime = 12,
};

}  // namespace

FrmScan::FrmScan(tr716::Workspace& ws, QWidget* parent)
    : QDialog(parent), ws_(ws), work_(ws.Data.Scan) {
  setObjectName(QStringLiteral("FrmScan"));
  setModal(true);
  CreateControls();
  SetTextNumbers();
  ApplyLanguage(this, ws_.Language);
  SetOkCancelCaptions(this, ws_.Language);
  // The places beside the priority channels carry no caption of their own.
  Label1[kPriority1Spare]->setText(QStringLiteral("-"));
  Label1[kPriority2Spare]->setText(QStringLiteral("-"));
  // A screen reader names a spare place by its priority channel's row.
  for (const auto& [spare, row] :
       {std::pair{kPriority1Spare, kPriority1}, std::pair{kPriority2Spare, kPriority2}})
    Combo1[spare]->setAccessibleName(PartName(Label1[row]->text(), LangQ(ws_.Language, 1108)));
  LayOutControls();
  FillLists();
  ShowRecord();
  tr716::InstallEnterMovesFocus(this);
  tr716::FitToScreen(this);
  // Until now Combo1_Click ignores the index changes from filling and showing, so the revert list
  // is not rebuilt from a half-shown form.
  loaded_ = true;
  Combo1[kScanMode]->setFocus();
}

void FrmScan::CreateControls() {
  for (int k = 0; k < tr716::kScanLists; ++k) {
    Combo1[k] = NamedList(this, QStringLiteral("Combo1_%1").arg(k));
    Label1[k] = NamedLabel(this, QStringLiteral("Label1_%1").arg(k));
  }
  Combo2 = NamedList(this, QStringLiteral("Combo2"));
  // Never laid out or shown; BuildRevertList copies its texts.
  Combo2->hide();
  Check1 = new QCheckBox(this);
  Check1->setObjectName(QStringLiteral("Check1"));
  CommandOK = new QPushButton(this);
  CommandOK->setObjectName(QStringLiteral("CommandOK"));
  CommandOK->setDefault(true);
  CommandCancel = new QPushButton(this);
  CommandCancel->setObjectName(QStringLiteral("CommandCancel"));

  // Only these three lists change other lists or Combo2; the rest are read only at OK.
  for (int k : {kScanMode, kPriorityMode, kRevert})
    connect(Combo1[k], &QComboBox::currentIndexChanged, this, [this, k] { Combo1_Click(k); });
  connect(CommandOK, &QPushButton::clicked, this, &FrmScan::CommandOK_Click);
  connect(CommandCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmScan::SetTextNumbers() {
  TextId(this, 2400);
  const std::pair<int, int> captions[] = {{0, 2402},  {1, 2403},  {2, 2404}, {4, 2405},
                                          {6, 2406},  {7, 2407},  {8, 2408}, {9, 2409},
                                          {10, 2410}, {11, 2411}, {12, 2412}};
  // Labels 3 and 5, the spare places, are left out of the captions.
  for (const auto& [k, n] : captions) TextId(Label1[k], n);
  TextId(Check1, 2413);
}

void FrmScan::LayOutControls() {
  auto* box = new QGroupBox(this);
  auto* grid = new QGridLayout(box);
  grid->setHorizontalSpacing(6);  // the gap between a caption and its list
  // Caption in column c, its list in column c + 1, the caption serving as the list's access key.
  const auto row = [&](int r, int c, int k) {
    grid->addWidget(Label1[k], r, c);
    grid->addWidget(Combo1[k], r, c + 1);
    Label1[k]->setBuddy(Combo1[k]);
  };
  // Each priority channel with its spare place on one row; paired times side by side.
  row(0, 0, kScanMode);
  row(0, 2, kScanType);
  row(1, 0, kPriorityMode);
  row(1, 2, kWaitTime);
  row(2, 0, kPriority1);
  row(2, 2, kPriority1Spare);
  row(3, 0, kPriority2);
  row(3, 2, kPriority2Spare);
  row(4, 0, kRevert);
  row(5, 0, kLookBackA);
  row(5, 2, kLookBackB);
  row(6, 0, kRxResume);
  row(6, 2, kTxResume);
  grid->addWidget(Check1, 7, 1, 1, 3);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(CommandOK);
  buttons->addWidget(CommandCancel);
  auto* top = new QVBoxLayout(this);
  top->addWidget(box);
  top->addLayout(buttons);
  top->setSizeConstraint(QLayout::SetFixedSize);

  // Tab follows the grid row by row, left place then right.
  const int order[] = {kScanMode,       kScanType,  kPriorityMode,   kWaitTime, kPriority1,
                       kPriority1Spare, kPriority2, kPriority2Spare, kRevert,   kLookBackA,
                       kLookBackB,      kRxResume,  kTxResume};
  QWidget* previous = nullptr;
  for (int k : order) {
    if (previous) setTabOrder(previous, Combo1[k]);
    previous = Combo1[k];
  }
  setTabOrder(previous, Check1);
  setTabOrder(Check1, CommandOK);
  setTabOrder(CommandOK, CommandCancel);
}

void FrmScan::FillLists() {
  const TextLookup text = ws_.Texts();
  SetItems(Combo1[kScanMode], {LangQ(ws_.Language, 2430), LangQ(ws_.Language, 2431)});
  SetItems(Combo1[kPriorityMode], ToQStrings(tr716::PriorityModeItems(text)));
  const QStringList channels = ToQStrings(tr716::PriorityChannelItems(ws_.Data.Channels));
  SetItems(Combo1[kPriority1], channels);
  SetItems(Combo1[kPriority2], channels);
  const QStringList lookBack = ToQStrings(tr716::LookBackItems());
  SetItems(Combo1[kLookBackA], lookBack);
  SetItems(Combo1[kLookBackB], lookBack);
  const QStringList resume = ToQStrings(tr716::ResumeDelayItems());
  SetItems(Combo1[kRxResume], resume);
  SetItems(Combo1[kTxResume], resume);
  SetItems(Combo1[kScanType], {LangQ(ws_.Language, 2436), LangQ(ws_.Language, 2437),
                               LangQ(ws_.Language, 2438), LangQ(ws_.Language, 2439)});
  SetItems(Combo1[kWaitTime], ToQStrings(tr716::WaitTimeItems()));
  // The visible revert list gets no items here; BuildRevertList fills it from these entries.
  SetItems(Combo2, ToQStrings(tr716::RevertListItems(text)));
}

void FrmScan::ShowRecord() {
  const tr716::ScanRecord& s = work_;
  const auto show = [this](int k, int value) {
    ShowIndex(Combo1[k], tr716::ItemIndexOf(value, Combo1[k]->count()));
  };
  show(kScanMode, s.ScanMode);
  show(kPriorityMode, s.PriorityMode);
  show(kLookBackA, s.LookBackTimeA);
  show(kLookBackB, s.LookBackTimeB);
  show(kRxResume, s.RxResumeDelay);
  show(kTxResume, s.TxResumeDelay);
  show(kScanType, s.ScanType);
  // WaitTimeIndex maps the stored value to a list position; WaitTimeValue maps it back at OK.
  ShowIndex(Combo1[kWaitTime], tr716::WaitTimeIndex(s.ScanWaitTime));
  Check1->setChecked(s.ScanEntryTone == 1);
  // A priority channel that no longer exists shows the first channel of the list.
  for (const auto& [k, channelNo] :
       {std::pair{kPriority1, s.PriorityChannel1}, std::pair{kPriority2, s.PriorityChannel2}}) {
    ShowIndex(Combo1[k], Combo1[k]->findText(Q(tr716::PriorityChannelLabel(channelNo))));
  }
  // Must follow the priority mode above, since BuildRevertList reads its shown position;
  // ApplyEnableRule then reads both mode lists.
  BuildRevertList(s.RevertChannel);
  ApplyEnableRule();
}

void FrmScan::BuildRevertList(int revertChannel) {
  const int mode = Combo1[kPriorityMode]->currentIndex();
  const int shown = tr716::RevertChoice(mode, revertChannel);
  QComboBox* revert = Combo1[kRevert];
  // Without the blocker, clear and addItem would reach Combo1_Click and set Combo2 from a list
  // still being built.
  const QSignalBlocker quiet(revert);
  revert->clear();
  // Each item keeps its Combo2 index as data, so entries are found and stored by that index, not
  // by their place in the shorter list.
  for (int entry : tr716::RevertEntriesFor(mode)) revert->addItem(Combo2->itemText(entry), entry);
  // findData gives -1 when the wanted entry is not offered in this mode, and max turns that into
  // the first entry.
  revert->setCurrentIndex(std::max(0, revert->findData(shown)));
  Combo2->setCurrentIndex(shown);
}

void FrmScan::ApplyEnableRule() {
  const auto enabled = tr716::ScanListsEnabled(Combo1[kScanMode]->currentIndex(),
                                               Combo1[kPriorityMode]->currentIndex());
  for (int k = 0; k < tr716::kScanLists; ++k) {
    Combo1[k]->setEnabled(enabled[static_cast<std::size_t>(k)]);
    Label1[k]->setEnabled(enabled[static_cast<std::size_t>(k)]);
  }
}

void FrmScan::Combo1_Click(int index) {
  if (!loaded_) return;
  switch (index) {
    case kPriorityMode:
      // The current revert choice is passed on by its Combo2 index, so it survives a mode change
      // when RevertChoice allows it.
      BuildRevertList(Combo1[kRevert]->currentData().toInt());
      ApplyEnableRule();
      break;
    case kScanMode: ApplyEnableRule(); break;
    // Keeps Combo2 on the same full-list entry as the visible revert list.
    case kRevert: Combo2->setCurrentIndex(Combo1[kRevert]->currentData().toInt()); break;
    default: break;
  }
}

void FrmScan::CommandOK_Click() {
  // Every byte from what the lists show, enabled or not; bytes 10 and 12 keep their values.
  tr716::ScanRecord s = work_;
  const auto at = [this](int k) { return static_cast<std::uint8_t>(ShownIndex(Combo1[k])); };
  s.ScanMode = at(kScanMode);
  s.PriorityMode = at(kPriorityMode);
  // Uses the priority mode just read from the form, so the revert channel matches the mode stored
  // with it.
  s.RevertChannel = static_cast<std::uint8_t>(
      tr716::RevertChoice(s.PriorityMode, Combo1[kRevert]->currentData().toInt()));
  s.LookBackTimeA = at(kLookBackA);
  s.LookBackTimeB = at(kLookBackB);
  s.RxResumeDelay = at(kRxResume);
  s.TxResumeDelay = at(kTxResume);
  s.ScanType = at(kScanType);
  s.ScanEntryTone = Check1->isChecked() ? 1 : 0;
  s.ScanWaitTime = tr716::WaitTimeValue(ShownIndex(Combo1[kWaitTime]));
  // Priority channels go back by their shown label, the reverse of the text lookup in ShowRecord.
  s.PriorityChannel1 = tr716::PriorityChannelValue(Combo1[kPriority1]->currentText().toStdString());
  s.PriorityChannel2 = tr716::PriorityChannelValue(Combo1[kPriority2]->currentText().toStdString());
  ws_.Data.Scan = s;
  accept();
}
