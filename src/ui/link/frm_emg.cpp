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
#include <string_view>

#include "image/workspace.h"
#include "model/embedded_info.h"
#include "model/value_encodings.h"
#include "ui/common/apply_language.h"
#include "ui/common/fit_screen.h"
#include "ui/common/key_filters.h"
#include "ui/common/qt_text.h"
#include "ui/common/twips.h"

namespace tr716 {

namespace {

// A record text as the boxes show it: single-byte characters, without padding or NUL.
QString FieldText(const std::string& field) {
  const std::string value = tr716::TrimFixed(field);
  return QString::fromLatin1(value.data(), static_cast<qsizetype>(value.size()));
}

}  // namespace

FrmEMG::FrmEMG(const tr716::Workspace& ws, QWidget* parent) : QDialog(parent) {
  setObjectName("FrmEMG");
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  const tr716::EmbeddedInfo& info = ws.Embedded;
  const auto text = [&ws](tr716::BuiltinText t) { return Q(ws.Builtin(t)); };
  ApplyLanguage(this, ws.Language);  // the language's font; the captions are built in
  setWindowTitle(text(tr716::BuiltinText::EmgTitle));

  std::array<QLabel*, 14> label1{};
  for (int i = 0; i < 14; ++i) {
    label1[i] = new QLabel(text(tr716::EmgLabel1(i)), this);
    label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
    label1[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  auto* label2 = new QLabel(text(tr716::BuiltinText::EmgAreaCode), this);
  label2->setObjectName("Label2");
  label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  // Text1(4), the maintenance note, is the one tall box; the others are single lines.
  std::array<QLineEdit*, 12> text1{};
  for (int i = 0; i < 12; ++i) {
    if (i == 4) continue;
    text1[i] = new QLineEdit(this);
    text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
    text1[i]->setReadOnly(true);
    tr716::InstallTextBoxRules(text1[i], tr716::CharSet::Any);
  }
  auto* note = new QPlainTextEdit(this);
  note->setObjectName("Text1_4");
  note->setReadOnly(true);
  note->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  note->setTabChangesFocus(true);
  note->setFixedHeight(note->fontMetrics().lineSpacing() * 4 + 12);

  auto* combo0 = new QComboBox(this);
  combo0->setObjectName("Combo1_0");
  combo0->addItem(QString::fromStdString(ws.Identity.BrandName));
  combo0->setCurrentIndex(0);
  auto* combo1 = new QComboBox(this);
  combo1->setObjectName("Combo1_1");
  for (std::string_view band : tr716::EmbeddedBandTexts())
    combo1->addItem(QString::fromLatin1(band.data(), static_cast<qsizetype>(band.size())));
  combo1->setCurrentIndex(tr716::EmbeddedBandIndex(info.BandByte));
  combo1->setSizeAdjustPolicy(QComboBox::AdjustToContents);

  // The version box is not a field of the radio's memory: it wears the dialog's colour.
  QPalette versionPalette = text1[5]->palette();
  versionPalette.setColor(QPalette::Base, palette().color(QPalette::Window));
  text1[5]->setPalette(versionPalette);

  text1[0]->setText(
      QString::fromLatin1(info.AreaCode.data(), static_cast<qsizetype>(info.AreaCode.size())));
  text1[6]->setText(FieldText(info.ManufactureCode));
  text1[7]->setText(FieldText(info.UserCode));
  text1[1]->setText(FieldText(info.SerialNumber));
  text1[2]->setText(FieldText(info.ProductionDate));
  text1[3]->setText(FieldText(info.MaintenanceDate));
  text1[5]->setText(QString::fromStdString(info.VersionText));
  note->setPlainText(FieldText(info.MaintenanceNote));
  text1[8]->setText(FieldText(info.DealerCode));
  text1[9]->setText(FieldText(info.StockDate));
  text1[10]->setText(FieldText(info.SellDate));
  text1[11]->setText(FieldText(info.Seller));
  for (QLineEdit* box : text1)
    if (box) box->setCursorPosition(0);

  // Each label's right edge lies 50 twips left of its value column.
  const int gap = tr716::TwipsToPixels(50);
  const int fieldWidth = tr716::TwipsToPixels(2600);
  for (QLineEdit* box : text1)
    if (box) box->setMinimumWidth(fieldWidth);

  auto* radio = new QGridLayout;
  radio->setHorizontalSpacing(gap);
  radio->setVerticalSpacing(7);
  int row = 0;
  const auto addRow = [&](QGridLayout* grid, QLabel* label, QWidget* value) {
    grid->addWidget(label, row, 0);
    grid->addWidget(value, row, 1);
    ++row;
  };
  addRow(radio, label1[1], combo0);
  addRow(radio, label1[2], combo1);
  addRow(radio, label1[3], text1[1]);
  addRow(radio, label1[4], text1[2]);
  addRow(radio, label1[0], text1[6]);
  addRow(radio, label1[9], text1[7]);
  addRow(radio, label2, text1[0]);
  addRow(radio, label1[8], text1[5]);
  radio->setRowStretch(row, 1);
  radio->setColumnStretch(1, 1);

  auto* frame1 = new QGroupBox(text(tr716::BuiltinText::EmgDealerInformation), this);
  frame1->setObjectName("Frame1");
  auto* dealer = new QGridLayout(frame1);
  dealer->setHorizontalSpacing(gap);
  dealer->setVerticalSpacing(7);
  row = 0;
  addRow(dealer, label1[10], text1[8]);
  addRow(dealer, label1[11], text1[9]);
  addRow(dealer, label1[12], text1[10]);
  addRow(dealer, label1[13], text1[11]);
  dealer->setColumnStretch(1, 1);

  // The maintenance date and note, the note's two labels stacked beside its tall box.
  auto* service = new QGridLayout;
  service->setHorizontalSpacing(gap);
  service->setVerticalSpacing(7);
  service->addWidget(label1[5], 0, 0);
  service->addWidget(text1[3], 0, 1);
  label1[6]->setAlignment(Qt::AlignRight | Qt::AlignTop);
  label1[7]->setAlignment(Qt::AlignRight | Qt::AlignTop);
  auto* noteLabels = new QVBoxLayout;
  noteLabels->setContentsMargins(0, 4, 0, 0);
  noteLabels->setSpacing(2);
  noteLabels->addWidget(label1[6]);
  noteLabels->addWidget(label1[7]);
  noteLabels->addStretch(1);
  service->addLayout(noteLabels, 1, 0);
  service->addWidget(note, 1, 1);
  service->setColumnStretch(1, 1);

  auto* right = new QVBoxLayout;
  right->setSpacing(10);
  right->addWidget(frame1);
  right->addLayout(service);
  right->addStretch(1);

  auto* columns = new QHBoxLayout;
  columns->setSpacing(18);
  columns->addLayout(radio, 1);
  columns->addLayout(right, 1);

  auto* close = new QPushButton(this);
  close->setObjectName("CommandClose");
  close->setDefault(true);
  auto* help = new QPushButton(this);
  help->setObjectName("CommandHelp");
  help->setEnabled(false);  // no help viewer on this platform
  connect(close, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(close);
  buttons->addWidget(help);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 14, 16, 12);
  layout->setSpacing(14);
  layout->addLayout(columns);
  layout->addLayout(buttons);

  tr716::SetCloseHelpCaptions(this, ws.Language.LanguageIndex);
  tr716::InstallEnterMovesFocus(this);
  close->setFocus();
  setFixedSize(sizeHint());
  tr716::FitToScreen(this);
}

}  // namespace tr716
