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

constexpr int kRows = 100, kColumns = 6;
constexpr int kColKind = 1, kColCode = 2, kColStandard = 3, kColLength = 4, kColName = 5;
constexpr const char* kPttIdKind = "PTTID";

// Record texts are single-byte characters.
QString FromRecord(const std::string& s) {
  const std::string v = tr716::TrimFixed(s);
  return QString::fromLatin1(v.data(), static_cast<qsizetype>(v.size()));
}
std::string ToRecord(const QString& s) {
  const QByteArray bytes = s.toLatin1();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

int Number(const QString& text, int fallback) {
  bool ok = false;
  const int v = QLocale::c().toInt(text.trimmed(), &ok);
  return ok ? v : fallback;
}

// Selects the first item with exactly that text, else item 0.
void SelectText(QComboBox* box, const QString& text) {
  box->setCurrentIndex(std::max(0, box->findText(text)));
}
void SelectIndex(QComboBox* box, int index) {
  box->setCurrentIndex(index >= 0 && index < box->count() ? index : 0);
}

QString StandardName(int index) { return Q(std::string(tr716::ToneStandardName(index))); }
int DefaultLength(const QString& standard) {
  const int i = tr716::ToneStandardIndex(standard.toStdString());
  return i < 0 ? 70 : tr716::ToneStandards()[static_cast<std::size_t>(i)].defaultLengthMs;
}

QLabel* FieldLabel(QWidget* parent, const QString& name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

}  // namespace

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
  for (QWidget* w : std::initializer_list<QWidget*>{Text3, Combo2, Combo3, Text6}) {
    w->removeEventFilter(this);
    w->installEventFilter(this);
  }
  loaded_ = true;
  Text2->setFocus();
}

QString Frm5Tone::Opt(const char* key) const { return LangQ(ws_.Language, "OPTION", key); }

QString Frm5Tone::OwnIdText() const { return Text2->text(); }

int Frm5Tone::GridRow() const { return Grid->currentRow() + 1; }

void Frm5Tone::CreateControls() {
  using tr716::CharSet;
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
  Text2 = edit(this, QStringLiteral("Text2"), CharSet::Digits, 5);
  Label1[0] = FieldLabel(this, QStringLiteral("Label1_0"));
  for (int i = 1; i <= 11; ++i) {
    Combo1[i] = combo(this, QStringLiteral("Combo1_%1").arg(i));
    Label1[i] = FieldLabel(this, QStringLiteral("Label1_%1").arg(i));
  }
  Check1 = new QCheckBox(this);
  Check1->setObjectName(QStringLiteral("Check1"));
  Text1 = new QPlainTextEdit(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setReadOnly(true);
  Text1->setTabChangesFocus(true);

  for (int i = 0; i < 2; ++i) {
    FramePtt[i] = new QGroupBox(this);
    FramePtt[i]->setObjectName(QStringLiteral("FramePTTID_%1").arg(i));
    Text4[i] = edit(FramePtt[i], QStringLiteral("Text4_%1").arg(i), CharSet::HexDigits,
                    static_cast<int>(tr716::kPttIdCodeDigits));
    Combo4[i] = combo(FramePtt[i], QStringLiteral("Combo4_%1").arg(i));
    Combo5[i] = combo(FramePtt[i], QStringLiteral("Combo5_%1").arg(i));
    Label2[i] = FieldLabel(FramePtt[i], QStringLiteral("Label2_%1").arg(i));
  }
  Command1 = new QPushButton(this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command2 = new QPushButton(FramePtt[0]);
  Command2->setObjectName(QStringLiteral("Command2"));
  Command3 = new QPushButton(FramePtt[1]);
  Command3->setObjectName(QStringLiteral("Command3"));

  Combo6 = combo(this, QStringLiteral("Combo6"));
  Label3 = FieldLabel(this, QStringLiteral("Label3"));
  FrameInfo = new QGroupBox(this);
  FrameInfo->setObjectName(QStringLiteral("FrameInfo"));
  for (int i = 0; i < 2; ++i) Combo7[i] = combo(FrameInfo, QStringLiteral("Combo7_%1").arg(i));
  for (int i = 0; i < 4; ++i) Label4[i] = FieldLabel(FrameInfo, QStringLiteral("Label4_%1").arg(i));
  Text5 = edit(FrameInfo, QStringLiteral("Text5"), CharSet::HexDigits,
               static_cast<int>(tr716::kInfoCodeChars));
  // The info code's name is free text: the clipboard serves it as any name box.
  Text7 = edit(FrameInfo, QStringLiteral("Text7"), CharSet::Any,
               static_cast<int>(tr716::kFiveToneNameChars), tr716::Clipboard::Allowed);

  Grid = new QTableWidget(kRows, kColumns, this);
  Grid->setObjectName(QStringLiteral("MSHFlexGrid1"));
  Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid->setSelectionMode(QAbstractItemView::SingleSelection);
  Grid->verticalHeader()->hide();
  Grid->setTabKeyNavigation(false);
  QWidget* port = Grid->viewport();
  Text3 = edit(port, QStringLiteral("Text3"), CharSet::HexDigits,
               static_cast<int>(tr716::kCallCodeChars));
  Combo2 = combo(port, QStringLiteral("Combo2"));
  Combo3 = combo(port, QStringLiteral("Combo3"));
  Text6 = edit(port, QStringLiteral("Text6"), CharSet::Name,
               static_cast<int>(tr716::kFiveToneNameChars));
  for (QWidget* w : std::initializer_list<QWidget*>{Text3, Combo2, Combo3, Text6}) {
    w->hide();
    w->installEventFilter(this);
  }
  Text2->installEventFilter(this);
  for (QLineEdit* box : Text4) box->installEventFilter(this);

  CommandOK = new QPushButton(this);
  CommandOK->setObjectName(QStringLiteral("CommandOK"));
  CommandOK->setDefault(true);
  CommandCancel = new QPushButton(this);
  CommandCancel->setObjectName(QStringLiteral("CommandCANCEL"));
}

void Frm5Tone::SetCaptions() {
  setWindowTitle(Opt("60052"));
  const std::pair<QLabel*, const char*> labels[] = {
      {Label1[0], "60072"}, {Label1[2], "60070"},  {Label1[3], "60071"},  {Label1[4], "60081"},
      {Label1[5], "60307"}, {Label1[6], "60308"},  {Label1[7], "60309"},  {Label1[8], "60310"},
      {Label1[9], "60311"}, {Label1[10], "60314"}, {Label1[11], "60315"}, {Label2[0], "60079"},
      {Label2[1], "60079"}, {Label3, "60095"},     {Label4[0], "60096"},  {Label4[1], "60070"},
      {Label4[2], "60097"}, {Label4[3], "60306"}};
  for (const auto& [label, key] : labels) label->setText(Opt(key));
  Label1[1]->setText(LangQ(ws_.Language, 3004));
  Check1->setText(Opt("60312"));
  FramePtt[0]->setTitle(Opt("60302"));
  FramePtt[1]->setTitle(Opt("60303"));
  for (QPushButton* b : {Command1, Command2, Command3}) b->setText(Opt("60062"));
  CommandOK->setText(Opt("60024"));
  CommandCancel->setText(Opt("60025"));
  QStringList headers;
  for (const char* key : {"60053", "60062", "60079", "60061", "60080", "60305"})
    headers << Opt(key);
  Grid->setHorizontalHeaderLabels(headers);
  // Fields without a caption of their own, as a screen reader names them.
  for (int i = 0; i < 2; ++i) {
    Combo4[i]->setAccessibleName(FramePtt[i]->title() + QStringLiteral(" - ") + Label1[1]->text());
    Combo5[i]->setAccessibleName(FramePtt[i]->title() + QStringLiteral(" - ") + Label1[3]->text());
  }
  Text1->setAccessibleName(Label1[1]->text());  // what the chosen standard sends
  Grid->setAccessibleName(windowTitle());
}

void Frm5Tone::LayOutControls() {
  const auto row = [](QGridLayout* grid, int r, int c, QLabel* label, QWidget* field) {
    grid->addWidget(label, r, c);
    grid->addWidget(field, r, c + 1);
    label->setBuddy(field);
  };
  auto* settings = new QGridLayout;
  settings->setHorizontalSpacing(7);
  row(settings, 0, 0, Label1[0], Text2);
  for (int i = 1; i <= 5; ++i) row(settings, i, 0, Label1[i], Combo1[i]);
  for (int i = 6; i <= 11; ++i) row(settings, i - 6, 2, Label1[i], Combo1[i]);
  settings->addWidget(Check1, 6, 3);
  settings->setColumnStretch(1, 1);
  settings->setColumnStretch(3, 1);

  auto* pttRow = new QHBoxLayout;
  for (int i = 0; i < 2; ++i) {
    auto* g = new QGridLayout(FramePtt[i]);
    g->setHorizontalSpacing(7);
    row(g, 0, 0, Label2[i], Text4[i]);
    auto* line = new QHBoxLayout;
    line->addWidget(Combo4[i], 1);
    line->addWidget(Combo5[i]);
    line->addWidget(i == 0 ? Command2 : Command3);
    g->addLayout(line, 1, 0, 1, 2);
    pttRow->addWidget(FramePtt[i]);
  }

  auto* info = new QGridLayout(FrameInfo);
  info->setHorizontalSpacing(7);
  row(info, 0, 0, Label4[0], Combo7[0]);
  row(info, 0, 2, Label4[1], Combo7[1]);
  row(info, 1, 0, Label4[2], Text5);
  row(info, 1, 2, Label4[3], Text7);
  auto* infoHead = new QHBoxLayout;
  infoHead->addWidget(Label3);
  infoHead->addWidget(Combo6);
  infoHead->addStretch(1);
  Label3->setBuddy(Combo6);

  auto* left = new QVBoxLayout;
  left->addLayout(settings);
  left->addLayout(pttRow);
  left->addLayout(infoHead);
  left->addWidget(FrameInfo);
  auto* top = new QHBoxLayout;
  top->addLayout(left, 1);
  Text1->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("M")) * 16);
  top->addWidget(Text1);

  // Column widths in twips at 96 dots per inch, never narrower than their header.
  const int twips[] = {400, 1200, 4300, 1600, 1800, 1050};
  for (int c = 0; c < kColumns; ++c) {
    const int header = Grid->horizontalHeader()->fontMetrics().horizontalAdvance(
                           Grid->horizontalHeaderItem(c)->text()) +
                       16;
    Grid->setColumnWidth(c, std::max(twips[c] / 15, header));
  }
  Grid->horizontalHeader()->setMinimumHeight(500 / 15);
  Grid->setMinimumHeight(Grid->verticalHeader()->defaultSectionSize() * 8);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Command1);
  buttons->addStretch(1);
  buttons->addWidget(CommandOK);
  buttons->addWidget(CommandCancel);

  auto* outer = new QVBoxLayout(this);
  outer->addLayout(top);
  outer->addWidget(Grid, 1);
  outer->addLayout(buttons);
  int width = 0;
  for (int c = 0; c < kColumns; ++c) width += Grid->columnWidth(c);
  Grid->setMinimumWidth(width + Grid->verticalScrollBar()->sizeHint().width() + 4);

  std::vector<QWidget*> order = {Text2};
  for (int i = 1; i <= 11; ++i) order.push_back(Combo1[i]);
  for (QWidget* w : std::initializer_list<QWidget*>{
           Check1, Text4[0], Combo4[0], Combo5[0], Command2, Text4[1], Combo4[1], Combo5[1],
           Command3, Combo6, Combo7[0], Combo7[1], Text5, Text7, Text1, Grid, Command1, CommandOK,
           CommandCancel})
    order.push_back(w);
  for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void Frm5Tone::FillLists() {
  const auto text = [this](int n) { return ws_.LangText(n); };
  const auto option = [this](const std::string& key) {
    return ws_.Language.LangText("OPTION", key);
  };
  const auto items = [](const std::vector<std::string>& texts) {
    QStringList out;
    for (const std::string& t : texts) out << Q(t);
    return out;
  };
  for (int i = 1; i < tr716::kFiveToneLists; ++i)
    Combo1[i]->addItems(items(tr716::FiveToneListItems(i, text, option)));
  for (int i = 0; i < 2; ++i) {
    Combo4[i]->addItems(items(tr716::ToneStandardItems()));
    Combo5[i]->addItems(items(tr716::ToneLengthItems()));
  }
  for (int n = 1; n <= 8; ++n) Combo6->addItem(QString::number(n));
  Combo7[0]->addItems(items(tr716::InfoFunctionItems(option)));
  Combo7[1]->addItems(items(tr716::ResponseItems(option)));
  Combo2->addItems(items(tr716::ToneStandardItems()));
  Combo3->addItems(items(tr716::ToneLengthItems()));
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      auto* item = new QTableWidgetItem;
      item->setTextAlignment(Qt::AlignCenter);
      Grid->setItem(r, c, item);
    }
    Grid->item(r, 0)->setText(QString::number(r));
  }
}

void Frm5Tone::ConnectRules() {
  connect(Combo1[1], &QComboBox::activated, this, [this] {
    ShowStandardInfo(Combo1[1]->currentText());
    SelectText(Combo1[3], QString::number(DefaultLength(Combo1[1]->currentText())));
  });
  for (int i = 0; i < 2; ++i) {
    connect(Combo4[i], &QComboBox::activated, this, [this, i] {
      ShowStandardInfo(Combo4[i]->currentText());
      SelectText(Combo5[i], QString::number(DefaultLength(Combo4[i]->currentText())));
    });
  }
  // Only a standard the user picks brings its tone length; filling the editor does not.
  connect(Combo2, &QComboBox::activated, this, [this] {
    if (CurTone5Row < 1) return;
    ShowStandardInfo(Combo2->currentText());
    Grid->item(CurTone5Row - 1, kColLength)
        ->setText(QString::number(DefaultLength(Combo2->currentText())));
  });
  connect(Combo1[10], &QComboBox::currentIndexChanged, this,
          [this](int index) { Combo1[9]->setEnabled(index > 0); });
  connect(Combo6, &QComboBox::currentIndexChanged, this, &Frm5Tone::Combo6_Click);
  connect(Combo7[0], &QComboBox::activated, this, &Frm5Tone::Combo7_Click);
  connect(Grid, &QTableWidget::currentCellChanged, this,
          [this](int row, int col) { Grid_CellChanged(row, col); });
  connect(Grid, &QTableWidget::cellDoubleClicked, this, &Frm5Tone::Grid_DoubleClick);
  const auto closeOnScroll = [this] {
    if (CurTone5Row > 0) CloseCellEditor();
  };
  connect(Grid->verticalScrollBar(), &QScrollBar::valueChanged, this, closeOnScroll);
  connect(Grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, closeOnScroll);
  connect(Command1, &QPushButton::clicked, this, [this] { OpenComposer(0); });
  connect(Command2, &QPushButton::clicked, this, [this] { OpenComposer(1); });
  connect(Command3, &QPushButton::clicked, this, [this] { OpenComposer(2); });
  connect(CommandOK, &QPushButton::clicked, this, &Frm5Tone::CommandOK_Click);
  connect(CommandCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// ---- showing ------------------------------------------------------------------------------

void Frm5Tone::ShowWorkCopy() {
  tr716::FiveToneEditorView view = tr716::FiveToneViewOfRecord(work_, workDecodeTime_);
  Text2->setText(FromRecord(view.ownId));
  for (const auto& [box, position] : SettingLists(view)) SelectIndex(box, *position);
  Combo1[9]->setEnabled(Combo1[10]->currentIndex() > 0);
  Check1->setChecked(view.sideTone);
  if (Combo6->currentIndex() != 0)
    Combo6->setCurrentIndex(0);
  else
    Combo6_Click();

  for (int row = 1; row <= kRows; ++row) ShowCallListRow(row);
  for (std::size_t i = 0; i < 2; ++i) {
    const tr716::FiveTonePttIdView& p = view.pttId[i];
    Text4[i]->setText(Q(p.code));
    SelectIndex(Combo4[i], p.standard);
    SelectIndex(Combo5[i], p.toneLength);
  }
  ShowStandardInfo(Combo1[1]->currentText());
}

void Frm5Tone::ShowCallListRow(int row) {
  FiveToneCall& e = work_.CallList[static_cast<std::size_t>(row - 1)];
  if (e.Length > tr716::kCallCodeChars) e.Length = 0;
  if (e.Standard >= tr716::kToneStandardCount) e.Standard = 0;
  if (!tr716::ValidToneDuration(e.Duration)) e.Duration = tr716::kDefaultToneDuration;
  const int r = row - 1;
  ShowCallListCode(row);
  if (e.Empty != 0) {
    // An empty entry holds what it shows, so a code typed or composed into it later does not
    // bring back values nobody sees.
    e.Standard = 0;
    e.Duration = tr716::kDefaultToneDuration;
    e.Name.clear();
    Grid->item(r, kColStandard)->setText(StandardName(0));
    Grid->item(r, kColLength)->setText(QStringLiteral("70"));
    Grid->item(r, kColName)->setText(QString());
    return;
  }
  Grid->item(r, kColStandard)->setText(StandardName(e.Standard));
  Grid->item(r, kColLength)->setText(QString::number(e.Duration * 10));
  Grid->item(r, kColName)->setText(FromRecord(e.Name));
}

void Frm5Tone::ShowCallListCode(int row) {
  const FiveToneCall& e = work_.CallList[static_cast<std::size_t>(row - 1)];
  const tr716::CallListText t = tr716::RenderCallListCode(e, Text2->text().toStdString(), {});
  QString kind;
  switch (t.kind) {
    case tr716::SpecialKind::DataMessage: kind = Opt("60073"); break;
    case tr716::SpecialKind::PttId: kind = QLatin1String(kPttIdKind); break;
    case tr716::SpecialKind::Ani: kind = QStringLiteral("ANI"); break;
    case tr716::SpecialKind::None: break;
  }
  Grid->item(row - 1, kColKind)->setText(kind);
  const auto latin1 = [](const std::string& s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
  };
  // The label is a language text (UTF-8); the digits and the message are record characters.
  Grid->item(row - 1, kColCode)
      ->setText(t.kind == tr716::SpecialKind::DataMessage
                    ? latin1(t.called) +
                          QString(static_cast<qsizetype>(tr716::kMessageGap), QLatin1Char(' ')) +
                          Opt("60084") + latin1(t.message)
                    : latin1(t.code));
}

void Frm5Tone::ShowStandardInfo(const QString& name) {
  const tr716::StandardInfoLabels labels{Opt("60085").toStdString(), Opt("60086").toStdString(),
                                         Opt("60087").toStdString(), Opt("60088").toStdString()};
  QString text = Q(tr716::StandardInfoText(name.toStdString(), labels));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  Text1->setPlainText(text);
}

// ---- info codes ---------------------------------------------------------------------------

void Frm5Tone::Combo6_Click() {
  if (CurInfoCodeID > 0) SaveInfoCode(CurInfoCodeID);
  CurInfoCodeID = Combo6->currentIndex() + 1;
  FrameInfo->setTitle(LangQ(ws_.Language, 3005) + QString::number(CurInfoCodeID));
  ShowInfoCode();
}

void Frm5Tone::ShowInfoCode() {
  const tr716::InfoCode& c = work_.InfoCodes[static_cast<std::size_t>(Combo6->currentIndex())];
  SelectIndex(Combo7[0], c.Function);
  Combo7_Click();
  SelectIndex(Combo7[1], c.Response);
  Combo7_Click();  // the function's response rule over the stored response
  Text5->setText(Q(tr716::TrimFixed(c.Code).substr(0, c.Length)));
  Text7->setText(c.Function != 0 && c.Function != 6 ? FromRecord(c.Name) : QString());
}

void Frm5Tone::SaveInfoCode(int id) {
  tr716::InfoCode& c = work_.InfoCodes[static_cast<std::size_t>(id - 1)];
  c.Function = static_cast<std::uint8_t>(std::max(0, Combo7[0]->currentIndex()));
  c.Response = static_cast<std::uint8_t>(std::max(0, Combo7[1]->currentIndex()));
  c.Code = Text5->text().toStdString();
  c.Length = static_cast<std::uint8_t>(c.Code.size());
  c.Name = ToRecord(Text7->text());
}

void Frm5Tone::Combo7_Click() {
  const int function = Combo7[0]->currentIndex();
  const int kept = Combo7[1]->currentIndex();
  Combo7[1]->clear();
  for (const std::string& item : tr716::InfoResponseItems(function, [this](const std::string& key) {
         return ws_.Language.LangText("OPTION", key);
       }))
    Combo7[1]->addItem(Q(item));
  SelectIndex(Combo7[1], kept);
  bool enabled = true;
  if (function == 2 || function == 6) {
    Combo7[1]->setCurrentIndex(0);
    enabled = false;
  } else if (function >= 3 && function <= 5) {
    Combo7[1]->setCurrentIndex(2);
    enabled = false;
  }
  Combo7[1]->setEnabled(enabled);
  const bool named = function != 0 && function != 6;
  if (!named) Text7->clear();
  Text7->setEnabled(named);
}

// ---- the call list grid -------------------------------------------------------------------

void Frm5Tone::Grid_CellChanged(int row, int col) {
  if (!loaded_ || row < 0 || col < 0) return;
  const int r = row + 1;
  CloseCellEditor();
  if (col == kColCode && !Grid->item(row, kColKind)->text().isEmpty()) return;  // special calls
  if (col > kColCode && Grid->item(row, kColCode)->text().isEmpty() &&
      Grid->item(row, kColKind)->text() != QLatin1String(kPttIdKind))
    return;  // a row without a code has no standard, length or name
  if (col >= kColCode) OpenCellEditor(r, col);
}

void Frm5Tone::OpenCellEditor(int r, int c) {
  CurTone5Row = r;
  CurTone5Col = c;
  const QString text = Grid->item(r - 1, c)->text();
  QWidget* editor = nullptr;
  switch (c) {
    case kColCode:
      Text3->setText(text);
      editor = Text3;
      break;
    case kColStandard:
      SelectText(Combo2, text);
      editor = Combo2;
      break;
    case kColLength:
      SelectText(Combo3, text);
      editor = Combo3;
      break;
    case kColName:
      Text6->setText(text);
      editor = Text6;
      break;
    default: return;
  }
  editor->setGeometry(Grid->visualItemRect(Grid->item(r - 1, c)));
  editor->show();
  editor->setFocus(Qt::OtherFocusReason);
  if (auto* box = qobject_cast<QLineEdit*>(editor)) box->selectAll();
}

void Frm5Tone::CommitCell() {
  const int r = CurTone5Row, c = CurTone5Col;
  if (r < 1 || c < kColCode) return;
  FiveToneCall& e = work_.CallList[static_cast<std::size_t>(r - 1)];
  QTableWidgetItem* cell = Grid->item(r - 1, c);
  switch (c) {
    case kColCode: {
      const std::string code =
          tr716::NormalizeCode(Text3->text().toStdString(), Text2->text().toStdString());
      e.Code = code;
      e.Length = static_cast<std::uint8_t>(code.size());
      e.Empty = code.empty() ? 1 : 0;
      // Only this cell: the row's kind follows when the list is shown again, so a code being
      // typed is not turned into a special call that locks its cell.
      cell->setText(FromRecord(code));
      break;
    }
    case kColStandard: {
      e.Standard = static_cast<std::uint8_t>(std::max(0, Combo2->currentIndex()));
      QTableWidgetItem* length = Grid->item(r - 1, kColLength);
      if (length->text().isEmpty()) length->setText(QStringLiteral("70"));
      e.Duration = static_cast<std::uint8_t>(Number(length->text(), 70) / 10);
      cell->setText(Combo2->currentText());
      break;
    }
    case kColLength:
      e.Duration = static_cast<std::uint8_t>(Number(Combo3->currentText(), 70) / 10);
      cell->setText(Combo3->currentText());
      break;
    case kColName:
      e.Name = ToRecord(Text6->text());
      cell->setText(Text6->text());
      break;
    default: break;
  }
}

void Frm5Tone::CloseCellEditor() {
  CommitCell();
  const bool hadFocus =
      Text3->hasFocus() || Combo2->hasFocus() || Combo3->hasFocus() || Text6->hasFocus();
  for (QWidget* w : std::initializer_list<QWidget*>{Text3, Combo2, Combo3, Text6}) w->hide();
  CurTone5Row = 0;
  CurTone5Col = 0;
  if (hadFocus) Grid->setFocus(Qt::OtherFocusReason);
}

bool Frm5Tone::IsCellEditor(const QObject* w) const {
  return w == Text3 || w == Combo2 || w == Combo3 || w == Text6;
}

void Frm5Tone::CancelCellEditor() {
  const int r = CurTone5Row;
  CurTone5Row = 0;
  CurTone5Col = 0;
  for (QWidget* w : std::initializer_list<QWidget*>{Text3, Combo2, Combo3, Text6}) w->hide();
  if (r > 0) ShowCallListRow(r);  // a picked standard may have set the row's length already
  Grid->setFocus(Qt::OtherFocusReason);
}

void Frm5Tone::MoveToCell(int r, int c) {
  if (r > kRows) r = 1;
  if (Grid->currentRow() == r - 1 && Grid->currentColumn() == c) {
    Grid_CellChanged(r - 1, c);
    return;
  }
  Grid->setCurrentCell(r - 1, c);
  Grid->scrollToItem(Grid->item(r - 1, c));
  if (CurTone5Row == r) {  // the editor follows a scroll that the move caused
    QWidget* editor = c == kColCode       ? static_cast<QWidget*>(Text3)
                      : c == kColStandard ? static_cast<QWidget*>(Combo2)
                      : c == kColLength   ? static_cast<QWidget*>(Combo3)
                                          : static_cast<QWidget*>(Text6);
    editor->setGeometry(Grid->visualItemRect(Grid->item(r - 1, c)));
  }
}

void Frm5Tone::Grid_DoubleClick(int row, int col) {
  if (col != kColCode || Grid->item(row, kColKind)->text().isEmpty()) return;
  const tr716::Prompt ask{"Reset Special Call of this channel,OK or Not?",
                          tr716::PromptIcon::Question,
                          tr716::PromptButtons::OkCancel,
                          {}};
  if (ws_.Prompts->Ask(ask) != tr716::PromptAnswer::Ok) return;
  FiveToneCall& e = work_.CallList[static_cast<std::size_t>(row)];
  e.Length = 0;
  e.Code.clear();
  Grid->item(row, kColKind)->setText(QString());
  Grid->item(row, kColCode)->setText(QString());
}

bool Frm5Tone::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    if (k->key() == Qt::Key_Escape && CurTone5Row > 0 && IsCellEditor(watched)) {
      CancelCellEditor();  // the dialog stays; only this cell's edit is dropped
      return true;
    }
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && CurTone5Row > 0) {
      const int r = CurTone5Row;
      if (watched == Text3)
        MoveToCell(Text3->text().isEmpty() ? r + 1 : r,
                   Text3->text().isEmpty() ? kColCode : kColStandard);
      else if (watched == Combo2)
        MoveToCell(r, kColLength);
      else if (watched == Combo3)
        MoveToCell(r + 1, kColCode);
      else if (watched == Text6)
        MoveToCell(r + 1, kColKind);
      else
        return false;
      return true;
    }
  }
  if (event->type() == QEvent::FocusOut) {
    auto* f = static_cast<QFocusEvent*>(event);
    if (watched == Text2 && loaded_) {
      if (f->reason() == Qt::ActiveWindowFocusReason || f->reason() == Qt::PopupFocusReason)
        return false;
      Text2_LostFocus(QApplication::focusWidget());
    }
    for (int i = 0; i < 2; ++i) {
      if (watched == Text4[i])
        Text4[i]->setText(
            Q(tr716::NormalizeCode(Text4[i]->text().toStdString(), Text2->text().toStdString())));
    }
  }
  return QDialog::eventFilter(watched, event);
}

// ---- own ID -------------------------------------------------------------------------------

bool Frm5Tone::OwnIdAcceptable() const {
  // Five digits, or none at all (a radio may hold no own ID).
  return Text2->text().isEmpty() || Text2->text().size() == 5;
}

bool Frm5Tone::Text2_LostFocus(QWidget* next) {
  if (checkingOwnId_) return true;
  // Only a box the user changed is looked at; the focus goes where the user sent it.
  if (!Text2->isModified()) return true;
  if (OwnIdAcceptable()) {
    if (Text2->text().toStdString() != tr716::TrimFixed(work_.OwnID)) ApplyOwnIdChange();
    Text2->setModified(false);
    return true;
  }
  // Leaving towards Cancel says nothing; OK checks the ID anyway.
  if (next == CommandCancel) return false;
  Text2->setModified(false);  // said once; said again after the next change
  checkingOwnId_ = true;
  ws_.Prompts->Tell(LangQ(ws_.Language, "MSG", "900C").toStdString());
  checkingOwnId_ = false;
  return false;
}

void Frm5Tone::ApplyOwnIdChange() {
  const std::string previous = tr716::TrimFixed(work_.OwnID);
  CloseCellEditor();
  StoreFields();
  CarryOwnIdIntoCodes(previous);
  ShowWorkCopy();
}

void Frm5Tone::CarryOwnIdIntoCodes(const std::string& previous) {
  tr716::CarryOwnIdIntoCodes(work_, previous, Text2->text().toStdString());
}

// ---- storing ------------------------------------------------------------------------------

std::vector<std::pair<QComboBox*, int*>> Frm5Tone::SettingLists(
    tr716::FiveToneEditorView& view) const {
  return {{Combo1[1], &view.standard},      {Combo1[2], &view.decodeResponse},
          {Combo1[3], &view.toneLength},    {Combo1[4], &view.preSendDelay},
          {Combo1[5], &view.resetTime},     {Combo1[6], &view.postSendDelay},
          {Combo1[7], &view.pauseTime},     {Combo1[8], &view.firstDigitDelay},
          {Combo1[9], &view.pauseCodeTime}, {Combo1[10], &view.pauseCode},
          {Combo1[11], &view.decodeTime}};
}

tr716::FiveToneEditorView Frm5Tone::CollectView() const {
  tr716::FiveToneEditorView view;
  view.ownId = Text2->text().toStdString();
  for (const auto& [box, position] : SettingLists(view)) *position = box->currentIndex();
  view.sideTone = Check1->isChecked();
  for (std::size_t i = 0; i < 2; ++i) {
    view.pttId[i].code = Text4[i]->text().toStdString();
    view.pttId[i].standard = Combo4[i]->currentIndex();
    view.pttId[i].toneLength = Combo5[i]->currentIndex();
  }
  return view;
}

void Frm5Tone::StoreFields() {
  const tr716::FiveToneEditorView view = CollectView();
  work_ = tr716::FiveToneRecordOfView(view, work_);
  workDecodeTime_ = static_cast<std::uint8_t>(std::max(0, view.decodeTime));
  // Standard, length and name come from the grid for every row, an empty one included: what
  // the row shows is what the radio gets, and nothing hidden comes back with a new code.
  for (int row = 0; row < kRows; ++row) {
    FiveToneCall& e = work_.CallList[static_cast<std::size_t>(row)];
    if (e.Empty == 0) {
      std::string code = tr716::StoreCallCode(e.Code, view.ownId);
      if (code.size() > tr716::kCallCodeChars) code.resize(tr716::kCallCodeChars);
      e.Code = code;
      e.Length = static_cast<std::uint8_t>(code.size());
    }
    e.Standard = static_cast<std::uint8_t>(
        std::max(0, tr716::ToneStandardIndex(Grid->item(row, kColStandard)->text().toStdString())));
    e.Duration = tr716::CallToneDuration(Number(Grid->item(row, kColLength)->text(), 70));
    e.Name = ToRecord(Grid->item(row, kColName)->text());
  }
}

void Frm5Tone::CommandOK_Click() {
  if (!OwnIdAcceptable()) {
    ws_.Prompts->Tell(LangQ(ws_.Language, "MSG", "900C").toStdString());
    Text2->setFocus();
    return;
  }
  // An own ID typed and confirmed by OK alone still reaches the codes.
  if (Text2->text().toStdString() != tr716::TrimFixed(work_.OwnID)) ApplyOwnIdChange();
  CloseCellEditor();
  StoreFields();
  if (CurInfoCodeID > 0) SaveInfoCode(CurInfoCodeID);
  const tr716::InfoCodeCheck check = tr716::CheckInfoCodes(work_.InfoCodes);
  if (check.killWithoutWaken) ws_.Prompts->Tell(Opt("60300").toStdString());
  if (check.sharedDigits) ws_.Prompts->Tell(Opt("60301").toStdString());
  if (!check.ok()) return;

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
    if (ws_.Prompts->Ask(ask) != tr716::PromptAnswer::Ok) return;
  }
  ws_.Data.FiveTone = work_;
  ws_.Data.DecodeTime = workDecodeTime_;
  tr716::FixFiveToneRefs(ws_.Data);
  tr716::FixAlarmToneRef(ws_.Data);
  accept();
}

void Frm5Tone::OpenComposer(int target) {
  if (target == 0) CloseCellEditor();
  FrmSpecial composer(*this, ws_, target, this);
  composer.exec();
}
