#pragma once
// The main window's channel grid: 203 rows (channel numbers 1..203, labelled "0".."199",
// "PA", "PB", "VFO") by 12 columns (0: the row label, 1..10: the channel's fields, 11: an
// empty spare column). Cells are computed from the channel list when the view asks for them;
// ShowListByData resets the model, ReShowGrid announces one changed row.
#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <array>
#include <string>
#include <vector>

#include "model/channel_lists.h"
#include "model/channel_record.h"

namespace tr716 {

struct Workspace;

class ChannelGridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  static constexpr int kRows = tr716::kChannelSlots;  // grid rows 1..203 are model rows 0..202
  static constexpr int kColumns = 12;
  static constexpr int kHiddenColumn = 6;
  // Header row colour, label column colour and the shading of even grid rows.
  static inline const QColor kHeaderText{0, 0, 155};
  static inline const QColor kLabelText{0, 0, 255};
  static inline const QColor kEvenRowBack{250, 250, 240};

  explicit ChannelGridModel(tr716::Workspace& ws, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Re-reads the language texts of headers and cells and redraws every row.
  void ShowListByData();
  // Redraws the row of channel number `channelNo` (1..203); other numbers are ignored.
  void ReShowGrid(int channelNo);

  // The label of grid row `channelNo`: "0".."199", "PA", "PB", "VFO".
  static QString RowLabel(int channelNo);
  // Cell text of grid row `channelNo` (1..203), column 0..11.
  QString CellText(int channelNo, int column) const;
  // Column widths in twips; 0 hides the column, -1 keeps the grid's standard width.
  static int ColumnWidthTwips(int column);

 private:
  const tr716::ChannelRecord* RecordOfRow(int channelNo) const;
  QString ReceiveCell(const tr716::ChannelRecord& ch) const;
  QString RecordCell(const tr716::ChannelRecord& ch, int column) const;
  QString ToneCell(int mode, int ctcss, int dcs, int invert) const;
  void ReadTexts();

  tr716::Workspace& ws_;
  // Language texts in use until the next full redraw (the file is read then, not per cell).
  std::array<QString, kColumns> headers_;
  QString textSpare_, textPower0_, textPower1_, textPower2_, textNone_;
};

}  // namespace tr716
