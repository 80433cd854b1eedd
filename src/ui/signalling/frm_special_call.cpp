/*
 * Implements the composer that the 5-tone dialog opens to write a special call. target_ picks
 * where the result goes: 0 is a call list entry, and 1 and 2 are the PTT-ID begin and end fields.
 * The dialog reads through its owner: Work() for the separator and call list, GridRow for the
 * first entry, and OwnIdText for the own ID. ComposeSpecialCall builds the code. On success the
 * dialog stores the chosen separator in the working copy and writes the code through
 * ShowCallListRow or PttIdField.
 */
#include "ui/signalling/frm_special_call.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "base/hex.h"
#include "image/workspace.h"
#include "model/value_encodings.h"
#include "signalling/five_tone_codes.h"
#include "ui/common/apply_language.h"
#include "ui/common/fit_screen.h"
#include "ui/common/key_filters.h"
#include "ui/common/qt_text.h"
#include "ui/signalling/frm_5tone.h"

using namespace tr716;

namespace {

// Positions in the kind list. The third, PTTID, has no frame of its own, so both frames stay
// hidden for it.
constexpr int kKindData = 0, kKindAni = 1;

QLabel* FieldLabel(QWidget* parent, const QString& name, QWidget* buddy) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setBuddy(buddy);
  return label;
}

}  // namespace

FrmSpecial::FrmSpecial(Frm5Tone& owner, tr716::Workspace& ws, int target, QWidget* parent)
    : QDialog(parent), owner_(owner), ws_(ws), target_(std::clamp(target, 0, 2)) {
  setObjectName(QStringLiteral("FrmSpecial"));
  setModal(true);
  using tr716::CharSet;
  const auto combo = [this](QWidget* parent, const QString& name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setMaxVisibleItems(16);
    return box;
  };
  const auto edit = [this](QWidget* parent, const QString& name, CharSet set, int maxLength) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    tr716::InstallTextBoxRules(box, set);
    box->installEventFilter(this);
    return box;
  };
  for (int i = 0; i < 2; ++i) {
    Combo1[i] = combo(this, QStringLiteral("Combo1_%1").arg(i));
    Label1[i] = FieldLabel(this, QStringLiteral("Label1_%1").arg(i), Combo1[i]);
  }
  FrameData = new QGroupBox(this);
  FrameData->setObjectName(QStringLiteral("FrameData"));
  FrameAni = new QGroupBox(this);
  FrameAni->setObjectName(QStringLiteral("FrameANI"));
  // Called IDs take five characters and the message takes sixteen. The filter lets eventFilter
  // warn about short called IDs.
  Text1[0] = edit(FrameData, QStringLiteral("Text1_0"), CharSet::CalledId, 5);
  Text1[1] = edit(FrameAni, QStringLiteral("Text1_1"), CharSet::CalledId, 5);
  Text2 = edit(FrameData, QStringLiteral("Text2"), CharSet::Alphanumeric, 16);
  Combo3 = combo(FrameAni, QStringLiteral("Combo3"));
  Label2[0] = FieldLabel(FrameData, QStringLiteral("Label2_0"), Text1[0]);
  Label2[1] = FieldLabel(FrameAni, QStringLiteral("Label2_1"), Text1[1]);
  Label3 = FieldLabel(FrameData, QStringLiteral("Label3"), Text2);
  Label5 = FieldLabel(FrameAni, QStringLiteral("Label5"), Combo3);
  CommandOK = new QPushButton(this);
  CommandOK->setObjectName(QStringLiteral("CommandOK"));
  CommandOK->setDefault(true);
  CommandCancel = new QPushButton(this);
  CommandCancel->setObjectName(QStringLiteral("CommandCANCEL"));

  // Captions and lists.
  ApplyLanguage(this, ws_.Language);
  setWindowTitle(Opt("60062"));
  // The caption of the first list follows the target, although the list itself is shown only for
  // the call list.
  Label1[0]->setText(Opt(target_ == 1 ? "60302" : target_ == 2 ? "60303" : "60063"));
  Label1[1]->setText(Opt("60064"));
  FrameData->setTitle(Opt("60073"));
  Label2[0]->setText(Opt("60076"));
  Label2[1]->setText(Opt("60076"));
  Label3->setText(Opt("60077"));
  Label5->setText(Opt("60313"));
  CommandOK->setText(Opt("60024"));
  CommandCancel->setText(Opt("60025"));
  // The order must match kKindData, kKindAni and the SpecialCallKind cast in CommandOK_Click.
  Combo1[1]->addItems({Opt("60073"), QStringLiteral("ANI"), QStringLiteral("PTTID")});
  // Item 0 stands for no separator, and items 1..6 are the letters A..F.
  Combo3->addItem(Opt("60318"));
  for (const char* s : {"A", "B", "C", "D", "E", "F"}) Combo3->addItem(QLatin1String(s));
  for (int n = 0; n < 100; ++n) Combo1[0]->addItem(QString::number(n));
  // The list shows entries 0..99 while GridRow counts rows 1..100, hence the minus one. When the
  // grid reports row 0, max keeps entry 0.
  Combo1[0]->setCurrentIndex(std::max(0, owner_.GridRow() - 1));
  Combo1[0]->setVisible(target_ == 0);
  // Both called fields start full at five characters, so leaving them unchanged raises no warning.
  for (QLineEdit* box : Text1) box->setText(QStringLiteral("12345"));

  // Layout: labels right-aligned against their fields.
  auto* head = new QGridLayout;
  head->setHorizontalSpacing(7);
  for (int i = 0; i < 2; ++i) {
    head->addWidget(Label1[i], i, 0);
    head->addWidget(Combo1[i], i, 1);
  }
  head->setColumnStretch(1, 1);
  auto* data = new QGridLayout(FrameData);
  data->setHorizontalSpacing(7);
  data->addWidget(Label2[0], 0, 0);
  data->addWidget(Text1[0], 0, 1);
  data->addWidget(Label3, 1, 0);
  data->addWidget(Text2, 1, 1);
  auto* ani = new QGridLayout(FrameAni);
  ani->setHorizontalSpacing(7);
  ani->addWidget(Label2[1], 0, 0);
  ani->addWidget(Text1[1], 0, 1);
  ani->addWidget(Label5, 1, 0);
  ani->addWidget(Combo3, 1, 1);
  Text2->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("W")) * 17);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(CommandOK);
  buttons->addWidget(CommandCancel);
  auto* top = new QVBoxLayout(this);
  top->addLayout(head);
  top->addWidget(FrameData);
  top->addWidget(FrameAni);
  top->addStretch(1);
  top->addLayout(buttons);
  top->setSizeConstraint(QLayout::SetFixedSize);

  // Both run before the signal is connected, so the dialog opens with the right frame and
  // separator.
  ShowSeparator();
  Combo1_Click();
  connect(Combo1[1], &QComboBox::currentIndexChanged, this, &FrmSpecial::Combo1_Click);
  connect(CommandOK, &QPushButton::clicked, this, &FrmSpecial::CommandOK_Click);
  connect(CommandCancel, &QPushButton::clicked, this, &QDialog::reject);
  tr716::InstallEnterMovesFocus(this);
  tr716::FitToScreen(this);
  (target_ == 0 ? Combo1[0] : Combo1[1])->setFocus();
}

QString FrmSpecial::Opt(const char* key) const { return LangQ(ws_.Language, "OPTION", key); }

void FrmSpecial::ShowSeparator() {
  const int sep = owner_.Work().ANISeparator;
  // Only 10..15 map to a letter. Any other value, or text the list does not hold, makes findText
  // return -1, and max turns that into item 0.
  const QString text =
      sep >= 10 && sep <= 15 ? QString(QChar(HexDigit(static_cast<unsigned>(sep)))) : QString();
  Combo3->setCurrentIndex(std::max(0, Combo3->findText(text)));
}

void FrmSpecial::Combo1_Click() {
  // Both frames are hidden first, so a change of kind never leaves two shown; PTTID ends with
  // neither.
  FrameData->hide();
  FrameAni->hide();
  // Runs on every change of kind, so a separator picked and then abandoned resets to the working
  // copy's value.
  ShowSeparator();
  const int kind = Combo1[1]->currentIndex();
  if (kind == kKindData) {
    FrameData->show();
  } else if (kind == kKindAni) {
    FrameAni->setTitle(Combo1[1]->currentText());
    FrameAni->show();
  }
}

bool FrmSpecial::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut && (watched == Text1[0] || watched == Text1[1])) {
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    auto* box = static_cast<QLineEdit*>(watched);
    // Leaving for Cancel or another window is never held up; OK checks anyway.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
        QApplication::focusWidget() != CommandCancel && QApplication::focusWidget() != CommandOK &&
        box->isVisible() && box->text().size() < 5)
      ws_.Prompts->Tell(LangQ(ws_.Language, "MSG", "900C").toStdString());
  }
  return QDialog::eventFilter(watched, event);
}

void FrmSpecial::CommandOK_Click() {
  const int kind = Combo1[1]->currentIndex();
  tr716::SpecialCallInput in;
  in.target = static_cast<tr716::SpecialTarget>(target_);
  // A kind of -1 from an empty list is read as kind 0.
  in.kind = static_cast<tr716::SpecialCallKind>(std::max(0, kind));
  // For PTTID the data frame's called field is read; ComposeSpecialCall receives the kind along
  // with it.
  in.called = (kind == kKindAni ? Text1[1] : Text1[0])->text().toStdString();
  // The separator is the letter picked, or 0 when item 0 (no separator) is selected.
  in.separator = Combo3->currentIndex() > 0 ? Combo3->currentText().toLatin1().at(0) : 0;
  in.message = Text2->text().toStdString();
  in.ownId = owner_.OwnIdText().toStdString();
  const auto composed = tr716::ComposeSpecialCall(in);
  if (!composed) {
    const bool tooShort = composed.error().text == tr716::kCalledCodeTooShort;
    ws_.Prompts->Tell(LangQ(ws_.Language, "MSG", tooShort ? "900C" : "900D").toStdString());
    (kind == kKindAni ? Text1[1] : tooShort ? Text1[0] : Text2)->setFocus();
    return;
  }

  tr716::FiveToneRecord& work = owner_.Work();
  // Stored as a number from the letter: 'C' gives 'C' - 'A' + 10 = 12, which ShowSeparator maps
  // back. No separator stores 0.
  work.ANISeparator = static_cast<std::int16_t>(in.separator ? in.separator - 'A' + 10 : 0);
  if (target_ == 0) {
    const int n = std::max(0, Combo1[0]->currentIndex());
    tr716::FiveToneCall& e = work.CallList[static_cast<std::size_t>(n)];
    e.Code = composed->code;
    e.Length = static_cast<std::uint8_t>(composed->length);
    e.Empty = 0;
    // The entry is marked in use, and its grid row (n + 1, since rows start at 1) is redrawn from
    // the working copy.
    owner_.ShowCallListRow(n + 1);
  } else {
    // Target 1 writes PTT-ID field 0 (begin) and target 2 writes field 1 (end).
    owner_.PttIdField(target_ - 1)->setText(Q(composed->code));
  }
  accept();
}
