/*
 * Builds the options dialog from the option record and the data set's two key locks, keeps list 1
 * and list 18 in step with list 0 while the user edits, and writes everything back on OK. The
 * constructor runs a fixed sequence: controls, text numbers, language, layout, list items, then
 * the record's values. Only after that does loaded_ let list 0 drive lists 1 and 18. Until OK
 * nothing in the data set changes, and OK either refuses the password and stays open or replaces
 * the whole option record in one step.
 */
#include "ui/editors/frm_option.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <string>

#include "image/workspace.h"
#include "model/option_codec.h"
#include "model/option_rules.h"
#include "model/value_encodings.h"
#include "ui/common/apply_language.h"
#include "ui/common/fit_screen.h"
#include "ui/common/key_filters.h"
#include "ui/common/qt_text.h"
#include "ui/editors/editor_widgets.h"

using namespace tr716;
using namespace tr716::editors;

namespace {

// The lists in the two columns of the form, top to bottom; list 18 sits beside list 0.
constexpr int kLeftColumn[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
// List 18 is in neither column because the layout puts it in list 0's row, so the right column
// jumps from 17 to 19.
constexpr int kRightColumn[] = {12, 13, 14, 15, 16, 17, 19, 20, 21, 22, 23};
constexpr int kChannelDisplayList = 18;
// From here up to kLists every list is reserved: no items, no click handler, disabled, and
// captioned by text numbers counted from 1720.
constexpr int kFirstReservedList = 19;

// The form's layout uses SetFixedSize, so a hidden control would give up its space and the form
// would resize each time list 18 or the password row is shown or hidden.
void KeepPlaceWhenHidden(QWidget* w) {
  QSizePolicy policy = w->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  w->setSizePolicy(policy);
}

}  // namespace

FrmOption::FrmOption(tr716::Workspace& ws, QWidget* parent) : QDialog(parent), ws_(ws) {
  setObjectName(QStringLiteral("FrmOption"));
  setModal(true);
  CreateControls();
  SetTextNumbers();
  ApplyLanguage(this, ws_.Language);
  SetOkCancelCaptions(this, ws_.Language);
  // Layout comes after the language because it measures the dialog's font for the box widths and
  // reads Label2's translated caption for the boxes' accessible names.
  LayOutControls();
  FillLists();
  // FillLists must come first: ShowRecord finds positions from each list's item count and the
  // channel list's texts.
  ShowRecord();
  tr716::InstallEnterMovesFocus(this);
  tr716::FitToScreen(this);
  // Set only now, so the index changes made while filling and showing the lists are ignored by
  // Combo1_Click and do not replace the record's list 1 value with the display-mode rule.
  loaded_ = true;
  Combo1[0]->setFocus();
}

void FrmOption::CreateControls() {
  for (int i = 0; i < kLists; ++i) {
    Combo1[i] = NamedList(this, QStringLiteral("Combo1_%1").arg(i));
    // Label1[18] stays null, and every loop and column that touches Label1 skips list 18.
    if (i != kChannelDisplayList) Label1[i] = NamedLabel(this, QStringLiteral("Label1_%1").arg(i));
  }
  for (int j = 0; j < 6; ++j) {
    Check1[j] = new QCheckBox(this);
    Check1[j]->setObjectName(QStringLiteral("Check1_%1").arg(j));
  }
  for (int i = 0; i < 7; ++i) {
    Text1[i] = new QLineEdit(this);
    Text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
    Text1[i]->setMaxLength(1);
    Text1[i]->setAlignment(Qt::AlignCenter);
    // The radio's display shows neither "\" nor "~".
    tr716::InstallTextBoxRules(Text1[i], tr716::CharSet::Name);
    tr716::InstallAdvanceAfterChar(Text1[i]);
  }
  Check2 = new QCheckBox(this);
  Check2->setObjectName(QStringLiteral("Check2"));
  Text2 = new QLineEdit(this);
  Text2->setObjectName(QStringLiteral("Text2"));
  // Six digits fill the field; a seventh is refused rather than cut off at OK.
  Text2->setMaxLength(static_cast<int>(tr716::kPowerOnPasswordDigits));
  tr716::InstallTextBoxRules(Text2, tr716::CharSet::Digits);
  Label2 = NamedLabel(this, QStringLiteral("Label2"));
  Label3 = NamedLabel(this, QStringLiteral("Label3"));

  CommandOK = new QPushButton(this);
  CommandOK->setObjectName(QStringLiteral("CommandOK"));
  CommandOK->setDefault(true);
  CommandCancel = new QPushButton(this);
  CommandCancel->setObjectName(QStringLiteral("CommandCancel"));

  for (int i = 0; i < kLists; ++i) {
    // The channel list and the reserved lists never drive other lists, so they get no handler.
    if (i == tr716::kOptionChannelList || i >= kFirstReservedList) continue;
    connect(Combo1[i], &QComboBox::currentIndexChanged, this, [this, i] { Combo1_Click(i); });
  }
  // Toggling shows or hides the password row at once; the password itself is only read at OK.
  connect(Check2, &QCheckBox::toggled, this, [this](bool on) { EnablePassWord(on ? 1 : 0); });
  connect(CommandOK, &QPushButton::clicked, this, &FrmOption::CommandOK_Click);
  connect(CommandCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmOption::SetTextNumbers() {
  TextId(this, 1701);
  // Captions 0..17 take text numbers 1702..1719, and the reserved lists continue at 1720, so list
  // 20 gets 1721.
  for (int i = 0; i <= 17; ++i) TextId(Label1[i], 1702 + i);
  for (int i = kFirstReservedList; i < kLists; ++i)
    TextId(Label1[i], 1720 + i - kFirstReservedList);
  for (int j = 0; j < 6; ++j) TextId(Check1[j], 1730 + j);
  TextId(Check2, 1737);
  TextId(Label3, 1738);
  TextId(Label2, 1739);
}

void FrmOption::LayOutControls() {
  const QFontMetrics fm(font());
  // Each power-on box is one 'W' wide plus 14 pixels; the password box fits seven digits, one more
  // than it accepts.
  for (QLineEdit* box : Text1) box->setFixedWidth(fm.horizontalAdvance(QLatin1Char('W')) + 14);
  Text2->setFixedWidth(fm.horizontalAdvance(QStringLiteral("0000000")) + 14);
  KeepPlaceWhenHidden(Combo1[kChannelDisplayList]);
  KeepPlaceWhenHidden(Text2);
  KeepPlaceWhenHidden(Label3);

  const auto column = [this](const auto& lists) {
    auto* box = new QGroupBox(this);
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(6);  // the gap between a caption and its list
    int row = 0;
    for (int i : lists) {
      grid->addWidget(Label1[i], row, 0);
      Label1[i]->setBuddy(Combo1[i]);
      // List 0 and list 18 share one row, each taking half of it, which is why list 18 has no
      // caption.
      if (i == 0) {
        auto* pair = new QHBoxLayout;
        pair->addWidget(Combo1[0], 1);
        pair->addWidget(Combo1[kChannelDisplayList], 1);
        grid->addLayout(pair, row, 1);
      } else {
        grid->addWidget(Combo1[i], row, 1);
      }
      // A setting the radio never receives says so beside it, so that nobody waits for the
      // radio to change.
      if (const auto field = tr716::OptionListField(i); field && !tr716::OptionFieldSent(field)) {
        auto* note =
            new QLabel(QStringLiteral("(%1)").arg(LangQ(ws_.Language, texts::kKeptInFile)), this);
        note->setObjectName(QStringLiteral("LabelKeptInFile_%1").arg(i));
        note->setToolTip(LangQ(ws_.Language, texts::kKeptInFileTip));
        note->setEnabled(false);  // drawn grey: a remark, not a control
        grid->addWidget(note, row, 2);
      }
      ++row;
    }
    grid->setColumnStretch(1, 1);
    // The empty row after the last list takes any spare height, so the right column, one list
    // shorter, keeps its lists at the top.
    grid->setRowStretch(row, 1);
    return box;
  };

  auto* switches = new QGroupBox(this);
  auto* switchGrid = new QGridLayout(switches);
  // Filled down first in three rows: switch j goes to row j % 3, column j / 3, so switch 4 sits in
  // row 1 of the second column.
  for (int j = 0; j < 6; ++j) switchGrid->addWidget(Check1[j], j % 3, j / 3);

  auto* powerOn = new QGroupBox(this);
  auto* powerGrid = new QGridLayout(powerOn);
  powerGrid->setHorizontalSpacing(6);
  auto* chars = new QHBoxLayout;
  chars->setSpacing(2);
  for (QLineEdit* box : Text1) chars->addWidget(box);
  chars->addStretch(1);
  powerGrid->addWidget(Label2, 0, 0);
  // The caption is the first box's access key; a screen reader names each box by its place.
  for (std::size_t i = 0; i < Text1.size(); ++i)
    Text1[i]->setAccessibleName(
        CharacterBoxName(ws_.Language, Label2->text(), static_cast<int>(i) + 1));
  powerGrid->addLayout(chars, 0, 1);
  Label2->setBuddy(Text1[0]);
  powerGrid->addWidget(Check2, 1, 0, 1, 2);
  auto* password = new QHBoxLayout;
  password->addWidget(Text2);
  password->addStretch(1);
  powerGrid->addWidget(Label3, 2, 0);
  powerGrid->addLayout(password, 2, 1);
  Label3->setBuddy(Text2);
  powerGrid->setColumnStretch(1, 1);

  auto* lists = new QHBoxLayout;
  lists->addWidget(column(kLeftColumn), 1);
  lists->addWidget(column(kRightColumn), 1);
  auto* lower = new QHBoxLayout;
  lower->addWidget(switches, 1);
  lower->addWidget(powerOn, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(CommandOK);
  buttons->addWidget(CommandCancel);

  auto* top = new QVBoxLayout(this);
  top->addLayout(lists);
  top->addLayout(lower);
  top->addLayout(buttons);
  top->setSizeConstraint(QLayout::SetFixedSize);

  // The keyboard walks the form in reading order.
  std::vector<QWidget*> order;
  for (int i : kLeftColumn) {
    order.push_back(Combo1[i]);
    if (i == 0) order.push_back(Combo1[kChannelDisplayList]);
  }
  for (int i : kRightColumn) order.push_back(Combo1[i]);
  for (QCheckBox* box : Check1) order.push_back(box);
  for (QLineEdit* box : Text1) order.push_back(box);
  for (QWidget* w : {static_cast<QWidget*>(Check2), static_cast<QWidget*>(Text2),
                     static_cast<QWidget*>(CommandOK), static_cast<QWidget*>(CommandCancel)})
    order.push_back(w);
  // Each widget is linked to the next, so Tab runs through the vector from list 0 to Cancel.
  for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void FrmOption::FillLists() {
  const TextLookup text = ws_.Texts();
  for (int i = 0; i < tr716::kOptionLists; ++i) {
    if (i == tr716::kOptionChannelList) continue;
    SetItems(Combo1[i], ToQStrings(tr716::OptionListItems(i, text)));
  }
  SetItems(Combo1[tr716::kOptionChannelList],
           ToQStrings(tr716::OptionChannelItems(ws_.Data.Channels)));
  // Reserved places of the radio: nothing to choose there.
  for (int i = kFirstReservedList; i < kLists; ++i) {
    Combo1[i]->setEnabled(false);
    Label1[i]->setEnabled(false);
  }
}

void FrmOption::ShowRecord() {
  const tr716::OptionRecord& o = ws_.Data.Option;
  for (int i = 0; i < tr716::kOptionLists; ++i) {
    if (i == tr716::kOptionChannelList) continue;
    QComboBox* list = Combo1[i];
    // OptionListField gives the record's member for list i, and ItemIndexOf turns the stored value
    // into a position fitting the list's item count.
    ShowIndex(list, tr716::ItemIndexOf(o.*tr716::OptionListField(i), list->count()));
  }
  QComboBox* channel = Combo1[tr716::kOptionChannelList];
  ShowIndex(channel, channel->findText(Q(tr716::OptionChannelText(o.OptionChannel))));

  // Position 1 of list 0 greys list 1 and shows list 18; unlike Combo1_Click this moves neither
  // list, so the stored values stay on screen.
  const bool channelDisplay = Combo1[0]->currentIndex() == 1;
  Combo1[1]->setEnabled(!channelDisplay);
  Label1[1]->setEnabled(!channelDisplay);
  Combo1[kChannelDisplayList]->setVisible(channelDisplay);

  Check1[0]->setChecked(o.FunctionKeys != 0);
  Check1[1]->setChecked(o.InternalFunctionKeys != 0);
  Check1[2]->setChecked(o.InitKey != 0);
  Check1[3]->setChecked(o.TailElimination != 0);
  // These two switches belong to the data set, not the option record, and OK writes them there.
  Check1[4]->setChecked(ws_.Data.MonitorLock != 0);
  Check1[5]->setChecked(ws_.Data.BandSwitchUnlock != 0);

  const auto boxes = tr716::PowerOnTextBoxes(o.PowerOnText);
  for (std::size_t i = 0; i < boxes.size(); ++i) Text1[i]->setText(FromRecord(boxes[i]));

  Check2->setChecked(o.PasswordOn == 1);
  Text2->setText(FromRecord(tr716::TrimFixed(o.PowerOnPassword)));
  // Called directly because setChecked emits toggled only on a change, so an unchecked record
  // would otherwise leave the password row shown.
  EnablePassWord(Check2->isChecked() ? 1 : 0);
}

void FrmOption::EnablePassWord(int value) {
  Text2->setVisible(value == 1);
  Label3->setVisible(value == 1);
}

void FrmOption::Combo1_Click(int index) {
  if (!loaded_ || index != 0) return;
  const tr716::DisplayModeRule rule = tr716::DisplayModeFollows(Combo1[0]->currentIndex());
  ShowIndex(Combo1[1], rule.list1Position);
  Combo1[1]->setEnabled(rule.list1Enabled);
  Label1[1]->setEnabled(rule.list1Enabled);
  // A negative position leaves list 18's choice as it is; the list is only shown or hidden.
  if (rule.list18Position >= 0) ShowIndex(Combo1[kChannelDisplayList], rule.list18Position);
  Combo1[kChannelDisplayList]->setVisible(rule.list18Shown);
}

void FrmOption::CommandOK_Click() {
  // What the user saw is what is stored: every list by its shown position, so that a value
  // out of range for its list (shown as the first item) never reaches the encoder.
  tr716::OptionRecord o = ws_.Data.Option;
  const auto password = tr716::PowerOnPasswordField(ToRecord(Text2->text()));
  // A refused password leaves the dialog open with nothing stored and the focus on the password
  // box.
  if (!password.ok()) {
    ws_.Prompts->Tell(password.error().TwoLines(), tr716::PromptIcon::Warning);
    Text2->setFocus();
    return;
  }
  for (int i = 0; i < tr716::kOptionLists; ++i) {
    if (i == tr716::kOptionChannelList) continue;
    o.*tr716::OptionListField(i) = static_cast<std::int16_t>(ShownIndex(Combo1[i]));
  }
  // The channel goes back by its shown text, the reverse of the lookup in ShowRecord.
  o.OptionChannel =
      tr716::OptionChannelValue(Combo1[tr716::kOptionChannelList]->currentText().toStdString());
  o.FunctionKeys = Check1[0]->isChecked() ? 1 : 0;
  o.InternalFunctionKeys = Check1[1]->isChecked() ? 1 : 0;
  o.InitKey = Check1[2]->isChecked() ? 1 : 0;
  o.TailElimination = Check1[3]->isChecked() ? 1 : 0;
  o.PasswordOn = Check2->isChecked() ? 1 : 0;
  o.PowerOnPassword = *password;
  std::array<std::string, tr716::kPowerOnTextChars> boxes;
  for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i] = ToRecord(Text1[i]->text().left(1));
  o.PowerOnText = tr716::PowerOnTextFromBoxes(boxes);

  // The record is assigned only after every field is built, so an early return above leaves it
  // untouched.
  ws_.Data.Option = o;
  ws_.Data.MonitorLock = Check1[4]->isChecked() ? 1 : 0;
  ws_.Data.BandSwitchUnlock = Check1[5]->isChecked() ? 1 : 0;
  accept();
}
