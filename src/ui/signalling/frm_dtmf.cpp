/*
 * Implements the DTMF editor and the small composer it opens for special calls. The constructor
 * creates, captions, lays out and fills the controls, then shows a view of the record. Only after
 * that does it clear loading_, so the separator and own-ID handlers skip the changes that loading
 * makes. ViewOfControls turns the controls back into a DtmfEditorView, which OK converts into
 * ws_.Data.Dtmf. Changing the separator or leaving the own ID rewrites the code fields, and
 * lastOwnId_ holds the own ID they last matched. The event filter remembers the last focused code
 * field, and CommandSpecial writes what FrmDTMFSpecial composes into that field.
 */
#include "ui/signalling/frm_dtmf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "image/workspace.h"
#include "signalling/signalling_view.h"
#include "ui/common/apply_language.h"
#include "ui/common/fit_screen.h"
#include "ui/common/key_filters.h"
#include "ui/common/qt_text.h"

using namespace tr716;

namespace {

// Right-aligned, so that in the grids each label sits against the field to its right.
QLabel* FieldLabel(QWidget* parent, const QString& name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

// Keeps the order of the texts, so a list position equals the index in the vector.
QStringList Items(const std::vector<std::string>& texts) {
  QStringList items;
  for (const auto& t : texts) items << Q(t);
  return items;
}

// The list indices of Combo1 that the dialog has (4 is the own ID box).
constexpr int kComboIndices[] = {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12};

}  // namespace

FrmDTMF::FrmDTMF(tr716::Workspace& ws, QWidget* parent) : QDialog(parent), ws_(ws) {
  setObjectName(QStringLiteral("FrmDTMF"));
  setModal(true);
  CreateControls();
  SetTexts();
  LayOutControls();
  FillLists();
  // FillLists must come first: setCurrentIndex on a list with no items cannot select the stored
  // position.
  ShowRecord();
  tr716::InstallEnterMovesFocus(this);
  tr716::FitToScreen(this);
  // Cleared only now, so the currentIndexChanged and editingFinished signals raised while the
  // record was shown did not rewrite any codes.
  loading_ = false;
  Text2[0]->setFocus();
}

void FrmDTMF::CreateControls() {
  using tr716::CharSet;
  // Each code field's length limit comes from DtmfFieldCapacity. The filter lets eventFilter note
  // which field had the focus last.
  for (int i = 0; i < tr716::kDtmfCodeFields; ++i) {
    auto* box = new QLineEdit(this);
    box->setObjectName(QStringLiteral("Text2_%1").arg(i));
    box->setMaxLength(static_cast<int>(tr716::DtmfFieldCapacity(i)));
    tr716::InstallTextBoxRules(box, CharSet::Dtmf);
    box->installEventFilter(this);
    Text2[static_cast<std::size_t>(i)] = box;
    Label1[static_cast<std::size_t>(i)] = FieldLabel(this, QStringLiteral("Label1_%1").arg(i));
  }
  // Slots 0 and 4 of Combo1 stay null, because 4 is the own ID box Text3. Every loop over 1..12
  // must skip 4, as FillLists and ShowRecord do.
  for (int i : kComboIndices) {
    auto* box = new QComboBox(this);
    box->setObjectName(QStringLiteral("Combo1_%1").arg(i));
    box->setMaxVisibleItems(16);
    Combo1[static_cast<std::size_t>(i)] = box;
  }
  // Label3 has twelve labels, including 4, which stands beside Text3; slot 0 stays null.
  for (int i = 1; i <= 12; ++i) {
    Label3[static_cast<std::size_t>(i)] = FieldLabel(this, QStringLiteral("Label3_%1").arg(i));
  }
  Text3 = new QLineEdit(this);
  Text3->setObjectName(QStringLiteral("Text3"));
  Text3->setMaxLength(3);
  tr716::InstallTextBoxRules(Text3, CharSet::Digits);
  Check1 = new QCheckBox(this);
  Check1->setObjectName(QStringLiteral("Check1"));
  Label2 = new QLabel(this);
  Label2->setObjectName(QStringLiteral("Label2"));
  for (int i = 0; i < 2; ++i) {
    Frame1[static_cast<std::size_t>(i)] = new QGroupBox(this);
    Frame1[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("Frame1_%1").arg(i));
  }
  const auto button = [this](const char* name) {
    auto* b = new QPushButton(this);
    b->setObjectName(QLatin1String(name));
    // Without auto-default, a focused field's Enter cannot fall through to these buttons;
    // InstallEnterMovesFocus handles Enter.
    b->setAutoDefault(false);
    return b;
  };
  CommandSpecial = button("CommandSpecial");
  CommandOK = button("CommandOK");
  CommandCancel = button("CommandCancel");

  // Only the separator list is connected. Combo1_Click checks the index again and ignores any
  // other.
  connect(Combo1[5], &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(5); });
  // editingFinished comes on Return or when the field loses focus, so both paths realign the
  // codes.
  connect(Text3, &QLineEdit::editingFinished, this, &FrmDTMF::Text3_LostFocus);
  connect(CommandSpecial, &QPushButton::clicked, this, &FrmDTMF::CommandSpecial_Click);
  connect(CommandOK, &QPushButton::clicked, this, &FrmDTMF::CommandOK_Click);
  connect(CommandCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmDTMF::SetTexts() {
  for (int i = 1; i <= 12; ++i)
    TextId(Label3[static_cast<std::size_t>(i)], tr716::DtmfLabelText(i));
  TextId(Frame1[0], 1601);
  TextId(Frame1[1], 1602);
  TextId(Label2, 1603);
  TextId(Check1, 1612);
  TextId(CommandSpecial, 3003);
  ApplyLanguage(this, ws_.Language);
  SetOkCancelCaptions(this, ws_.Language);
  setWindowTitle(QStringLiteral("DTMF"));
  const auto option = [this](const std::string& key) {
    return ws_.Language.LangText("OPTION", key);
  };
  // Code labels are built from OPTION texts through the lambda, after ApplyLanguage has run.
  for (int i = 0; i < tr716::kDtmfCodeFields; ++i)
    Label1[static_cast<std::size_t>(i)]->setText(Q(tr716::DtmfCodeLabel(i, option)));
}

void FrmDTMF::LayOutControls() {
  const QFontMetrics fm(font());
  // Wide enough for 24 zeros plus 16 pixels of frame, whatever the font; the own ID box fits four.
  const int codeWidth = fm.horizontalAdvance(QString(24, QLatin1Char('0'))) + 16;
  for (QLineEdit* box : Text2) box->setMinimumWidth(codeWidth);
  Text3->setFixedWidth(fm.horizontalAdvance(QStringLiteral("0000")) + 16);
  for (int i = 0; i < tr716::kDtmfCodeFields; ++i)
    Label1[static_cast<std::size_t>(i)]->setBuddy(Text2[static_cast<std::size_t>(i)]);

  // Codes: the memories in two columns, then the PTT-ID, kill and stun codes.
  auto* codesBox = new QGroupBox(this);
  codesBox->setObjectName(QStringLiteral("FrameCodes"));
  auto* codes = new QGridLayout(codesBox);
  codes->setHorizontalSpacing(7);
  // Fields 0..15 form two columns of eight, each a label and a field. For example, i = 9 goes to
  // row 1, label in column 2 and field in column 3.
  for (int i = 0; i < 16; ++i) {
    const int row = i % 8, col = (i / 8) * 2;
    codes->addWidget(Label1[static_cast<std::size_t>(i)], row, col);
    codes->addWidget(Text2[static_cast<std::size_t>(i)], row, col + 1);
  }
  // Fields 16..19 form two rows of pairs below them. For example, i = 19 gives row 9 and column 2.
  for (int i = 16; i < 20; ++i) {
    const int row = 8 + (i - 16) / 2, col = ((i - 16) % 2) * 2;
    codes->addWidget(Label1[static_cast<std::size_t>(i)], row, col);
    codes->addWidget(Text2[static_cast<std::size_t>(i)], row, col + 1);
  }
  codes->addWidget(Label2, 10, 0, 1, 4);
  // Only the two field columns stretch; the label columns keep their width.
  codes->setColumnStretch(1, 1);
  codes->setColumnStretch(3, 1);

  // Also makes the label the field's buddy, so its mnemonic moves focus there.
  const auto row = [](QGridLayout* grid, int r, QLabel* label, QWidget* field) {
    grid->addWidget(label, r, 0);
    grid->addWidget(field, r, 1);
    label->setBuddy(field);
  };
  // Encode settings: what the radio sends.
  auto* encode = new QGridLayout(Frame1[1]);
  encode->setHorizontalSpacing(7);
  row(encode, 0, Label3[1], Combo1[1]);
  row(encode, 1, Label3[2], Combo1[2]);
  row(encode, 2, Label3[3], Combo1[3]);
  // Combo1[3] is placed like the others even though FillLists hides it.
  row(encode, 3, Label3[8], Combo1[8]);
  row(encode, 4, Label3[9], Combo1[9]);
  row(encode, 5, Label3[11], Combo1[11]);
  row(encode, 6, Label3[12], Combo1[12]);
  // Decode settings: the radio's own ID and how it answers.
  auto* decode = new QGridLayout(Frame1[0]);
  decode->setHorizontalSpacing(7);
  auto* id = new QHBoxLayout;
  id->addWidget(Text3);
  id->addStretch(1);
  decode->addWidget(Label3[4], 0, 0);
  decode->addLayout(id, 0, 1);
  Label3[4]->setBuddy(Text3);
  row(decode, 1, Label3[5], Combo1[5]);
  row(decode, 2, Label3[6], Combo1[6]);
  row(decode, 3, Label3[7], Combo1[7]);
  row(decode, 4, Label3[10], Combo1[10]);
  decode->addWidget(Check1, 5, 1);

  auto* settings = new QVBoxLayout;
  settings->addWidget(Frame1[1]);
  settings->addWidget(Frame1[0]);
  settings->addStretch(1);

  auto* columns = new QHBoxLayout;
  columns->addWidget(codesBox, 1);
  columns->addLayout(settings);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(CommandSpecial);
  buttons->addStretch(1);
  buttons->addWidget(CommandOK);
  buttons->addWidget(CommandCancel);

  auto* top = new QVBoxLayout(this);
  top->addLayout(columns);
  top->addLayout(buttons);
  // The dialog takes the layout's size hint and cannot be resized.
  top->setSizeConstraint(QLayout::SetFixedSize);

  // Reading order: the codes, then the encode and decode settings, then the buttons.
  std::vector<QWidget*> order;
  for (QLineEdit* box : Text2) order.push_back(box);
  for (QWidget* w : std::initializer_list<QWidget*>{
           Combo1[1], Combo1[2], Combo1[3], Combo1[8], Combo1[9], Combo1[11], Combo1[12], Text3,
           Combo1[5], Combo1[6], Combo1[7], Combo1[10], Check1, CommandSpecial, CommandOK,
           CommandCancel})
    order.push_back(w);
  // Chains each widget to the next in the order above. Hidden widgets such as Combo1[3] are
  // skipped by Tab.
  for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void FrmDTMF::FillLists() {
  const TextLookup text = ws_.Texts();
  for (int i = 1; i <= 12; ++i)
    if (i != 4) Combo1[static_cast<std::size_t>(i)]->addItems(Items(tr716::DtmfListItems(i, text)));
  // The radio has no use for the PTT-ID mode list: it is kept, hidden.
  Combo1[3]->hide();
  Label3[3]->hide();
}

void FrmDTMF::ShowRecord() {
  // The view is built from a copy: values the lists cannot show are shown as their fallback
  // item, and the record itself only changes on OK.
  const tr716::DtmfEditorView v = tr716::DtmfViewOfRecord(ws_.Data.Dtmf);
  // positions is indexed by list number, 1..12, the same numbering Combo1 uses.
  const auto positions = tr716::DtmfShownPositions(v);
  for (int i = 1; i <= 12; ++i)
    if (i != 4)
      Combo1[static_cast<std::size_t>(i)]->setCurrentIndex(positions[static_cast<std::size_t>(i)]);
  Text3->setText(Q(v.ownId));
  // Starting from the shown ID means that leaving Text3 without a change does not rewrite the
  // codes.
  lastOwnId_ = Text3->text();
  Check1->setChecked(v.sideTone);
  for (int i = 0; i < tr716::kDtmfCodeFields; ++i)
    Text2[static_cast<std::size_t>(i)]->setText(Q(v.codes[static_cast<std::size_t>(i)]));
}

tr716::DtmfEditorView FrmDTMF::ViewOfControls() const {
  tr716::DtmfEditorView v;
  v.ani = Combo1[1]->currentIndex();
  v.sendTime = Combo1[2]->currentIndex();
  v.pttIdMode = Combo1[3]->currentIndex();
  v.ownId = Text3->text().toStdString();
  v.separator = Combo1[5]->currentIndex();
  v.group = Combo1[6]->currentIndex();
  v.response = Combo1[7]->currentIndex();
  v.firstDigitDelay = Combo1[8]->currentIndex();
  v.preSendDelay = Combo1[9]->currentIndex();
  v.resetTime = Combo1[10]->currentIndex();
  v.postSendDelay = Combo1[11]->currentIndex();
  v.pause = Combo1[12]->currentIndex();
  v.sideTone = Check1->isChecked();
  for (int i = 0; i < tr716::kDtmfCodeFields; ++i)
    v.codes[static_cast<std::size_t>(i)] = Text2[static_cast<std::size_t>(i)]->text().toStdString();
  return v;
}

QChar FrmDTMF::SeparatorShown() const {
  const QString t = Combo1[5]->currentText();
  // currentText is empty when nothing is selected, and '*' then stands in as the separator.
  return t.isEmpty() ? QChar('*') : t.front();
}

bool FrmDTMF::eventFilter(QObject* watched, QEvent* event) {
  // Only notes the field and does not consume the event, so focus handling goes on as usual.
  if (event->type() == QEvent::FocusIn) {
    for (int i = 0; i < tr716::kDtmfCodeFields; ++i)
      if (watched == Text2[static_cast<std::size_t>(i)]) curDTMFEditID_ = i;
  }
  return QDialog::eventFilter(watched, event);
}

void FrmDTMF::Combo1_Click(int index) {
  if (loading_ || index != 5) return;
  tr716::DtmfEditorView v = ViewOfControls();
  // Uses lastOwnId_ rather than Text3's text, so an own ID that has been typed but not yet left
  // does not affect the codes.
  tr716::FollowSeparator(v.codes, lastOwnId_.toStdString(), SeparatorShown().toLatin1());
  for (int i = 0; i < tr716::kDtmfCodeFields; ++i)
    Text2[static_cast<std::size_t>(i)]->setText(Q(v.codes[static_cast<std::size_t>(i)]));
}

void FrmDTMF::Text3_LostFocus() {
  if (loading_) return;
  // PadOwnId brings the typed ID to its stored form. The box is only set when that form differs
  // from what was typed.
  const QString id = Q(tr716::PadOwnId(Text3->text().toStdString()));
  if (Text3->text() != id) Text3->setText(id);
  if (id == lastOwnId_) return;  // codes that only look like special calls stay as typed
  lastOwnId_ = id;
  tr716::DtmfEditorView v = ViewOfControls();
  // The codes follow the new ID with the separator as currently shown; every field is written
  // back.
  tr716::FollowOwnId(v.codes, id.toStdString(), SeparatorShown().toLatin1());
  for (int i = 0; i < tr716::kDtmfCodeFields; ++i)
    Text2[static_cast<std::size_t>(i)]->setText(Q(v.codes[static_cast<std::size_t>(i)]));
}

void FrmDTMF::CommandSpecial_Click() {
  // Fields past kDtmfEndField (kill and stun) get no composer, and the click does nothing.
  if (curDTMFEditID_ > tr716::kDtmfEndField) return;  // no special forms for kill and stun
  // Pads and applies the own ID first, so the composer gets the same ID the codes were aligned
  // with.
  Text3_LostFocus();
  QLineEdit* target = Text2[static_cast<std::size_t>(curDTMFEditID_)];
  FrmDTMFSpecial special(ws_, SeparatorShown(), Text3->text(), this);
  if (special.exec() == QDialog::Accepted) target->setText(special.Code());
  // Focus returns to the target field whether the composer was accepted or cancelled.
  target->setFocus();
}

void FrmDTMF::CommandOK_Click() {
  // Checked before anything is stored: on a match the record stays untouched and the dialog stays
  // open with the kill field focused.
  if (tr716::KillEqualsStun(Text2[tr716::kDtmfKillField]->text().toStdString(),
                            Text2[tr716::kDtmfStunField]->text().toStdString())) {
    Text2[tr716::kDtmfKillField]->setFocus();
    ws_.Prompts->Tell(ws_.LangText(tr716::texts::kKillEqualsStun), tr716::PromptIcon::Warning);
    return;
  }
  // The own ID as its field's leaving would have left it, even when OK came by keyboard.
  Text3_LostFocus();
  // The old record is passed in with the view, as the base that DtmfRecordOfView converts against.
  ws_.Data.Dtmf = tr716::DtmfRecordOfView(ViewOfControls(), ws_.Data.Dtmf);
  accept();
}

// ---- FrmDTMFSpecial ------------------------------------------------------------------------

FrmDTMFSpecial::FrmDTMFSpecial(tr716::Workspace& ws, QChar separator, const QString& ownId,
                               QWidget* parent)
    : QDialog(parent), separator_(separator), ownId_(ownId) {
  setObjectName(QStringLiteral("FrmDTMFSpecial"));
  setModal(true);
  setWindowTitle(QStringLiteral("DTMF Special Call"));

  Combo1 = new QComboBox(this);
  Combo1->setObjectName(QStringLiteral("Combo1_0"));
  Combo1->addItems({QStringLiteral("ANI"), QStringLiteral("PTTID")});
  auto* modeLabel = FieldLabel(this, QStringLiteral("Label1_0"));
  modeLabel->setText(LangQ(ws.Language, tr716::texts::kCallType));
  modeLabel->setBuddy(Combo1);

  Frame1 = new QGroupBox(this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  // Starts at "000", three digits, the same limit the field enforces.
  Text1 = new QLineEdit(QStringLiteral("000"), Frame1);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setMaxLength(3);
  tr716::InstallTextBoxRules(Text1, tr716::CharSet::Digits);
  Text1->setFixedWidth(QFontMetrics(font()).horizontalAdvance(QStringLiteral("0000")) + 16);
  auto* calledLabel = FieldLabel(Frame1, QStringLiteral("Label1_1"));
  calledLabel->setText(LangQ(ws.Language, tr716::texts::kCalledId));
  calledLabel->setBuddy(Text1);
  auto* frame = new QHBoxLayout(Frame1);
  frame->addWidget(calledLabel);
  frame->addWidget(Text1);
  frame->addStretch(1);

  auto* ok = new QPushButton(this);
  ok->setObjectName(QStringLiteral("CommandOK"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(this);
  cancel->setObjectName(QStringLiteral("CommandCancel"));
  ApplyLanguage(this, ws.Language);
  SetOkCancelCaptions(this, ws.Language);
  setWindowTitle(QStringLiteral("DTMF Special Call"));

  auto* mode = new QHBoxLayout;
  mode->addWidget(modeLabel);
  mode->addWidget(Combo1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* top = new QVBoxLayout(this);
  top->addLayout(mode);
  top->addWidget(Frame1);
  top->addLayout(buttons);
  top->setSizeConstraint(QLayout::SetFixedSize);
  // The frame keeps its place while hidden, so that the dialog does not jump.
  QSizePolicy keep = Frame1->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  Frame1->setSizePolicy(keep);
  tr716::FitToScreen(this);

  connect(Combo1, &QComboBox::currentIndexChanged, this,
          [this](int index) { Frame1->setVisible(index == 0); });
  connect(Text1, &QLineEdit::editingFinished, this,
          [this] { Text1->setText(Q(tr716::PadCalledId(Text1->text().toStdString()))); });
  connect(ok, &QPushButton::clicked, this, &FrmDTMFSpecial::CommandOK_Click);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  tr716::InstallEnterMovesFocus(this);
  Combo1->setFocus();
}

void FrmDTMFSpecial::CommandOK_Click() {
  // Text1 is passed for PTTID too; DtmfSpecialCall receives the mode and the separator and own ID
  // given at construction.
  const auto mode =
      Combo1->currentIndex() == 0 ? tr716::DtmfSpecialMode::Ani : tr716::DtmfSpecialMode::PttId;
  code_ = Q(tr716::DtmfSpecialCall(mode, Text1->text().toStdString(), separator_.toLatin1(),
                                   ownId_.toStdString()));
  // code_ keeps the result for Code() after exec() returns.
  accept();
}
