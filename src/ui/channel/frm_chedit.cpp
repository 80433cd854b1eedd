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
#include <cmath>
#include <cstdint>
#include <span>
#include <string>

#include "model/channel_list.h"
#include "model/value_encodings.h"
#include "model/workspace.h"
#include "signalling/two_tone.h"
#include "ui/common/apply_language.h"
#include "ui/common/key_filters.h"
#include "ui/main/channel_grid_model.h"

using tr716::ChannelRecord;

namespace {

// Record texts are single-byte characters.
QString FromRecord(std::string_view s) {
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}
std::string ToRecord(const QString& s) {
  const QByteArray bytes = s.toLatin1();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}
QString FromUtf8(const std::string& s) { return QString::fromStdString(s); }

void Select(QComboBox* box, int index) {
  if (index < 0 || index >= box->count()) index = box->count() > 0 ? 0 : -1;
  box->setCurrentIndex(index);
}
std::int16_t IndexOf(const QComboBox* box) {
  return static_cast<std::int16_t>(std::max(0, box->currentIndex()));
}
std::int16_t Flag(const QCheckBox* box) { return box->isChecked() ? 1 : 0; }

// Frequencies compared in the record's 10 Hz units, free of binary rounding.
long long Units(double mhz) { return std::llround(mhz * 100000.0); }

constexpr const char* kSignalNames[] = {"DTMF", "2Tone", "5Tone"};  // SignalType 1..3

// Entry numbers of a call list kept as data-file bytes: each entry starts with its 16-bit
// little-endian Empty field, 0 meaning the entry is in use.
QStringList EntriesInUse(std::span<const std::uint8_t> bytes, std::size_t first, std::size_t stride,
                         int count) {
  QStringList numbers;
  for (int k = 0; k < count; ++k) {
    const std::size_t at = first + stride * static_cast<std::size_t>(k);
    if (at + 1 >= bytes.size()) break;
    const auto empty = static_cast<std::int16_t>(bytes[at] | (bytes[at + 1] << 8));
    if (empty == 0) numbers << QString::number(k);
  }
  return numbers;
}
// The 5-tone record: 307 bytes of settings, decode codes and PTT-ID codes, then 100 calls of
// 53 bytes.
QStringList TwoToneEntryItems(const tr716::TwoToneRecord& r) {
  QStringList numbers;
  for (int k : tr716::TwoToneEntriesInUse(r)) numbers << QString::number(k);
  return numbers;
}
QStringList FiveToneEntriesInUse(const tr716::FiveToneRecord& r) {
  return EntriesInUse(r.FileBytes, 307, 53, 100);
}

QLabel* FieldLabel(QWidget* parent, const QString& name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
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
  work_ = it != channels.end() ? *it : tr716::BlankChannel(editChannelNumber_);

  CreateControls();
  SetTextNumbers();
  ApplyLanguage(this, ws_.Language);
  // The tone labels join two texts, which one text number cannot carry.
  Label2[5]->setText(LangQ(ws_.Language, 1107) + QLatin1Char(' ') + LangQ(ws_.Language, 1112));
  Label2[10]->setText(LangQ(ws_.Language, 1107) + QLatin1Char(' ') + LangQ(ws_.Language, 1113));
  SetOkCancelCaptions(this, ws_.Language);
  LayOutControls();
  FillLists();
  ShowRecord();
  ConnectRules();
  tr716::InstallEnterMovesFocus(this);
  loading_ = false;
  Text1[0]->setFocus();
}

void FrmCHEdit::CreateControls() {
  using tr716::CharSet;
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

  Text1[0] = edit(QStringLiteral("Text1_0"), CharSet::Frequency, 10);
  Text1[10] = edit(QStringLiteral("Text1_10"), CharSet::Any, 10);
  Text1[1] = edit(QStringLiteral("Text1_1"), CharSet::Frequency, 10);
  for (int i = 2; i <= 8; ++i) {
    Text1[i] = edit(QStringLiteral("Text1_%1").arg(i), CharSet::Name, 1);
    Text1[i]->setAlignment(Qt::AlignCenter);
    tr716::InstallAdvanceAfterChar(Text1[i]);
  }
  Text2 = edit(QStringLiteral("Text2"), CharSet::Digits, 5);

  for (int i : {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 12, 13})
    Combo1[i] = combo(QStringLiteral("Combo1_%1").arg(i));
  Combo2 = combo(QStringLiteral("Combo2"));
  for (int i = 0; i < 4; ++i) Combo3[i] = combo(QStringLiteral("Combo3_%1").arg(i));
  for (int i = 0; i < 3; ++i) Combo4[i] = combo(QStringLiteral("Combo4_%1").arg(i));

  Check1 = check(QStringLiteral("Check1"));
  for (int i = 0; i < 2; ++i) {
    Check2[i] = check(QStringLiteral("Check2_%1").arg(i));
    Check4[i] = check(QStringLiteral("Check4_%1").arg(i));
  }
  Check5 = check(QStringLiteral("Check5"));
  Check6 = check(QStringLiteral("Check6"));
  Check7 = check(QStringLiteral("Check7"));

  for (int i = 0; i < 4; ++i) Label1[i] = FieldLabel(this, QStringLiteral("Label1_%1").arg(i));
  for (int i : {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 12, 13})
    Label2[i] = FieldLabel(this, QStringLiteral("Label2_%1").arg(i));
  Label3 = FieldLabel(this, QStringLiteral("Label3"));

  CommandOK = new QPushButton(this);
  CommandOK->setObjectName(QStringLiteral("CommandOK"));
  CommandOK->setDefault(true);
  CommandCancel = new QPushButton(this);
  CommandCancel->setObjectName(QStringLiteral("CommandCancel"));
}

void FrmCHEdit::SetTextNumbers() {
  TextId(this, 1300);
  const std::pair<QObject*, int> numbers[] = {
      {Label1[0], 1101},  {Label1[1], 1102},  {Label1[2], 1103}, {Label1[3], 1140},
      {Label2[0], 1104},  {Label2[1], 1106},  {Label2[2], 1109}, {Label2[4], 1110},
      {Label2[6], 1742},  {Label2[7], 1743},  {Label2[8], 1744}, {Label2[9], 1745},
      {Label2[12], 1116}, {Label2[13], 1717}, {Check1, 1105},    {Check4[0], 1207},
      {Check4[1], 1114},  {Check5, 1746},     {Check6, 1111},    {Check2[0], 1301},
      {Check2[1], 1301}};
  for (const auto& [object, n] : numbers) TextId(object, n);
  // These two captions are the same in every language.
  Check7->setText(QStringLiteral("PTTID Decode"));
  Label3->setText(QStringLiteral("PTTID Code"));
}

void FrmCHEdit::LayOutControls() {
  const QFontMetrics fm(font());
  const int frame = 2 * fm.horizontalAdvance(QLatin1Char(' ')) + 12;
  const int freqWidth = fm.horizontalAdvance(QStringLiteral("0000.00000")) + frame;
  const int charWidth = fm.horizontalAdvance(QLatin1Char('W')) + 12;
  Text1[0]->setFixedWidth(freqWidth);
  Text1[10]->setFixedWidth(freqWidth);
  Text1[1]->setFixedWidth(freqWidth);
  for (int i = 2; i <= 8; ++i) Text1[i]->setFixedWidth(charWidth);
  Text2->setFixedWidth(fm.horizontalAdvance(QStringLiteral("000000")) + frame);
  // The tone value lists share a place with their counterparts; keep it while both hide.
  for (QWidget* w : {static_cast<QWidget*>(Combo3[0]), static_cast<QWidget*>(Combo3[1]),
                     static_cast<QWidget*>(Check2[0]), static_cast<QWidget*>(Check2[1])}) {
    QSizePolicy policy = w->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
  }

  const auto group = [this] {
    auto* box = new QGroupBox(this);
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(7);  // the gap between a label and its control
    return std::pair{box, grid};
  };
  const auto row = [](QGridLayout* grid, int r, int c, QLabel* label, QWidget* field,
                      int span = 1) {
    grid->addWidget(label, r, c);
    grid->addWidget(field, r, c + 1, 1, span);
    label->setBuddy(field);
  };

  // Frequencies and name.
  auto [freqBox, freq] = group();
  row(freq, 0, 0, Label1[0], Text1[0]);
  row(freq, 0, 3, Label1[3], Text1[10]);
  auto* offset = new QHBoxLayout;
  offset->addWidget(Combo2);
  offset->addWidget(Text1[1]);
  offset->addStretch(1);
  freq->addWidget(Label1[1], 1, 0);
  freq->addLayout(offset, 1, 1);
  Label1[1]->setBuddy(Combo2);
  row(freq, 1, 3, Label2[0], Combo1[0]);
  auto* name = new QHBoxLayout;
  name->setSpacing(2);
  for (int i = 2; i <= 8; ++i) name->addWidget(Text1[i]);
  name->addStretch(1);
  freq->addWidget(Label1[2], 2, 0);
  freq->addLayout(name, 2, 1, 1, 4);
  Label1[2]->setBuddy(Text1[2]);
  freq->setColumnMinimumWidth(2, 24);
  freq->setColumnStretch(5, 1);

  // Radio settings.
  auto [radioBox, radio] = group();
  row(radio, 0, 0, Label2[1], Combo1[1]);
  row(radio, 1, 0, Label2[2], Combo1[2]);
  row(radio, 2, 0, Label2[13], Combo1[13]);
  row(radio, 3, 0, Label2[6], Combo1[6]);
  row(radio, 4, 0, Label2[12], Combo1[12]);
  radio->setColumnStretch(1, 1);

  // Switches.
  auto [switchBox, switches] = group();
  switches->addWidget(Check1, 0, 0);
  switches->addWidget(Check6, 0, 1);
  switches->addWidget(Check4[0], 1, 0);
  switches->addWidget(Check4[1], 1, 1);
  switches->addWidget(Check5, 2, 0);

  // Tones and squelch.
  auto [toneBox, tone] = group();
  for (int set = 0; set < 2; ++set) {
    QLabel* label = Label2[set == 0 ? 5 : 10];
    QComboBox* mode = Combo1[set == 0 ? 5 : 10];
    row(tone, set, 0, label, mode);
    tone->addWidget(Combo3[set], set, 2);
    tone->addWidget(Combo3[set + 2], set, 2);
    tone->addWidget(Check2[set], set, 3);
  }
  row(tone, 2, 0, Label2[9], Combo1[9], 3);
  tone->setColumnStretch(2, 1);

  // Selective calling.
  auto [signalBox, signal] = group();
  row(signal, 0, 0, Label2[4], Combo1[4]);
  for (QComboBox* list : Combo4) signal->addWidget(list, 0, 2, 1, 2);
  row(signal, 1, 0, Label2[7], Combo1[7], 3);
  row(signal, 2, 0, Label2[8], Combo1[8], 3);
  row(signal, 3, 0, Label3, Text2);
  signal->addWidget(Check7, 3, 2, 1, 2);
  signal->setColumnStretch(3, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(CommandOK);
  buttons->addWidget(CommandCancel);

  auto* left = new QVBoxLayout;
  left->addWidget(radioBox);
  left->addWidget(switchBox);
  left->addStretch(1);
  auto* right = new QVBoxLayout;
  right->addWidget(toneBox);
  right->addWidget(signalBox);
  right->addStretch(1);
  auto* columns = new QHBoxLayout;
  columns->addLayout(left, 2);
  columns->addLayout(right, 3);

  auto* top = new QVBoxLayout(this);
  top->addWidget(freqBox);
  top->addLayout(columns);
  top->addLayout(buttons);
  top->setSizeConstraint(QLayout::SetFixedSize);

  // The keyboard walks the form in reading order, group by group.
  std::vector<QWidget*> order = {Text1[0], Text1[10], Combo2, Text1[1], Combo1[0]};
  for (int i = 2; i <= 8; ++i) order.push_back(Text1[i]);
  for (QWidget* w : std::initializer_list<QWidget*>{
           Combo1[1], Combo1[2], Combo1[13], Combo1[6], Combo1[12],   Check1,
           Check6,    Check4[0], Check4[1],  Check5,    Combo1[5],    Combo3[0],
           Combo3[2], Check2[0], Combo1[10], Combo3[1], Combo3[3],    Check2[1],
           Combo1[9], Combo1[4], Combo4[0],  Combo4[1], Combo4[2],    Combo1[7],
           Combo1[8], Text2,     Check7,     CommandOK, CommandCancel}) {
    order.push_back(w);
  }
  for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void FrmCHEdit::FillLists() {
  const auto& lang = ws_.Language;
  const auto texts = [&](std::initializer_list<int> numbers) {
    QStringList items;
    for (int n : numbers) items << LangQ(lang, n);
    return items;
  };

  for (const auto& step : StepList(ws_.Identity.BandCode)) Combo1[0]->addItem(FromUtf8(step));
  Combo1[1]->addItems(
      {QStringLiteral("25KHz"), QStringLiteral("20KHz"), QStringLiteral("12.5KHz")});
  Combo1[2]->addItems(texts({1204, 1221, 1205}));

  Combo1[4]->addItem(LangQ(lang, 1206));
  if (ws_.Flags.ShowDtmf) Combo1[4]->addItem(QLatin1String(kSignalNames[0]));
  if (ws_.Flags.Show2Tone) Combo1[4]->addItem(QLatin1String(kSignalNames[1]));
  if (ws_.Flags.Show5Tone) Combo1[4]->addItem(QLatin1String(kSignalNames[2]));
  for (int m = 1; m <= 16; ++m) Combo4[0]->addItem(QStringLiteral("M%1").arg(m));
  Combo4[1]->addItems(TwoToneEntryItems(ws_.Data.TwoTone));
  Combo4[2]->addItems(FiveToneEntriesInUse(ws_.Data.FiveTone));

  QStringList ctcss;
  for (const auto& tone : CtcssTones()) ctcss << FromUtf8(tone);
  QStringList dcs;
  for (int code = 0; code < 512; ++code)
    dcs << QStringLiteral("%1").arg(code, 3, 8, QLatin1Char('0'));
  for (int set = 0; set < 2; ++set) {
    Combo1[set == 0 ? 5 : 10]->addItems(
        {LangQ(lang, 1206), QStringLiteral("CTCSS"), QStringLiteral("DCS")});
    Combo3[set]->addItems(ctcss);
    Combo3[set + 2]->addItems(dcs);
  }

  Combo1[6]->addItems(texts({1755, 1756}));
  Combo1[7]->addItems(texts({1755, 1765, 1766, 1767}));
  Combo1[8]->addItems(texts({1755, 1765, 1766, 1767}));
  Label2[7]->setVisible(ws_.Flags.ShowDtmf != 0);
  Combo1[7]->setVisible(ws_.Flags.ShowDtmf != 0);
  Label2[8]->setVisible(ws_.Flags.Show5Tone != 0);
  Combo1[8]->setVisible(ws_.Flags.Show5Tone != 0);

  // Display: text 1213 is not offered, so the items above 2 stand for the value plus one.
  Combo1[12]->addItems(texts({1210, 1211, 1212, 1214, 1215, 1216, 1217, 1218, 1219, 1220}));
  Combo1[13]->addItems({LangQ(lang, 1755), QStringLiteral("Repeater"), QStringLiteral("Busy")});
  Combo2->addItems({LangQ(lang, 1210), QStringLiteral("-"), QStringLiteral("+")});

  squelchModes_.clear();
  for (int n = 1784; n <= 1788; ++n) squelchModes_.push_back(LangQ(lang, n));
}

void FrmCHEdit::ShowRecord() {
  const ChannelRecord& r = work_;
  Text1[0]->setText(FromUtf8(tr716::RxFreqDisplay(ws_, r.RxFreq)));
  Select(Combo2, r.OffsetDir);
  Text1[1]->setText(FromUtf8(tr716::TxFreqDisplay(ws_, r.TxOffset)));
  TxFromOffset();

  const QString name = FromRecord(tr716::TrimFixed(r.Name));
  for (int i = 2; i <= 8; ++i) Text1[i]->setText(name.mid(i - 2, 1));

  Select(Combo1[0], r.StepIndex);
  Select(Combo1[1], r.Bandwidth);
  Select(Combo1[2], r.TxPower == 3 ? 2 : r.TxPower);
  Select(Combo1[4], r.SignalType >= 1 && r.SignalType <= 3
                        ? Combo1[4]->findText(QLatin1String(kSignalNames[r.SignalType - 1]))
                        : 0);
  Select(Combo4[0], r.DtmfCode);
  Select(Combo4[1], Combo4[1]->findText(QString::number(r.TwoToneEntry)));
  Select(Combo4[2], Combo4[2]->findText(QString::number(r.FiveToneEntry)));

  Select(Combo1[5], r.RxToneMode);
  Select(Combo3[0], r.RxCtcss);
  Select(Combo3[2], r.RxDcs);
  Check2[0]->setChecked(r.RxDcsInvert != 0);
  Select(Combo1[10], r.TxToneMode);
  Select(Combo3[1], r.TxCtcss);
  Select(Combo3[3], r.TxDcs);
  Check2[1]->setChecked(r.TxDcsInvert != 0);

  Select(Combo1[6], r.Scrambler);
  Select(Combo1[7], r.DtmfPttId);
  Select(Combo1[8], r.FiveTonePttId);
  const int display = r.ExtraDisplay;
  Select(Combo1[12], display <= 2 ? display : display == 3 ? -1 : display - 1);
  Select(Combo1[13], r.BusyLock);

  Check1->setChecked(r.TxInhibit != 0);
  Check4[0]->setChecked(r.Reverse != 0);
  Check4[1]->setChecked(r.Talkaround != 0);
  Check5->setChecked(r.Compander != 0);
  Check6->setChecked(r.ScanSkip != 0);
  Check7->setChecked(r.PttIdDecode != 0);
  Text2->setText(FromRecord(tr716::TrimFixed(r.ChannelCode)).left(5));

  const std::string rx = tr716::TrimFixed(r.RxFreq);
  fieldsEnabled_ = !rx.empty() && rx != tr716::kNoFrequency;
  ShowSignallingList();
  ShowToneControls(0, Combo1[5]->currentIndex(), false);
  ShowToneControls(1, Combo1[10]->currentIndex(), false);
  RebuildSquelchList();
  for (int i = 0; i < Combo1[9]->count(); ++i) {
    if (Combo1[9]->itemData(i).toInt() == r.SquelchMode) Combo1[9]->setCurrentIndex(i);
  }
  SetFieldsEnabled(fieldsEnabled_);
}

void FrmCHEdit::ConnectRules() {
  connect(Text1[0], &QLineEdit::textChanged, this, [this] { Text1_Change(0); });
  connect(Text1[0], &QLineEdit::textEdited, this, &FrmCHEdit::TxFromOffset);
  connect(Text1[1], &QLineEdit::textEdited, this, &FrmCHEdit::TxFromOffset);
  connect(Combo2, &QComboBox::activated, this, &FrmCHEdit::TxFromOffset);
  connect(Text1[10], &QLineEdit::textEdited, this, &FrmCHEdit::OffsetFromTx);
  for (int i : {4, 5, 7, 8, 10}) {
    connect(Combo1[i], &QComboBox::currentIndexChanged, this, [this, i] { Combo1_Click(i); });
  }
  for (int i = 0; i < 2; ++i)
    connect(Check4[i], &QCheckBox::toggled, this, [this, i] { Check4_Click(i); });
  connect(CommandOK, &QPushButton::clicked, this, &FrmCHEdit::CommandOK_Click);
  connect(CommandCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmCHEdit::SetFieldsEnabled(bool enabled) {
  fieldsEnabled_ = enabled;
  for (QWidget* w : findChildren<QWidget*>()) {
    if (w == Text1[0] || w == Label1[0] || w == CommandOK || w == CommandCancel) continue;
    if (qobject_cast<QGroupBox*>(w) != nullptr) continue;
    if (w->parentWidget() != this && qobject_cast<QGroupBox*>(w->parentWidget()) == nullptr)
      continue;  // parts of a control
    w->setEnabled(enabled);
  }
  // The special channels have no PTT-ID code.
  const bool code = enabled && HasPttIdCode();
  Text2->setEnabled(code);
  Label3->setEnabled(code);
  Check7->setEnabled(code);
}

void FrmCHEdit::Text1_Change(int index) {
  if (loading_ || index != 0) return;
  const bool filled = !Text1[0]->text().isEmpty();
  if (filled != fieldsEnabled_) SetFieldsEnabled(filled);
}

void FrmCHEdit::Combo1_Click(int index) {
  if (loading_) return;
  switch (index) {
    case 4:
      ShowSignallingList();
      if (const int t = SignalTypeShown(); t > 0 && Combo4[t - 1]->count() > 0)
        Combo4[t - 1]->setCurrentIndex(0);
      RebuildSquelchList();
      break;
    case 5:
      RebuildSquelchList();
      ShowToneControls(0, Combo1[5]->currentIndex(), true);
      break;
    case 10:
      RebuildSquelchList();
      if (fieldsEnabled_) ShowToneControls(1, Combo1[10]->currentIndex(), true);
      break;
    case 7:
      // One PTT-ID kind at a time.
      if (Combo1[7]->currentIndex() > 0) Combo1[8]->setCurrentIndex(0);
      break;
    case 8:
      if (Combo1[8]->currentIndex() > 0) Combo1[7]->setCurrentIndex(0);
      break;
    default:
      break;
  }
}

void FrmCHEdit::Check4_Click(int index) {
  if (loading_) return;
  // Reverse and talk-around exclude each other.
  if (Check4[index]->isChecked()) Check4[1 - index]->setChecked(false);
  RebuildSquelchList();
}

void FrmCHEdit::ShowSignallingList() {
  for (QComboBox* list : Combo4) list->hide();
  const int t = SignalTypeShown();
  if (t < 1) return;
  Combo4[t - 1]->show();
  Combo4[t - 1]->setEnabled(fieldsEnabled_);
}

void FrmCHEdit::ShowToneControls(int set, int mode, bool selectFirst) {
  QComboBox* ctcss = Combo3[set];
  QComboBox* dcs = Combo3[set + 2];
  QCheckBox* inverted = Check2[set];
  ctcss->hide();
  dcs->hide();
  inverted->hide();
  if (mode == 1) {
    ctcss->show();
    if (selectFirst) ctcss->setCurrentIndex(0);
  } else if (mode == 2) {
    dcs->show();
    inverted->show();
    if (selectFirst) {
      dcs->setCurrentIndex(0);
      inverted->setEnabled(fieldsEnabled_);
      inverted->setChecked(false);
    }
  }
}

void FrmCHEdit::RebuildSquelchList() {
  const QVariant kept = Combo1[9]->currentData();
  // While reversed the radio decodes with the transmit tone set.
  const int decodeMode =
      Check4[0]->isChecked() ? Combo1[10]->currentIndex() : Combo1[5]->currentIndex();
  const bool signalling = Combo1[4]->currentIndex() > 0;
  std::vector<int> offered = {0};
  if (decodeMode > 0) {
    offered.push_back(1);
    if (signalling) offered.insert(offered.end(), {2, 3, 4});
  } else if (signalling) {
    offered.push_back(2);
  }
  Combo1[9]->clear();
  for (int f : offered) Combo1[9]->addItem(squelchModes_[static_cast<std::size_t>(f)], f);
  const int at = kept.isValid() ? Combo1[9]->findData(kept) : -1;
  Combo1[9]->setCurrentIndex(std::max(at, 0));
}

// The transmit box follows the receive frequency, direction and offset as they are edited,
// so that OK, which takes direction and offset from the transmit box, keeps what was typed.
void FrmCHEdit::TxFromOffset() {
  const auto rx = tr716::NumberFromText(Text1[0]->text().toStdString());
  if (!rx) {
    if (Text1[0]->text().isEmpty()) Text1[10]->clear();
    return;
  }
  const QString offsetText = Text1[1]->text();
  double tx = *rx;
  if (!offsetText.isEmpty()) {
    const double offset = tr716::NumberFromText(offsetText.toStdString()).value_or(0);
    if (Combo2->currentIndex() == 1) tx = *rx - offset;
    if (Combo2->currentIndex() == 2) tx = *rx + offset;
  }
  Text1[10]->setText(FromUtf8(tr716::FormatFixed(tx, 1, 5)));
}

void FrmCHEdit::OffsetFromTx() {
  const auto rx = tr716::NumberFromText(Text1[0]->text().toStdString());
  const auto tx = tr716::NumberFromText(Text1[10]->text().toStdString());
  if (!rx || !tx) return;
  const long long diff = Units(*tx) - Units(*rx);
  Combo2->setCurrentIndex(diff < 0 ? 1 : diff > 0 ? 2 : 0);
  Text1[1]->setText(FromUtf8(tr716::FormatFixed(std::llabs(diff) / 100000.0, 1, 5)));
}

int FrmCHEdit::SignalTypeShown() const {
  const QString text = Combo1[4]->currentText();
  for (int t = 1; t <= 3; ++t) {
    if (text == QLatin1String(kSignalNames[t - 1])) return t;
  }
  return 0;
}

void FrmCHEdit::CommandOK_Click() {
  QString code = Text2->text();
  while (code.size() < 5) code += QLatin1Char('0');
  Text2->setText(code);

  const std::string rx = Text1[0]->text().toStdString();
  if (rx.empty() || !tr716::NumberFromText(rx)) {
    if (editChannelNumber_ == tr716::kChannelVFO) {
      ws_.Prompts->Tell("VFO can't be null!");
      Text1[0]->setFocus();
      return;
    }
    tr716::DeleteChannel(ws_.Data.Channels, editChannelNumber_, false);
  } else if (tr716::ChannelExists(ws_.Data.Channels, editChannelNumber_)) {
    ModifyUFreData(editChannelNumber_);
  } else {
    AddNewUFreData(editChannelNumber_);
  }
  tr716::FixChannelRefs(ws_);
  accept();
}

ChannelRecord FrmCHEdit::RecordFromControls(ChannelRecord rec) {
  rec.StepIndex = IndexOf(Combo1[0]);

  const std::string rx = tr716::CheckRxFreq(ws_, Text1[0]->text().toStdString());
  Text1[0]->setText(FromUtf8(rx));
  rec.RxFreq = tr716::ToFreqDigits(rx);

  std::string name;
  for (int i = 2; i <= 8; ++i) {
    const std::string c = ToRecord(Text1[i]->text().left(1));
    name += c.empty() ? std::string(" ") : c;
  }
  rec.Name = name;

  // The transmit box decides direction and offset; left empty it means simplex.
  const QString txText = Text1[10]->text().trimmed();
  const std::string tx = txText.isEmpty() ? rx : tr716::CheckTxFreq(ws_, txText.toStdString());
  Text1[10]->setText(FromUtf8(tx));
  const auto rxValue = tr716::NumberFromText(rx);
  const auto txValue = tr716::NumberFromText(tx);
  if (rxValue && txValue) {
    const long long diff = Units(*txValue) - Units(*rxValue);
    Combo2->setCurrentIndex(diff < 0 ? 1 : diff > 0 ? 2 : 0);
    Text1[1]->setText(FromUtf8(tr716::FormatFixed(std::llabs(diff) / 100000.0, 1, 5)));
  } else {
    Text1[1]->clear();
  }
  rec.OffsetDir = IndexOf(Combo2);
  rec.TxOffset = tr716::ToFreqDigits(
      tr716::CheckOffset(ws_, Text1[1]->text().toStdString(), rx, rec.OffsetDir));

  rec.Bandwidth = IndexOf(Combo1[1]);
  rec.TxPower = IndexOf(Combo1[2]);
  rec.SignalType = static_cast<std::int16_t>(SignalTypeShown());
  rec.DtmfCode = IndexOf(Combo4[0]);
  rec.TwoToneEntry =
      static_cast<std::int16_t>(tr716::NumberOrDefault(Combo4[1]->currentText().toStdString(), 0));
  rec.FiveToneEntry =
      static_cast<std::int16_t>(tr716::NumberOrDefault(Combo4[2]->currentText().toStdString(), 0));
  rec.RxToneMode = IndexOf(Combo1[5]);
  rec.RxCtcss = IndexOf(Combo3[0]);
  rec.RxDcs = IndexOf(Combo3[2]);
  rec.RxDcsInvert = Flag(Check2[0]);
  rec.TxToneMode = IndexOf(Combo1[10]);
  rec.TxCtcss = IndexOf(Combo3[1]);
  rec.TxDcs = IndexOf(Combo3[3]);
  rec.TxDcsInvert = Flag(Check2[1]);
  rec.Scrambler = IndexOf(Combo1[6]);
  rec.DtmfPttId = IndexOf(Combo1[7]);
  rec.FiveTonePttId = IndexOf(Combo1[8]);
  rec.SquelchMode = static_cast<std::int16_t>(std::max(0, Combo1[9]->currentData().toInt()));
  const int display = IndexOf(Combo1[12]);
  rec.ExtraDisplay = static_cast<std::int16_t>(display <= 2 ? display : display + 1);
  rec.BusyLock = IndexOf(Combo1[13]);
  rec.TxInhibit = Flag(Check1);
  rec.Reverse = Flag(Check4[0]);
  rec.Talkaround = Flag(Check4[1]);
  rec.Compander = Flag(Check5);
  rec.ScanSkip = Flag(Check6);
  rec.PttIdDecode = Flag(Check7);
  rec.ChannelCode = ToRecord(Text2->text());
  rec.InUse = 1;
  return rec;
}

bool FrmCHEdit::ModifyUFreData(int rID) {
  auto& channels = ws_.Data.Channels;
  const auto it = std::find_if(channels.begin(), channels.end(),
                               [&](const ChannelRecord& c) { return c.ChannelNo == rID; });
  if (it == channels.end()) {
    ws_.Prompts->Tell("No Find Data!");
    return false;
  }
  *it = RecordFromControls(*it);
  return true;
}

void FrmCHEdit::AddNewUFreData(int rID) {
  ChannelRecord rec = RecordFromControls(tr716::BlankChannel(rID));
  rec.ChannelNo = static_cast<std::int16_t>(rID);
  ws_.Data.Channels.push_back(rec);
}
