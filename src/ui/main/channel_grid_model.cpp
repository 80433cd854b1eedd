/*
 * Supplies the channel grid's cells to a Qt view on demand. data() and headerData() turn each
 * model index into text, alignment and colours, and CellText finds a row's channel record in the
 * workspace's channel list and formats one field of it. ReadTexts reads the language texts once,
 * when the model is built and on each ShowListByData reset, so a language change shows only after
 * such a reset. ReShowGrid only announces a changed row, and the view then asks for that row's
 * cells again on its next paint.
 */
#include "ui/main/channel_grid_model.h"

#include <QApplication>
#include <QPalette>

#include "image/workspace.h"
#include "model/channel_list.h"
#include "model/frequency.h"
#include "model/value_encodings.h"
#include "ui/common/apply_language.h"
#include "ui/common/qt_text.h"

namespace tr716 {

ChannelGridModel::ChannelGridModel(tr716::Workspace& ws, QObject* parent)
    : QAbstractTableModel(parent), ws_(ws) {
  ReadTexts();
}

int ChannelGridModel::rowCount(const QModelIndex& parent) const {
  // A flat table: only the invisible root has children, so any valid parent gets zero rows.
  return parent.isValid() ? 0 : kRows;
}

int ChannelGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumns;
}

QString ChannelGridModel::RowLabel(int channelNo) {
  return QString::fromStdString(tr716::ChannelRowLabel(channelNo));
}

int ChannelGridModel::ColumnWidthTwips(int column) {
  switch (column) {
    case 0: return 600;
    case 5: return 1500;
    // Width 0 makes FrmMain::FitColumns hide this column, but the model still computes its text
    // when asked.
    case kHiddenColumn: return 0;
    case 7: return 1200;
    case 8:
    case 9: return 1400;
    default: return -1;
  }
}

void ChannelGridModel::ReadTexts() {
  const auto& lang = ws_.Language;
  // Each nonzero entry is the language text id of that column's header. A zero leaves the header
  // empty (column 11) or marks one that is filled in just below (columns 8 and 9).
  static constexpr int kHeaderIds[kColumns] = {3006, 1101, 1140, 1103, 1104, 1106,
                                               1108, 1109, 0,    0,    1110, 0};
  for (int c = 0; c < kColumns; ++c)
    headers_[c] = kHeaderIds[c] ? LangQ(lang, kHeaderIds[c]) : QString();
  // The receive-tone and transmit-tone columns (8 and 9, see RecordCell) get two-line headers that
  // share their first line. FitColumns splits these on the newline when it measures widths.
  headers_[8] = LangQ(lang, 1107) + '\n' + LangQ(lang, 1112);
  headers_[9] = LangQ(lang, 1107) + '\n' + LangQ(lang, 1113);
  textSpare_ = LangQ(lang, 1202);
  textPower0_ = LangQ(lang, 1204);
  textPower1_ = LangQ(lang, 1221);
  textPower2_ = LangQ(lang, 1205);
  textNone_ = LangQ(lang, 1206);
}

void ChannelGridModel::ShowListByData() {
  // Bracketing the re-read with a reset makes the view drop every cached cell and header and ask
  // again, so the new texts appear everywhere at once.
  beginResetModel();
  ReadTexts();
  endResetModel();
}

void ChannelGridModel::ReShowGrid(int channelNo) {
  // Channel numbers are 1-based and model rows 0-based, and the whole row from column 0 to 11 is
  // announced. Example: channelNo 203 is model row 202, while 0 or 204 does nothing.
  if (channelNo < 1 || channelNo > kRows) return;
  emit dataChanged(index(channelNo - 1, 0), index(channelNo - 1, kColumns - 1));
}

const ChannelRecord* ChannelGridModel::RecordOfRow(int channelNo) const {
  // The record is found by its ChannelNo field, not by its position in the list. A number with no
  // record gives null, so that row shows only its label.
  for (const ChannelRecord& ch : ws_.Data.Channels)
    if (ch.ChannelNo == channelNo) return &ch;
  return nullptr;
}

QString ChannelGridModel::CellText(int channelNo, int column) const {
  if (channelNo < 1 || channelNo > kRows || column < 0 || column >= kColumns) return {};
  if (column == 0) return RowLabel(channelNo);
  // The spare column stays empty even when the row has a record.
  if (column == 11) return {};
  const ChannelRecord* ch = RecordOfRow(channelNo);
  return ch ? RecordCell(*ch, column) : QString();
}

QString ChannelGridModel::ToneCell(int mode, int ctcss, int dcs, int invert) const {
  const std::string tone = tr716::ToneText(mode, ctcss, dcs, invert);
  // An empty tone text from ToneText shows textNone_ instead.
  return tone.empty() ? textNone_ : Q(tone);
}

QString ChannelGridModel::ReceiveCell(const ChannelRecord& ch) const {
  // A stored value that is no frequency shows the band's lower limit, as it always has.
  return Q(tr716::FrequencyDisplay(ch.RxFreq, 3)
               .value_or(ws_.Identity.RxLow.Text(1, tr716::Frequency::Decimals::Needed)));
}

QString ChannelGridModel::RecordCell(const ChannelRecord& ch, int column) const {
  switch (column) {
    case 1: return ReceiveCell(ch);
    case 2: {
      const QString rx = ReceiveCell(ch);
      // Only offset directions 1 and 2 move the transmit frequency. Any other direction, or an
      // empty receive text, repeats the receive text in this column.
      if ((ch.OffsetDir != 1 && ch.OffsetDir != 2) || rx.isEmpty()) return rx;
      // "#.00000": no integer digit below 1 MHz.
      const auto tx = tr716::TransmitFrequency(ch);
      // When TransmitFrequency gives no value, the column repeats the receive text.
      return tx ? Q(tx->Text(0)) : rx;
    }
    case 3: return Q(tr716::TrimFixed(ch.Name));
    case 4: return Q(tr716::ItemTextAt(StepList(ws_.Identity.BandCode), ch.StepIndex));
    case 5:  // 12.5K also for the values a radio should not hold
      // Every stored value other than 0 and 1 shows item 2. Example: Bandwidth 5 shows the same
      // text as Bandwidth 2.
      return Q(tr716::BandwidthItems()[ch.Bandwidth == 0 || ch.Bandwidth == 1 ? ch.Bandwidth : 2]);
    // Any Spare1 other than 1 shows as 0. Example: Spare1 = 7 gives textSpare_ followed by "0".
    case 6: return textSpare_ + QString::number(ch.Spare1 == 1 ? 1 : 0);
    case 7:
      switch (ch.TxPower) {
        case 1: return textPower1_;
        case 2: return textPower2_;
        // TxPower 0 and every value outside 1..2 show textPower0_.
        default: return textPower0_;
      }
    case 8: return ToneCell(ch.RxToneMode, ch.RxCtcss, ch.RxDcs, ch.RxDcsInvert);
    case 9: return ToneCell(ch.TxToneMode, ch.TxCtcss, ch.TxDcs, ch.TxDcsInvert);
    case 10:
      switch (ch.SignalType) {
        // The DTMF code is shown 1-based, so DtmfCode 0 gives "DTMF M1". The 2-tone and 5-tone
        // entries are shown as stored.
        case 1: return QStringLiteral("DTMF M") + QString::number(ch.DtmfCode + 1);
        case 2: return QStringLiteral("2tone ") + QString::number(ch.TwoToneEntry);
        case 3: return QStringLiteral("5tone ") + QString::number(ch.FiveToneEntry);
        default: return textNone_;
      }
    default: return {};
  }
}

QVariant ChannelGridModel::data(const QModelIndex& index, int role) const {
  // checkIndex rejects indexes of another model or outside 203 × 12 before the row is used.
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  // Model row 0 becomes channel number 1, the numbering CellText and RowLabel expect.
  const int row = index.row() + 1, column = index.column();
  switch (role) {
    case Qt::DisplayRole: return CellText(row, column);
    case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    case Qt::ForegroundRole:
      if (column == 0) return kLabelText;
      return {};
    case Qt::BackgroundRole:
      if (column == 0) return QApplication::palette().color(QPalette::Button);  // the fixed column
      // Even channel numbers (2, 4, …), which are model rows 1, 3, …, get the shading. Odd rows
      // keep the view's default background.
      if (row % 2 == 0) return kEvenRowBack;
      return {};
    default: return {};
  }
}

QVariant ChannelGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal) {
    if (section < 0 || section >= kColumns) return {};
    switch (role) {
      case Qt::DisplayRole: return headers_[section];
      case Qt::ForegroundRole: return kHeaderText;
      case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
      default: return {};
    }
  }
  // Vertical headers give the same labels as column 0. The main window hides this header
  // (BuildPanes), so column 0 is where the user sees them.
  if (section < 0 || section >= kRows) return {};
  if (role == Qt::DisplayRole) return RowLabel(section + 1);
  if (role == Qt::ForegroundRole) return kLabelText;
  return {};
}

Qt::ItemFlags ChannelGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;  // never edited in place
}

}  // namespace tr716
