/*
 * Builds a dialog of five combo boxes, one per channel field, each with a leading unchanged item,
 * and writes the picked values into a set of channel records. ValueList lays out the items and
 * Pick reads them back: item 0 leaves the field alone and item i + 1 stores i. ApplyTo changes
 * exactly the records it is given; the caller decides which channels those are.
 */
#include "ui/main/frm_edit_several.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "image/workspace.h"
#include "model/channel_lists.h"
#include "ui/common/apply_language.h"
#include "ui/common/fit_screen.h"
#include "ui/common/qt_text.h"

namespace tr716 {

namespace {
// Item 0 is "(unchanged)"; item i + 1 stands for the stored value i.
QComboBox* ValueList(const QString& name, const QString& unchanged, const QStringList& items,
                     QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->addItem(unchanged);
  combo->addItems(items);
  return combo;
}

void Pick(const QComboBox* combo, std::int16_t& field) {
  // Example: the third value item has index 3, so the field gets 2. Index 0 writes nothing, which
  // keeps each channel's own value.
  if (combo->currentIndex() > 0) field = static_cast<std::int16_t>(combo->currentIndex() - 1);
}
}  // namespace

FrmEditSeveral::FrmEditSeveral(const Workspace& ws, int channelCount, QWidget* parent)
    : QDialog(parent) {
  setObjectName("FrmEditSeveral");
  const LanguageState& lang = ws.Language;
  // The number of channels is added to the title in brackets, e.g. " (4)" for four selected
  // channels.
  setWindowTitle(CaptionAsTitle(LangQ(lang, 6616)) + QStringLiteral(" (%1)").arg(channelCount));
  const QString unchanged = LangQ(lang, 6617);

  QStringList steps;
  // The step items come from the band's own step list, so item i + 1 matches the StepIndex i that
  // the grid shows for this band.
  for (const auto& s : StepList(ws.Identity.BandCode)) steps << Q(s);
  ComboPower = ValueList("ComboPower", unchanged,
                         {LangQ(lang, 1204), LangQ(lang, 1221), LangQ(lang, 1205)}, this);
  ComboBandwidth =
      ValueList("ComboBandwidth", unchanged, ToQStrings(tr716::BandwidthItemsWithUnit()), this);
  ComboStep = ValueList("ComboStep", unchanged, steps, this);
  ComboSkip = ValueList("ComboSkip", unchanged, {LangQ(lang, 1755), LangQ(lang, 1756)}, this);
  ComboBusyLock = ValueList("ComboBusyLock", unchanged,
                            ToQStrings(tr716::BusyLockItems(lang.LangText(1755))), this);

  auto* form = new QFormLayout;
  const auto row = [&](int textId, QComboBox* combo) {
    // Multi-line language texts are joined into one line for the form label.
    auto* label = new QLabel(LangQ(lang, textId).replace('\n', ' '), this);
    // The buddy link lets the label's accelerator, if it has one, move focus to its combo box.
    label->setBuddy(combo);
    form->addRow(label, combo);
  };
  row(1109, ComboPower);
  row(1106, ComboBandwidth);
  row(1104, ComboStep);
  row(6618, ComboSkip);
  row(6619, ComboBusyLock);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName("CommandOK");
  ok->setDefault(true);
  QPushButton* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  cancel->setObjectName("CommandCancel");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  SetOkCancelCaptions(this, lang);

  auto* top = new QVBoxLayout(this);
  top->addLayout(form);
  top->addWidget(buttons);
  // A fixed-size constraint makes the dialog exactly as large as its contents, so it cannot be
  // resized.
  top->setSizeConstraint(QLayout::SetFixedSize);
  tr716::FitToScreen(this);
  // Focus starts on the first list, so the keyboard user begins at the top of the form.
  ComboPower->setFocus();
}

void FrmEditSeveral::ApplyTo(std::vector<ChannelRecord>& channels) const {
  for (ChannelRecord& c : channels) {
    // Every channel gets the same picks. Each Pick writes a different member, so the order of the
    // five calls does not matter.
    Pick(ComboPower, c.TxPower);
    Pick(ComboBandwidth, c.Bandwidth);
    Pick(ComboStep, c.StepIndex);
    Pick(ComboSkip, c.ScanSkip);
    Pick(ComboBusyLock, c.BusyLock);
  }
}

}  // namespace tr716
