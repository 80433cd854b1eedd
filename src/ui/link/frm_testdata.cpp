/*
 * A modal editor for the workspace's sixteen test data bytes, held as two hex digits per box. The
 * constructor builds a label and box for every byte, hides those outside 2..13, and shows a
 * working copy taken from the workspace. TakeBoxes turns the boxes back into bytes and is called
 * by Save and by OK. Load replaces the working copy from a .ted file, and Save writes the parsed
 * boxes to one. Only OK changes the workspace; it marks the data known only if a Load succeeded
 * while this dialog was open.
 */
#include "ui/link/frm_testdata.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>

#include "files/data_file.h"
#include "image/workspace.h"
#include "ui/common/apply_language.h"
#include "ui/common/fit_screen.h"
#include "ui/common/key_filters.h"
#include "ui/common/qt_text.h"
#include "ui/common/twips.h"

namespace tr716 {

namespace {

// Pads to two uppercase digits: 10 gives "0A" and 255 gives "FF".
QString Hex2(std::uint8_t v) {
  return QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')).toUpper();
}

}  // namespace

FrmTestData::FrmTestData(tr716::Workspace& ws, QWidget* parent) : QDialog(parent), ws_(ws) {
  setObjectName("FrmTestData");
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  tr716::TextId(this, texts::kTestDataTitle);

  auto* grid = new QGridLayout;
  // Each label's right edge lies 50 twips left of its box.
  grid->setHorizontalSpacing(tr716::TwipsToPixels(50));
  grid->setVerticalSpacing(6);
  // Sized to fit three wide letters plus a margin, so two or three hex digits show in full.
  const int boxWidth = fontMetrics().horizontalAdvance(QStringLiteral("MMM")) + 12;
  int row = 0, column = 0;
  for (int i = 0; i < kBytes; ++i) {
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("Label1_%1").arg(i));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* box = new QLineEdit(this);
    box->setObjectName(QStringLiteral("Text1_%1").arg(i));
    box->setMaxLength(Shown(i) ? 2 : 3);
    box->setFixedWidth(boxWidth);
    tr716::InstallTextBoxRules(box, tr716::CharSet::HexDigits);
    label1_[static_cast<std::size_t>(i)] = label;
    text1_[static_cast<std::size_t>(i)] = box;
    if (!Shown(i)) {
      label->hide();
      box->hide();
      continue;
    }
    // Catalog ids run on from the first label: byte 2 takes kTestDataFirstLabel, and byte 13 takes
    // that number plus 11.
    tr716::TextId(label, texts::kTestDataFirstLabel.number + i - 2);  // byte 2 first
    // Two columns of six: powers and frequency on the left, deviation and CTCSS on the right.
    grid->addWidget(label, row, column * 2);
    grid->addWidget(box, row, column * 2 + 1);
    // Bytes 2..7 fill grid columns 0 and 1. Bytes 8..13 fill columns 2 and 3 once the row count
    // reaches six.
    if (++row == 6) {
      row = 0;
      ++column;
    }
  }
  // Columns 0 and 2 hold the labels and take all the extra width. Column 2's minimum width also
  // separates the two halves.
  grid->setColumnMinimumWidth(1, boxWidth);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(2, 1);
  grid->setColumnMinimumWidth(2, tr716::TwipsToPixels(400));

  auto* load = new QPushButton(this);
  load->setObjectName("Command1_0");
  tr716::TextId(load, texts::kTestDataLoad);
  auto* save = new QPushButton(this);
  save->setObjectName("Command1_1");
  tr716::TextId(save, texts::kTestDataSave);
  auto* ok = new QPushButton(this);
  ok->setObjectName("CommandOK");
  auto* cancel = new QPushButton(this);
  cancel->setObjectName("CommandCancel");
  // Enter moves between the boxes; no button is the default.
  for (QPushButton* b : {load, save, ok, cancel}) b->setAutoDefault(false);
  connect(load, &QPushButton::clicked, this, [this] { Command1_Click(0); });
  connect(save, &QPushButton::clicked, this, [this] { Command1_Click(1); });
  connect(ok, &QPushButton::clicked, this, &FrmTestData::CommandOK_Click);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 14, 16, 12);
  layout->setSpacing(14);
  layout->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(load);
  buttons->addWidget(save);
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);

  ApplyLanguage(this, ws_.Language);
  SetOkCancelCaptions(this, ws_.Language);
  tr716::InstallEnterMovesFocus(this);

  // Edits go into working_ only, so Cancel leaves ws_.TestData as it was.
  working_ = ws_.TestData;
  ShowWorkingCopy();
  Box(2)->setFocus();
  Box(2)->selectAll();
  // The size is fixed from the finished layout before it is fitted on the screen.
  setFixedSize(sizeHint());
  tr716::FitToScreen(this);
}

void FrmTestData::ShowWorkingCopy() {
  for (int i = 0; i < kBytes; ++i) Box(i)->setText(Hex2(working_[static_cast<std::size_t>(i)]));
}

bool FrmTestData::TakeBoxes(std::array<std::uint8_t, kBytes>& out) {
  // Starting from working_ lets a hidden byte whose box fails to parse keep its current value.
  // `out` is set only after all sixteen boxes pass.
  std::array<std::uint8_t, kBytes> bytes = working_;
  for (int i = 0; i < kBytes; ++i) {
    const QString text = Box(i)->text().trimmed();
    bool ok = false;
    const uint value = text.toUInt(&ok, 16);
    // A shown box holds at most two digits, so only a box with no digits fails here. The 0xFF
    // limit applies only to the three-character hidden boxes.
    if (!ok || value > 0xFF) {
      if (!Shown(i)) continue;  // the radio's bytes keep what they held
      // An empty box is no value: it is not taken as 00, which would be a calibration value.
      ws_.Prompts->Ask({tr716::LangQ(ws_.Language, texts::kTestDataEmptyBox).toStdString(),
                        tr716::PromptIcon::Warning,
                        tr716::PromptButtons::Ok,
                        {}});
      Box(i)->setFocus();
      Box(i)->selectAll();
      return false;
    }
    bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value);
  }
  out = bytes;
  return true;
}

QString FrmTestData::ChooseFile(FileDialogMode mode, const QString& proposed) {
  // When a chooser is set, no file dialog opens.
  if (chooser_) return chooser_(mode, proposed);
  const QString filter =
      tr716::LangQ(ws_.Language, texts::kTestDataFileFilter) + QStringLiteral(" (*.ted)");
  return RunFileDialog(this, {mode, proposed, filter, QStringLiteral("ted")});
}

void FrmTestData::TellFileError(const tr716::CatalogText& what, const std::string& detail) {
  ws_.Prompts->Tell(tr716::LangText(ws_.Language, what) + "\n" + detail,
                    tr716::PromptIcon::Warning);
}

void FrmTestData::Command1_Click(int index) {
  // Proposed: the file used last here, else the one beside the data file.
  const QString proposed =
      !tedFileName_.isEmpty()
          ? tedFileName_
          : Q(tr716::TestDataPath(std::filesystem::path(ws_.DataFileName)).string());
  if (index == 0) {
    // The open dialog starts in the proposed file's folder and does not preselect the file.
    const QString chosen = ChooseFile(FileDialogMode::Open, QFileInfo(proposed).absolutePath());
    if (chosen.isEmpty()) return;
    tr716::Result<tr716::TestDataBytes> read =
        tr716::ReadTestDataFile(std::filesystem::path(chosen.toStdString()));
    if (!read) {
      TellFileError(texts::kTestDataLoadFailed, read.error().detail);
      return;  // the boxes keep what they had
    }
    working_ = *read;
    tedFileName_ = chosen;
    loadedFromFile_ = true;
    ShowWorkingCopy();
    return;
  }
  // The boxes are parsed before the save dialog opens, so a bad box stops Save early. Once they
  // parse, working_ keeps the typed values even if the user then cancels.
  std::array<std::uint8_t, kBytes> bytes{};
  if (!TakeBoxes(bytes)) return;
  working_ = bytes;
  const QString chosen = ChooseFile(FileDialogMode::Save, proposed);
  if (chosen.isEmpty()) return;
  if (const tr716::Status saved =
          tr716::WriteTestDataFile(std::filesystem::path(chosen.toStdString()), working_);
      !saved) {
    TellFileError(texts::kTestDataSaveFailed, saved.error().detail);
    return;
  }
  // The name is remembered only after a write succeeds. A saved copy does not set loadedFromFile_.
  tedFileName_ = chosen;
}

void FrmTestData::CommandOK_Click() {
  std::array<std::uint8_t, kBytes> bytes{};
  // A failed parse keeps the dialog open, with the bad box focused.
  if (!TakeBoxes(bytes)) return;
  ws_.TestData = bytes;
  // Values loaded from a test data file are known ones; typing alone does not make them so.
  if (loadedFromFile_) ws_.TestDataKnown = true;
  accept();
}

}  // namespace tr716
