/*
 * A modal dialog that edits one channel record of the workspace. The constructor copies the stored
 * record, or a blank one for an unused number, into work_. It then builds and lays out the
 * controls, fills the lists, shows the copy and only then connects the handlers. The handlers keep
 * receive frequency, transmit frequency, offset and direction in step and show or offer controls
 * according to the choices made. Nothing reaches ws_.Data before OK: OkClicked has the channel
 * rules decide whether to refuse, delete, modify or add, rebuilds a record from the controls and
 * repairs scan and alert references.
 */
#include "ui/channel/frm_chedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>
#include <string>

#include "image/shown_features.h"
#include "image/workspace.h"
#include "model/channel_list.h"
#include "model/channel_lists.h"
#include "model/channel_rules.h"
#include "model/value_encodings.h"
#include "signalling/entries_in_use.h"
#include "ui/common/apply_language.h"
#include "ui/common/fit_screen.h"
#include "ui/common/key_filters.h"
#include "ui/common/qt_text.h"
#include "ui/main/channel_grid_model.h"

using namespace tr716;

namespace {

// Record texts are single-byte characters.
QString FromRecord(std::string_view s) {
  // Latin-1 maps each byte to one character and back, so record bytes survive the round trip;
  // characters outside Latin-1 cannot be carried into a record.
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}
std::string ToRecord(const QString& s) {
  const QByteArray bytes = s.toLatin1();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}
// fromStdString reads the bytes as UTF-8; it is used for texts built by the model, not for record
// texts.
QString FromUtf8(const std::string& s) { return QString::fromStdString(s); }

// An index out of range falls back to the first item, or to no selection when the list is empty.
// Select(box, 20) on a ten-item list chooses item 0, and so does a findText miss of -1.
void Select(QComboBox* box, int index) {
  if (index < 0 || index >= box->count()) index = box->count() > 0 ? 0 : -1;
  box->setCurrentIndex(index);
}
// No selection (-1) is stored as 0.
std::int16_t IndexOf(const QComboBox* box) {
  return static_cast<std::int16_t>(std::max(0, box->currentIndex()));
}
std::int16_t Flag(const QCheckBox* box) { return box->isChecked() ? 1 : 0; }

// Only the kinds the radio shows are added to the signalling list, so an item's position is not
// its signal type. These names are matched as text in both directions.
constexpr const char* kSignalNames[] = {"DTMF", "2Tone", "5Tone"};  // SignalType 1..3

// The entry lists hold entry numbers as text. ShowRecord chooses by that text and
// RecordFromControls reads the number back from it.
QStringList Numbers(const std::vector<int>& numbers) {
  QStringList items;
  for (int n : numbers) items << QString::number(n);
  return items;
}

// The text of a frequency box as a frequency; nullopt for an empty box or one that is no
// number.
std::optional<tr716::Frequency> FrequencyIn(const QLineEdit* box) {
  return tr716::Frequency::Parse(box->text().toStdString());
}

QLabel* FieldLabel(QWidget* parent, const QString& name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

// A framed group of the form, its controls on a grid.
std::pair<QGroupBox*, QGridLayout*> Group(QWidget* parent) {
  auto* box = new QGroupBox(parent);
  auto* grid = new QGridLayout(box);
  grid->setHorizontalSpacing(7);  // the gap between a label and its control
  return {box, grid};
}

// A label and its control side by side; the label takes the control's access key.
void Row(QGridLayout* grid, int r, int c, QLabel* label, QWidget* field, int span = 1) {
  grid->addWidget(label, r, c);
  grid->addWidget(field, r, c + 1, 1, span);
  label->setBuddy(field);
}

}  // namespace

FrmCHEdit::FrmCHEdit(tr716::Workspace& ws, int channelNo, QWidget* parent)
    : QDialog(parent), ws_(ws), editChannelNumber_(channelNo) {
  setObjectName(QStringLiteral("FrmCHEdit"));
  setModal(true);

  const auto& channels = ws_.Data.Channels;
  const auto it = std::find_if(channels.begin(), channels.end(), [&](const ChannelRecord& c) {
    return c.ChannelNo == editChannelNumber_;
  });
  // A channel number with no record starts from a blank record for that number.
  work_ = it != channels.end() ? *it : tr716::BlankChannel(editChannelNumber_);

  CreateControls();
  SetTextNumbers();
  ApplyLanguage(this, ws_.Language);
  // The tone labels join two texts, which one text number cannot carry.
  rxToneLabel_->setText(LangQ(ws_.Language, 1107) + QLatin1Char(' ') + LangQ(ws_.Language, 1112));
  txToneLabel_->setText(LangQ(ws_.Language, 1107) + QLatin1Char(' ') + LangQ(ws_.Language, 1113));
  SetOkCancelCaptions(this, ws_.Language);
  LayOutControls();
  // FillLists must come before NameSharedBoxes, which reads the tone-mode items, and before
  // ShowRecord, whose selections depend on the lists' item counts.
  FillLists();
  NameSharedBoxes();
  ShowRecord();
  // Handlers are connected only after the record is shown, so filling the boxes calls none of
  // them; loading_ is cleared just after as a further guard.
  ConnectRules();
  tr716::InstallEnterMovesFocus(this);
  tr716::FitToScreen(this);
  loading_ = false;
  rxFreq_->setFocus();
}

void FrmCHEdit::CreateControls() {
  using tr716::CharSet;
  // Each box gets a maximum length and the character set it accepts while typing.
  const auto edit = [this](const QString& name, CharSet set, int maxLength) {
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    tr716::InstallTextBoxRules(box, set);
    return box;
  };
  const auto combo = [this](const QString& name) {
    auto* box = new QComboBox(this);
    box->setObjectName(name);
    box->setMaxVisibleItems(16);
    return box;
  };
  const auto check = [this](const QString& name) {
    auto* box = new QCheckBox(this);
    box->setObjectName(name);
    return box;
  };

  rxFreq_ = edit(QStringLiteral("Text1_0"), CharSet::Frequency, 10);
  // The transmit box takes any characters; its text is judged only when it is parsed as a
  // frequency.
  txFreq_ = edit(QStringLiteral("Text1_10"), CharSet::Any, 10);
  offset_ = edit(QStringLiteral("Text1_1"), CharSet::Frequency, 10);
  // Each name box holds one character and passes focus on after it, so a name can be typed
  // straight through the row.
  for (std::size_t i = 0; i < nameChars_.size(); ++i) {
    QLineEdit* box = edit(QStringLiteral("Text1_%1").arg(i + 2), CharSet::Name, 1);
    box->setAlignment(Qt::AlignCenter);
    tr716::InstallAdvanceAfterChar(box);
    nameChars_[i] = box;
  }
  // Five digits, the same five characters ShowRecord shows from the record.
  pttIdCode_ = edit(QStringLiteral("Text2"), CharSet::Digits, 5);

  const auto combo1 = [&combo](int i) { return combo(QStringLiteral("Combo1_%1").arg(i)); };
  step_ = combo1(0);
  bandwidth_ = combo1(1);
  power_ = combo1(2);
  signalling_ = combo1(4);
  rxToneMode_ = combo1(5);
  scrambler_ = combo1(6);
  dtmfPttId_ = combo1(7);
  fiveTonePttId_ = combo1(8);
  squelch_ = combo1(9);
  txToneMode_ = combo1(10);
  display_ = combo1(12);
  busyLock_ = combo1(13);
  offsetDir_ = combo(QStringLiteral("Combo2"));
  rxCtcss_ = combo(QStringLiteral("Combo3_0"));
  txCtcss_ = combo(QStringLiteral("Combo3_1"));
  rxDcs_ = combo(QStringLiteral("Combo3_2"));
  txDcs_ = combo(QStringLiteral("Combo3_3"));
  // One entry list per signal type, in kSignalNames order: DTMF, two-tone, five-tone.
  for (int i = 0; i < 3; ++i) signallingEntry_[i] = combo(QStringLiteral("Combo4_%1").arg(i));

  txInhibit_ = check(QStringLiteral("Check1"));
  rxDcsInvert_ = check(QStringLiteral("Check2_0"));
  reverse_ = check(QStringLiteral("Check4_0"));
  txDcsInvert_ = check(QStringLiteral("Check2_1"));
  talkaround_ = check(QStringLiteral("Check4_1"));
  compander_ = check(QStringLiteral("Check5"));
  scanSkip_ = check(QStringLiteral("Check6"));
  pttIdDecode_ = check(QStringLiteral("Check7"));

  const auto label = [this](const char* name) { return FieldLabel(this, QLatin1String(name)); };
  rxFreqLabel_ = label("Label1_0");
  offsetLabel_ = label("Label1_1");
  nameLabel_ = label("Label1_2");
  txFreqLabel_ = label("Label1_3");
  stepLabel_ = label("Label2_0");
  bandwidthLabel_ = label("Label2_1");
  powerLabel_ = label("Label2_2");
  signallingLabel_ = label("Label2_4");
  rxToneLabel_ = label("Label2_5");
  scramblerLabel_ = label("Label2_6");
  dtmfPttIdLabel_ = label("Label2_7");
  fiveTonePttIdLabel_ = label("Label2_8");
  squelchLabel_ = label("Label2_9");
  txToneLabel_ = label("Label2_10");
  displayLabel_ = label("Label2_12");
  busyLockLabel_ = label("Label2_13");
  pttIdCodeLabel_ = FieldLabel(this, QStringLiteral("Label3"));

  okButton_ = new QPushButton(this);
  okButton_->setObjectName(QStringLiteral("CommandOK"));
  okButton_->setDefault(true);
  cancelButton_ = new QPushButton(this);
  cancelButton_->setObjectName(QStringLiteral("CommandCancel"));
}

void FrmCHEdit::SetTextNumbers() {
  tr716::TextId(this, 1300);
  // Each captioned control gets the number of its text; the two DCS inversion boxes share one
  // number.
  const std::pair<QObject*, int> numbers[] = {
      {rxFreqLabel_, 1101},    {offsetLabel_, 1102},        {nameLabel_, 1103},
      {txFreqLabel_, 1140},    {stepLabel_, 1104},          {bandwidthLabel_, 1106},
      {powerLabel_, 1109},     {signallingLabel_, 1110},    {scramblerLabel_, 1742},
      {dtmfPttIdLabel_, 1743}, {fiveTonePttIdLabel_, 1744}, {squelchLabel_, 1745},
      {displayLabel_, 1116},   {busyLockLabel_, 1717},      {txInhibit_, 1105},
      {reverse_, 1207},        {talkaround_, 1114},         {compander_, 1746},
      {scanSkip_, 1111},       {rxDcsInvert_, 1301},        {txDcsInvert_, 1301}};
  for (const auto& [object, n] : numbers) TextId(object, n);
  // These two captions are the same in every language.
  pttIdDecode_->setText(QStringLiteral("PTTID Decode"));
  pttIdCodeLabel_->setText(QStringLiteral("PTTID Code"));
}

void FrmCHEdit::LayOutControls() {
  // Widths are fixed before the groups are built so that the layouts take them into account.
  SizeControls();
  QGroupBox* freqBox = FrequencyGroup();
  QGroupBox* radioBox = RadioGroup();
  QGroupBox* switchBox = SwitchGroup();
  QGroupBox* toneBox = ToneGroup();
  QGroupBox* signalBox = SignallingGroup();

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(okButton_);
  buttons->addWidget(cancelButton_);

  auto* left = new QVBoxLayout;
  left->addWidget(radioBox);
  left->addWidget(switchBox);
  left->addStretch(1);
  auto* right = new QVBoxLayout;
  right->addWidget(toneBox);
  right->addWidget(signalBox);
  right->addStretch(1);
  auto* columns = new QHBoxLayout;
  // The left and right columns share the width in the ratio 2 to 3.
  columns->addLayout(left, 2);
  columns->addLayout(right, 3);

  auto* top = new QVBoxLayout(this);
  top->addWidget(freqBox);
  top->addLayout(columns);
  top->addLayout(buttons);
  // The dialog takes its layout's size and cannot be resized by hand. The sizes kept for hidden
  // lists in SizeControls keep that size steady while tone controls hide and show.
  top->setSizeConstraint(QLayout::SetFixedSize);

  SetKeyboardOrder();
}

// Boxes as wide as the longest value they take.
void FrmCHEdit::SizeControls() {
  const QFontMetrics fm(font());
  // Room for the box frame: the width of two spaces plus 12 pixels. With a 4-pixel space the frame
  // is 20, and a frequency box is as wide as "0000.00000" plus 20.
  const int frame = 2 * fm.horizontalAdvance(QLatin1Char(' ')) + 12;
  const int freqWidth = fm.horizontalAdvance(QStringLiteral("0000.00000")) + frame;
  // A name box only has to hold one wide character.
  const int charWidth = fm.horizontalAdvance(QLatin1Char('W')) + 12;
  rxFreq_->setFixedWidth(freqWidth);
  txFreq_->setFixedWidth(freqWidth);
  offset_->setFixedWidth(freqWidth);
  for (QLineEdit* box : nameChars_) box->setFixedWidth(charWidth);
  // The code box is sized for six digits, one more than the five it accepts.
  pttIdCode_->setFixedWidth(fm.horizontalAdvance(QStringLiteral("000000")) + frame);
  // The tone value lists share a place with their counterparts; keep it while both hide.
  for (QWidget* w : {static_cast<QWidget*>(rxCtcss_), static_cast<QWidget*>(txCtcss_),
                     static_cast<QWidget*>(rxDcsInvert_), static_cast<QWidget*>(txDcsInvert_)}) {
    QSizePolicy policy = w->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
  }
}

// Frequencies and name.
QGroupBox* FrmCHEdit::FrequencyGroup() {
  auto [box, freq] = Group(this);
  Row(freq, 0, 0, rxFreqLabel_, rxFreq_);
  // The transmit frequency goes in column 3, leaving column 2 as the 24-pixel gap set below.
  Row(freq, 0, 3, txFreqLabel_, txFreq_);
  auto* offset = new QHBoxLayout;
  offset->addWidget(offsetDir_);
  offset->addWidget(offset_);
  offset->addStretch(1);
  freq->addWidget(offsetLabel_, 1, 0);
  freq->addLayout(offset, 1, 1);
  // The offset caption's access key leads to the direction list, the first of the pair.
  offsetLabel_->setBuddy(offsetDir_);
  Row(freq, 1, 3, stepLabel_, step_);
  auto* name = new QHBoxLayout;
  name->setSpacing(2);
  for (QLineEdit* character : nameChars_) name->addWidget(character);
  name->addStretch(1);
  freq->addWidget(nameLabel_, 2, 0);
  freq->addLayout(name, 2, 1, 1, 4);
  // The name caption's access key leads to the first character box.
  nameLabel_->setBuddy(nameChars_[0]);
  freq->setColumnMinimumWidth(2, 24);
  freq->setColumnStretch(5, 1);
  return box;
}

// Radio settings.
QGroupBox* FrmCHEdit::RadioGroup() {
  auto [box, radio] = Group(this);
  Row(radio, 0, 0, bandwidthLabel_, bandwidth_);
  Row(radio, 1, 0, powerLabel_, power_);
  Row(radio, 2, 0, busyLockLabel_, busyLock_);
  Row(radio, 3, 0, scramblerLabel_, scrambler_);
  Row(radio, 4, 0, displayLabel_, display_);
  radio->setColumnStretch(1, 1);
  return box;
}

QGroupBox* FrmCHEdit::SwitchGroup() {
  auto [box, switches] = Group(this);
  switches->addWidget(txInhibit_, 0, 0);
  switches->addWidget(scanSkip_, 0, 1);
  switches->addWidget(reverse_, 1, 0);
  switches->addWidget(talkaround_, 1, 1);
  switches->addWidget(compander_, 2, 0);
  return box;
}

// Tones and squelch.
QGroupBox* FrmCHEdit::ToneGroup() {
  auto [box, tone] = Group(this);
  const auto toneRow = [&](int r, QLabel* label, QComboBox* mode, QComboBox* ctcss, QComboBox* dcs,
                           QCheckBox* inverted) {
    Row(tone, r, 0, label, mode);
    // The CTCSS and DCS lists share one cell; ShowToneControls shows at most one of them per row.
    tone->addWidget(ctcss, r, 2);
    tone->addWidget(dcs, r, 2);
    tone->addWidget(inverted, r, 3);
  };
  toneRow(0, rxToneLabel_, rxToneMode_, rxCtcss_, rxDcs_, rxDcsInvert_);
  toneRow(1, txToneLabel_, txToneMode_, txCtcss_, txDcs_, txDcsInvert_);
  Row(tone, 2, 0, squelchLabel_, squelch_, 3);
  tone->setColumnStretch(2, 1);
  return box;
}

// Selective calling.
QGroupBox* FrmCHEdit::SignallingGroup() {
  auto [box, signal] = Group(this);
  Row(signal, 0, 0, signallingLabel_, signalling_);
  // The three entry lists share one cell; ShowSignallingList shows at most one of them.
  for (QComboBox* list : signallingEntry_) signal->addWidget(list, 0, 2, 1, 2);
  Row(signal, 1, 0, dtmfPttIdLabel_, dtmfPttId_, 3);
  Row(signal, 2, 0, fiveTonePttIdLabel_, fiveTonePttId_, 3);
  Row(signal, 3, 0, pttIdCodeLabel_, pttIdCode_);
  signal->addWidget(pttIdDecode_, 3, 2, 1, 2);
  signal->setColumnStretch(3, 1);
  return box;
}

void FrmCHEdit::SetKeyboardOrder() {
  // The keyboard walks the form in reading order, group by group.
  std::vector<QWidget*> order = {rxFreq_, txFreq_, offsetDir_, offset_, step_};
  for (QLineEdit* box : nameChars_) order.push_back(box);
  for (QWidget* w : std::initializer_list<QWidget*>{bandwidth_,
                                                    power_,
                                                    busyLock_,
                                                    scrambler_,
                                                    display_,
                                                    txInhibit_,
                                                    scanSkip_,
                                                    reverse_,
                                                    talkaround_,
                                                    compander_,
                                                    rxToneMode_,
                                                    rxCtcss_,
                                                    rxDcs_,
                                                    rxDcsInvert_,
                                                    txToneMode_,
                                                    txCtcss_,
                                                    txDcs_,
                                                    txDcsInvert_,
                                                    squelch_,
                                                    signalling_,
                                                    signallingEntry_[0],
                                                    signallingEntry_[1],
                                                    signallingEntry_[2],
                                                    dtmfPttId_,
                                                    fiveTonePttId_,
                                                    pttIdCode_,
                                                    pttIdDecode_,
                                                    okButton_,
                                                    cancelButton_}) {
    order.push_back(w);
  }
  // Chains each widget to the one before it, so Tab runs from the receive frequency, which has
  // focus when the dialog opens, down to Cancel.
  for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void FrmCHEdit::FillLists() {
  const auto& lang = ws_.Language;
  const auto texts = [&](std::initializer_list<int> numbers) {
    QStringList items;
    for (int n : numbers) items << LangQ(lang, n);
    return items;
  };

  // The steps offered depend on the radio's band code.
  for (const auto& step : StepList(ws_.Identity.BandCode)) step_->addItem(FromUtf8(step));
  bandwidth_->addItems(ToQStrings(BandwidthItemsWithUnit()));
  // Three power items; ShowRecord shows a stored power of 3 on the third item.
  power_->addItems(texts({1204, 1221, 1205}));

  signalling_->addItem(LangQ(lang, 1206));
  const FeatureFlags shown = ShownFeatures(ws_.Flags, ws_.Data);
  // Only the kinds that ShownFeatures allows are offered after the first item, so the list can be
  // as short as one item.
  if (shown.ShowDtmf) signalling_->addItem(QLatin1String(kSignalNames[0]));
  if (shown.Show2Tone) signalling_->addItem(QLatin1String(kSignalNames[1]));
  if (shown.Show5Tone) signalling_->addItem(QLatin1String(kSignalNames[2]));
  // The DTMF entry list holds M1 to M16; its index 0 to 15 is what DtmfCode stores.
  for (int m = 1; m <= 16; ++m) signallingEntry_[0]->addItem(QStringLiteral("M%1").arg(m));
  // The two-tone and five-tone lists offer only entries in use, each by its number; either list
  // can be empty.
  signallingEntry_[1]->addItems(Numbers(tr716::TwoToneEntriesInUse(ws_.Data.TwoTone)));
  signallingEntry_[2]->addItems(Numbers(tr716::FiveToneEntriesInUse(ws_.Data.FiveTone)));

  QStringList ctcss;
  for (const auto& tone : tr716::CtcssTones()) ctcss << FromUtf8(tone);
  QStringList dcs;
  // Codes 0 to 511 written as three octal digits, so the item index is the code: 83 shows as
  // "123", 511 as "777".
  for (int code = 0; code < 512; ++code)
    dcs << QStringLiteral("%1").arg(code, 3, 8, QLatin1Char('0'));
  for (QComboBox* mode : {rxToneMode_, txToneMode_})
    mode->addItems({LangQ(lang, 1206), QStringLiteral("CTCSS"), QStringLiteral("DCS")});
  for (QComboBox* list : {rxCtcss_, txCtcss_}) list->addItems(ctcss);
  for (QComboBox* list : {rxDcs_, txDcs_}) list->addItems(dcs);

  scrambler_->addItems(texts({1755, 1756}));
  dtmfPttId_->addItems(texts({1755, 1765, 1766, 1767}));
  fiveTonePttId_->addItems(texts({1755, 1765, 1766, 1767}));
  // The PTT-ID list of a kind that is not shown is hidden together with its label.
  dtmfPttIdLabel_->setVisible(shown.ShowDtmf != 0);
  dtmfPttId_->setVisible(shown.ShowDtmf != 0);
  fiveTonePttIdLabel_->setVisible(shown.Show5Tone != 0);
  fiveTonePttId_->setVisible(shown.Show5Tone != 0);

  // Display: text 1213 is not offered, so the items above 2 stand for the value plus one.
  display_->addItems(texts({1210, 1211, 1212, 1214, 1215, 1216, 1217, 1218, 1219, 1220}));
  busyLock_->addItems(ToQStrings(BusyLockItems(lang.LangText(1755))));
  offsetDir_->addItems({LangQ(lang, 1210), QStringLiteral("-"), QStringLiteral("+")});

  squelchModes_.clear();
  // Five texts indexed by squelch mode number 0 to 4, which RebuildSquelchList looks up by number.
  for (int n = 1784; n <= 1788; ++n) squelchModes_.push_back(LangQ(lang, n));
}

void FrmCHEdit::NameSharedBoxes() {
  // The offset's caption is its direction's access key; the shift itself keeps the caption.
  offsetDir_->setAccessibleName(
      PartName(offsetLabel_->text(), LangQ(ws_.Language, texts::kOffsetDirection)));
  offset_->setAccessibleName(WithoutAccelerator(offsetLabel_->text()));
  for (std::size_t i = 0; i < nameChars_.size(); ++i)
    nameChars_[i]->setAccessibleName(
        CharacterBoxName(ws_.Language, nameLabel_->text(), static_cast<int>(i) + 1));
  // A tone row: its type, then the tone or code list the type shows, then the DCS inversion.
  const QString type = LangQ(ws_.Language, texts::kToneType);
  const auto toneRow = [&](const QLabel* label, QComboBox* mode, QComboBox* ctcss, QComboBox* dcs,
                           QCheckBox* inverted) {
    mode->setAccessibleName(PartName(label->text(), type));
    // Reads mode items 1 and 2, so this must run after FillLists has filled the mode lists.
    ctcss->setAccessibleName(PartName(label->text(), mode->itemText(1)));
    dcs->setAccessibleName(PartName(label->text(), mode->itemText(2)));
    inverted->setAccessibleName(PartName(label->text(), inverted->text()));
  };
  toneRow(rxToneLabel_, rxToneMode_, rxCtcss_, rxDcs_, rxDcsInvert_);
  toneRow(txToneLabel_, txToneMode_, txCtcss_, txDcs_, txDcsInvert_);
  // The entry list beside the signalling list is named after the signalling it belongs to.
  for (int i = 0; i < 3; ++i)
    signallingEntry_[i]->setAccessibleName(
        PartName(signallingLabel_->text(), QLatin1String(kSignalNames[i])));
}

void FrmCHEdit::ShowRecord() {
  const ChannelRecord& r = work_;
  // A stored value that is no frequency is told once and shows the band's lower limit (the
  // receive box) or no offset.
  const auto rx = tr716::FrequencyDisplay(r.RxFreq, 3);
  const auto offset = tr716::FrequencyDisplay(r.TxOffset, 1);
  if (!rx || !offset) ws_.Prompts->Tell("Not IsNumeric");
  rxFreq_->setText(
      FromUtf8(rx.value_or(ws_.Identity.RxLow.Text(1, tr716::Frequency::Decimals::Needed))));
  Select(offsetDir_, r.OffsetDir);
  const std::string offsetText = offset.value_or(std::string());
  // An empty offset text is shown as "0.00000".
  offset_->setText(FromUtf8(offsetText.empty() ? std::string("0.00000") : offsetText));
  // The transmit box is derived from the receive frequency, direction and offset just shown, not
  // read from the record.
  TxFromOffset();

  const QString name = FromRecord(tr716::TrimFixed(r.Name));
  // A name shorter than the row leaves the later boxes empty, since mid gives an empty string past
  // the end.
  for (std::size_t i = 0; i < nameChars_.size(); ++i)
    nameChars_[i]->setText(name.mid(static_cast<qsizetype>(i), 1));

  Select(step_, r.StepIndex);
  Select(bandwidth_, r.Bandwidth);
  // A stored power of 3 is shown on item 2 and saved back as 2.
  Select(power_, r.TxPower == 3 ? 2 : r.TxPower);
  // Types 1 to 3 are found by name because the list holds only the kinds shown. A type that is not
  // shown, or outside 1 to 3, ends on the first item.
  Select(signalling_, r.SignalType >= 1 && r.SignalType <= 3
                          ? signalling_->findText(QLatin1String(kSignalNames[r.SignalType - 1]))
                          : 0);
  Select(signallingEntry_[0], r.DtmfCode);
  // Chosen by entry number. A number not in use falls back to the first entry, or to no selection
  // when the list is empty.
  Select(signallingEntry_[1], signallingEntry_[1]->findText(QString::number(r.TwoToneEntry)));
  Select(signallingEntry_[2], signallingEntry_[2]->findText(QString::number(r.FiveToneEntry)));

  Select(rxToneMode_, r.RxToneMode);
  Select(rxCtcss_, r.RxCtcss);
  Select(rxDcs_, r.RxDcs);
  rxDcsInvert_->setChecked(r.RxDcsInvert != 0);
  Select(txToneMode_, r.TxToneMode);
  Select(txCtcss_, r.TxCtcss);
  Select(txDcs_, r.TxDcs);
  txDcsInvert_->setChecked(r.TxDcsInvert != 0);

  Select(scrambler_, r.Scrambler);
  Select(dtmfPttId_, r.DtmfPttId);
  Select(fiveTonePttId_, r.FiveTonePttId);
  // DisplayItemOfValue turns the stored value into a list position; a value it does not know
  // (nullopt, hence -1) shows the first item.
  Select(display_, tr716::DisplayItemOfValue(r.ExtraDisplay).value_or(-1));
  Select(busyLock_, r.BusyLock);

  txInhibit_->setChecked(r.TxInhibit != 0);
  reverse_->setChecked(r.Reverse != 0);
  talkaround_->setChecked(r.Talkaround != 0);
  compander_->setChecked(r.Compander != 0);
  scanSkip_->setChecked(r.ScanSkip != 0);
  pttIdDecode_->setChecked(r.PttIdDecode != 0);
  // At most five characters, the box's own limit.
  pttIdCode_->setText(FromRecord(tr716::TrimFixed(r.ChannelCode)).left(5));

  // A channel with no receive frequency opens with its fields disabled.
  fieldsEnabled_ = !r.RxFreq.HoldsNone();
  ShowSignallingList();
  // selectFirst is false here so the stored tone and code selections stay as they are.
  ShowToneControls(false, rxToneMode_->currentIndex(), false);
  ShowToneControls(true, txToneMode_->currentIndex(), false);
  // The squelch modes offered depend on the tone modes, reverse and signalling set above, so the
  // list is built after them.
  RebuildSquelchList();
  // The stored mode is chosen when it is offered. Otherwise the first item stays, which
  // RebuildSquelchList picked because the list started empty.
  for (int i = 0; i < squelch_->count(); ++i) {
    if (squelch_->itemData(i).toInt() == r.SquelchMode) squelch_->setCurrentIndex(i);
  }
  // Applied last so it covers everything shown above.
  SetFieldsEnabled(fieldsEnabled_);
}

void FrmCHEdit::ConnectRules() {
  // textChanged fires on setText too, so cleared or rewritten receive text also updates the
  // enabling. textEdited and activated fire only on user input, so TxFromOffset and OffsetFromTx
  // writing each other's boxes do not call back and forth.
  connect(rxFreq_, &QLineEdit::textChanged, this, &FrmCHEdit::RxFreqEdited);
  connect(rxFreq_, &QLineEdit::textEdited, this, &FrmCHEdit::TxFromOffset);
  connect(offset_, &QLineEdit::textEdited, this, &FrmCHEdit::TxFromOffset);
  connect(offsetDir_, &QComboBox::activated, this, &FrmCHEdit::TxFromOffset);
  connect(txFreq_, &QLineEdit::textEdited, this, &FrmCHEdit::OffsetFromTx);
  connect(signalling_, &QComboBox::currentIndexChanged, this, &FrmCHEdit::SignallingChanged);
  connect(rxToneMode_, &QComboBox::currentIndexChanged, this, &FrmCHEdit::RxToneModeChanged);
  connect(txToneMode_, &QComboBox::currentIndexChanged, this, &FrmCHEdit::TxToneModeChanged);
  connect(dtmfPttId_, &QComboBox::currentIndexChanged, this,
          [this] { PttIdKindChanged(dtmfPttId_, fiveTonePttId_); });
  connect(fiveTonePttId_, &QComboBox::currentIndexChanged, this,
          [this] { PttIdKindChanged(fiveTonePttId_, dtmfPttId_); });
  connect(reverse_, &QCheckBox::toggled, this,
          [this] { ReverseOrTalkaroundToggled(reverse_, talkaround_); });
  connect(talkaround_, &QCheckBox::toggled, this,
          [this] { ReverseOrTalkaroundToggled(talkaround_, reverse_); });
  connect(okButton_, &QPushButton::clicked, this, &FrmCHEdit::OkClicked);
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmCHEdit::SetFieldsEnabled(bool enabled) {
  fieldsEnabled_ = enabled;
  for (QWidget* w : findChildren<QWidget*>()) {
    // The receive frequency, its caption and the buttons stay usable, so a frequency can be typed
    // in or the dialog left.
    if (w == rxFreq_ || w == rxFreqLabel_ || w == okButton_ || w == cancelButton_) continue;
    // Group boxes are left alone: disabling one would disable every control inside it, the receive
    // frequency box included.
    if (qobject_cast<QGroupBox*>(w) != nullptr) continue;
    // Only controls placed directly on the dialog or a group are switched; the widgets inside a
    // control follow their owner.
    if (w->parentWidget() != this && qobject_cast<QGroupBox*>(w->parentWidget()) == nullptr)
      continue;  // parts of a control
    w->setEnabled(enabled);
  }
  // The special channels have no PTT-ID code.
  const bool code = enabled && tr716::HasPttIdCode(editChannelNumber_);
  // Set after the loop so it overrides what the loop did to these three.
  pttIdCode_->setEnabled(code);
  pttIdCodeLabel_->setEnabled(code);
  pttIdDecode_->setEnabled(code);
}

void FrmCHEdit::RxFreqEdited() {
  if (loading_) return;
  const bool filled = !rxFreq_->text().isEmpty();
  // Switches only when the box goes from empty to filled or back.
  if (filled != fieldsEnabled_) SetFieldsEnabled(filled);
}

void FrmCHEdit::SignallingChanged() {
  if (loading_) return;
  ShowSignallingList();
  // The list that has just been shown starts at its first entry.
  if (const int t = SignalTypeShown(); t > 0 && signallingEntry_[t - 1]->count() > 0)
    signallingEntry_[t - 1]->setCurrentIndex(0);
  // The squelch modes offered depend on whether any signalling is chosen.
  RebuildSquelchList();
}

void FrmCHEdit::RxToneModeChanged() {
  if (loading_) return;
  RebuildSquelchList();
  ShowToneControls(false, rxToneMode_->currentIndex(), true);
}

void FrmCHEdit::TxToneModeChanged() {
  if (loading_) return;
  RebuildSquelchList();
  if (fieldsEnabled_) ShowToneControls(true, txToneMode_->currentIndex(), true);
}

void FrmCHEdit::PttIdKindChanged(QComboBox* changed, QComboBox* other) {
  if (loading_) return;
  // One PTT-ID kind at a time.
  if (changed->currentIndex() > 0) other->setCurrentIndex(0);
}

void FrmCHEdit::ReverseOrTalkaroundToggled(QCheckBox* toggled, QCheckBox* other) {
  if (loading_) return;
  // Reverse and talk-around exclude each other.
  if (toggled->isChecked()) other->setChecked(false);
  // Reverse feeds DecodingToneMode, so the offered squelch modes can change.
  RebuildSquelchList();
}

void FrmCHEdit::ShowSignallingList() {
  for (QComboBox* list : signallingEntry_) list->hide();
  const int t = SignalTypeShown();
  // The first item, or any name not in kSignalNames, leaves all three lists hidden.
  if (t < 1) return;
  signallingEntry_[t - 1]->show();
  // A list shown now takes on the current enabled state.
  signallingEntry_[t - 1]->setEnabled(fieldsEnabled_);
}

void FrmCHEdit::ShowToneControls(bool transmit, int mode, bool selectFirst) {
  QComboBox* ctcss = transmit ? txCtcss_ : rxCtcss_;
  QComboBox* dcs = transmit ? txDcs_ : rxDcs_;
  QCheckBox* inverted = transmit ? txDcsInvert_ : rxDcsInvert_;
  ctcss->hide();
  dcs->hide();
  inverted->hide();
  // Mode 0 shows neither list, mode 1 the CTCSS list, and mode 2 the DCS list with its inversion
  // box.
  if (mode == 1) {
    ctcss->show();
    if (selectFirst) ctcss->setCurrentIndex(0);
  } else if (mode == 2) {
    dcs->show();
    inverted->show();
    // After a user change the DCS row starts at code 000 with inversion off, and the box follows
    // whether fields are enabled.
    if (selectFirst) {
      dcs->setCurrentIndex(0);
      inverted->setEnabled(fieldsEnabled_);
      inverted->setChecked(false);
    }
  }
}

void FrmCHEdit::RebuildSquelchList() {
  // The mode chosen before the rebuild, kept by its number in the item data.
  const QVariant kept = squelch_->currentData();
  const int decoding = tr716::DecodingToneMode(rxToneMode_->currentIndex(),
                                               txToneMode_->currentIndex(), reverse_->isChecked());
  const bool signalling = signalling_->currentIndex() > 0;
  squelch_->clear();
  for (int f : tr716::OfferedSquelchModes(decoding, signalling))
    squelch_->addItem(squelchModes_[static_cast<std::size_t>(f)], f);
  const int at = kept.isValid() ? squelch_->findData(kept) : -1;
  // The earlier mode stays chosen when it is still offered. Otherwise the first item is chosen:
  // keeping 3 when only 0 to 2 are offered gives findData -1, hence item 0.
  squelch_->setCurrentIndex(std::max(at, 0));
}

// The transmit box follows the receive frequency, direction and offset as they are edited,
// so that OK, which takes direction and offset from the transmit box, keeps what was typed.
void FrmCHEdit::TxFromOffset() {
  const auto rx = FrequencyIn(rxFreq_);
  if (!rx) {
    // An empty receive box empties the transmit box. Text that is no number leaves the transmit
    // box as it is.
    if (rxFreq_->text().isEmpty()) txFreq_->clear();
    return;
  }
  // An offset box that holds no number counts as no offset at all.
  std::optional<tr716::Frequency> offset;
  // An offset that is no number becomes a default-constructed Frequency; an empty one stays
  // nullopt.
  if (!offset_->text().isEmpty()) offset = FrequencyIn(offset_).value_or(tr716::Frequency{});
  const tr716::Frequency tx = tr716::TransmitFromOffset(*rx, offset, offsetDir_->currentIndex());
  txFreq_->setText(FromUtf8(tx.Text(1)));
}

void FrmCHEdit::OffsetFromTx() {
  const auto rx = FrequencyIn(rxFreq_);
  const auto tx = FrequencyIn(txFreq_);
  // Runs only when both boxes hold numbers, so a half-typed transmit frequency leaves direction
  // and offset alone.
  if (!rx || !tx) return;
  const tr716::OffsetAndDirection od = tr716::OffsetFromTransmit(*rx, *tx);
  // Set from code, this does not fire activated, so TxFromOffset does not run again.
  offsetDir_->setCurrentIndex(od.direction);
  offset_->setText(FromUtf8(od.offset.Text(1)));
}

int FrmCHEdit::SignalTypeShown() const {
  const QString text = signalling_->currentText();
  for (int t = 1; t <= 3; ++t) {
    // Matched by text because list positions vary with the kinds shown; 0 means none.
    if (text == QLatin1String(kSignalNames[t - 1])) return t;
  }
  return 0;
}

void FrmCHEdit::OkClicked() {
  // Padded first, so both the box and the record built below carry the padded code.
  pttIdCode_->setText(FromRecord(tr716::PadPttIdCode(ToRecord(pttIdCode_->text()))));

  const tr716::ChannelOkAction action =
      tr716::ActionOnOk(ws_.Data.Channels, editChannelNumber_, rxFreq_->text().toStdString());
  switch (action) {
    case tr716::ChannelOkAction::RefuseEmptyVfo:
      // The dialog stays open with focus on the receive box.
      ws_.Prompts->Tell("VFO can't be null!");
      rxFreq_->setFocus();
      return;
    case tr716::ChannelOkAction::Delete:
      tr716::DeleteChannel(ws_.Data.Channels, editChannelNumber_, false);
      break;
    case tr716::ChannelOkAction::Modify:
    case tr716::ChannelOkAction::Add:
      // The dialog stays until both frequencies lie in the band: a band edge put in their
      // place would be a channel the user never asked for.
      if (RefuseOutOfBand(rxFreq_, rxFreqLabel_, false)) return;
      // An empty transmit box means simplex, so there is nothing to check.
      if (!txFreq_->text().trimmed().isEmpty() && RefuseOutOfBand(txFreq_, txFreqLabel_, true))
        return;
      if (action == tr716::ChannelOkAction::Add)
        AddNewUFreData(editChannelNumber_);
      else
        ModifyUFreData(editChannelNumber_);
      break;
  }
  // Run after a delete as well as after a change.
  tr716::FixChannelRefs(ws_.Data.Channels, ws_.Data.Scan, ws_.Data.Alert);
  accept();
}

bool FrmCHEdit::RefuseOutOfBand(QLineEdit* box, const QLabel* label, bool transmit) {
  const tr716::ModelIdentity& id = ws_.Identity;
  // Surrounding spaces do not count against the band check.
  const std::string text = box->text().trimmed().toStdString();
  const tr716::CheckedFrequency checked =
      transmit ? tr716::CheckTxFreq(id, text) : tr716::CheckRxFreq(id, text);
  if (!checked.problem) return false;
  const tr716::Frequency low = transmit ? id.TxLow : id.RxLow;
  const tr716::Frequency high = transmit ? id.TxHigh : id.RxHigh;
  constexpr auto kNeeded = tr716::Frequency::Decimals::Needed;
  // The band limits with an en dash between them, followed by " MHz".
  const QString limits = FromUtf8(low.Text(1, kNeeded) + "\u2013" + high.Text(1, kNeeded) + " MHz");
  QString caption = WithoutAccelerator(label->text()).trimmed();
  while (caption.endsWith(QLatin1Char(':')) || caption.endsWith(QChar(0xFF1A))) caption.chop(1);
  ws_.Prompts->Tell((LangQ(ws_.Language, tr716::texts::kFrequencyOutsideBand).arg(limits) +
                     QLatin1Char('\n') + caption + QStringLiteral(": ") + box->text())
                        .toStdString(),
                    tr716::PromptIcon::Warning);
  box->setFocus(Qt::OtherFocusReason);
  // The whole text is selected so that typing replaces it.
  box->selectAll();
  return true;
}

// Tells the problem as a warning, but returns checked.value either way.
tr716::Frequency FrmCHEdit::Accept(const tr716::CheckedFrequency& checked) {
  if (checked.problem) {
    ws_.Prompts->Tell(ws_.LangText(tr716::texts::kFrequencyBandLimitUsed) + "\n" + *checked.problem,
                      tr716::PromptIcon::Warning);
  }
  return checked.value;
}

// rec comes in by value: fields with no control keep what the given record held.
ChannelRecord FrmCHEdit::RecordFromControls(ChannelRecord rec) {
  const tr716::ModelIdentity& id = ws_.Identity;
  rec.StepIndex = IndexOf(step_);

  const tr716::Frequency rx = Accept(tr716::CheckRxFreq(id, rxFreq_->text().toStdString()));
  // The receive box is rewritten with three decimals, the value actually stored.
  rxFreq_->setText(FromUtf8(rx.Text(3)));
  rec.RxFreq = rx;

  std::string name;
  // Each box gives its first character, or a space when empty, so the name always has
  // nameChars_.size() characters.
  for (QLineEdit* box : nameChars_) {
    const std::string c = ToRecord(box->text().left(1));
    name += c.empty() ? std::string(" ") : c;
  }
  rec.Name = name;

  // The transmit box decides direction and offset; left empty it means simplex.
  const QString txText = txFreq_->text().trimmed();
  const tr716::Frequency tx =
      txText.isEmpty() ? rx : Accept(tr716::CheckTxFreq(id, txText.toStdString()));
  txFreq_->setText(FromUtf8(tx.Text(3)));
  // Direction and offset are recomputed from the transmit value, replacing whatever the offset
  // boxes held.
  const tr716::OffsetAndDirection od = tr716::OffsetFromTransmit(rx, tx);
  offsetDir_->setCurrentIndex(od.direction);
  offset_->setText(FromUtf8(od.offset.Text(1)));
  rec.OffsetDir = static_cast<std::int16_t>(od.direction);
  // The offset is checked from the text written just above, against the final receive frequency
  // and direction.
  rec.TxOffset = Accept(tr716::CheckOffset(id, offset_->text().toStdString(), rx, rec.OffsetDir));

  rec.Bandwidth = IndexOf(bandwidth_);
  rec.TxPower = IndexOf(power_);
  rec.SignalType = static_cast<std::int16_t>(SignalTypeShown());
  rec.DtmfCode = IndexOf(signallingEntry_[0]);
  // The entry number comes from the item's text; an empty list gives 0.
  rec.TwoToneEntry = static_cast<std::int16_t>(
      tr716::NumberOrDefault(signallingEntry_[1]->currentText().toStdString(), 0));
  rec.FiveToneEntry = static_cast<std::int16_t>(
      tr716::NumberOrDefault(signallingEntry_[2]->currentText().toStdString(), 0));
  rec.RxToneMode = IndexOf(rxToneMode_);
  rec.RxCtcss = IndexOf(rxCtcss_);
  rec.RxDcs = IndexOf(rxDcs_);
  rec.RxDcsInvert = Flag(rxDcsInvert_);
  rec.TxToneMode = IndexOf(txToneMode_);
  rec.TxCtcss = IndexOf(txCtcss_);
  rec.TxDcs = IndexOf(txDcs_);
  rec.TxDcsInvert = Flag(txDcsInvert_);
  rec.Scrambler = IndexOf(scrambler_);
  rec.DtmfPttId = IndexOf(dtmfPttId_);
  rec.FiveTonePttId = IndexOf(fiveTonePttId_);
  // No selection gives invalid data, which toInt turns into 0.
  rec.SquelchMode = static_cast<std::int16_t>(std::max(0, squelch_->currentData().toInt()));
  // The inverse of the DisplayItemOfValue mapping in ShowRecord.
  rec.ExtraDisplay = static_cast<std::int16_t>(tr716::DisplayValueOfItem(IndexOf(display_)));
  rec.BusyLock = IndexOf(busyLock_);
  rec.TxInhibit = Flag(txInhibit_);
  rec.Reverse = Flag(reverse_);
  rec.Talkaround = Flag(talkaround_);
  rec.Compander = Flag(compander_);
  rec.ScanSkip = Flag(scanSkip_);
  rec.PttIdDecode = Flag(pttIdDecode_);
  rec.ChannelCode = ToRecord(pttIdCode_->text());
  // Any record saved from the dialog is marked in use.
  rec.InUse = 1;
  // The frequencies went through the same rules as they were read from their boxes; what
  // is left for the rules here follows from the choices made (the DCS high flags).
  return tr716::ApplyChannelRules(rec, id).channel;
}

bool FrmCHEdit::ModifyUFreData(int rID) {
  auto& channels = ws_.Data.Channels;
  const auto it = std::find_if(channels.begin(), channels.end(),
                               [&](const ChannelRecord& c) { return c.ChannelNo == rID; });
  // A missing record is told and nothing changes.
  if (it == channels.end()) {
    ws_.Prompts->Tell("No Find Data!");
    return false;
  }
  *it = RecordFromControls(*it);
  return true;
}

void FrmCHEdit::AddNewUFreData(int rID) {
  ChannelRecord rec = RecordFromControls(tr716::BlankChannel(rID));
  // The stored record is given rID as its channel number whatever the conversion left there.
  rec.ChannelNo = static_cast<std::int16_t>(rID);
  ws_.Data.Channels.push_back(rec);
}
