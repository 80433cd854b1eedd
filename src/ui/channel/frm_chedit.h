#pragma once
// The channel edit dialog: one channel memory field by field. It shows a copy of the channel
// (or a blank one for an empty row) and touches the channel list only on OK: the channel is
// changed, added, or deleted when its receive frequency was cleared.
#include <QDialog>
#include <QString>
#include <array>
#include <vector>

#include "model/channel_record.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tr716 {
struct Workspace;
}

class FrmCHEdit : public QDialog {
  Q_OBJECT

 public:
  // channelNo: the grid row, 1..200 for the channels "0".."199", 201 "PA", 202 "PB", 203 "VFO".
  FrmCHEdit(tr716::Workspace& ws, int channelNo, QWidget* parent = nullptr);

  int EditChannelNumber() const { return editChannelNumber_; }

 private:
  // Building the form.
  void CreateControls();
  void LayOutControls();
  void SetTextNumbers();
  void FillLists();
  void ShowRecord();
  void ConnectRules();

  // Field rules.
  void SetFieldsEnabled(bool enabled);
  void Text1_Change(int index);
  void Combo1_Click(int index);
  void Check4_Click(int index);
  void ShowSignallingList();
  void ShowToneControls(int set, int mode, bool selectFirst);
  void RebuildSquelchList();
  void TxFromOffset();
  void OffsetFromTx();

  // OK and its record builders.
  void CommandOK_Click();
  tr716::ChannelRecord RecordFromControls(tr716::ChannelRecord rec);
  bool ModifyUFreData(int rID);
  void AddNewUFreData(int rID);

  int SignalTypeShown() const;
  bool HasPttIdCode() const { return editChannelNumber_ <= tr716::kNumberedChannels; }

  tr716::Workspace& ws_;
  const int editChannelNumber_;
  tr716::ChannelRecord work_;  // the channel as it was when the dialog opened
  bool loading_ = true;
  bool fieldsEnabled_ = true;

  // Controls by the names their objectName carries (Text1_0 is Text1[0]); unused indices stay null.
  std::array<QLineEdit*, 11> Text1{};   // 0 receive, 1 offset, 2..8 name, 10 transmit
  std::array<QComboBox*, 14> Combo1{};  // 0,1,2,4..10,12,13
  QComboBox* Combo2 = nullptr;          // offset direction
  std::array<QComboBox*, 4> Combo3{};   // 0/1 CTCSS decode/encode, 2/3 DCS decode/encode
  std::array<QComboBox*, 3> Combo4{};   // DTMF memory, 2-tone entry, 5-tone entry
  std::array<QCheckBox*, 2> Check2{};   // DCS inverted: decode, encode
  std::array<QCheckBox*, 2> Check4{};   // reverse, talk-around
  QCheckBox* Check1 = nullptr;          // transmit inhibit
  QCheckBox* Check5 = nullptr;          // compander
  QCheckBox* Check6 = nullptr;          // scan skip
  QCheckBox* Check7 = nullptr;          // PTT-ID decode
  QLineEdit* Text2 = nullptr;           // PTT-ID code
  std::array<QLabel*, 4> Label1{};
  std::array<QLabel*, 14> Label2{};
  QLabel* Label3 = nullptr;
  QPushButton* CommandOK = nullptr;
  QPushButton* CommandCancel = nullptr;

  // The full squelch-mode list; Combo1(9) offers a part of it and keeps each item's
  // position in the full list as its item data.
  std::vector<QString> squelchModes_;
};

namespace tr716 {
using ::FrmCHEdit;
}
