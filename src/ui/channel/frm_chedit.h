#pragma once
// The channel edit dialog: one channel memory field by field. It shows a copy of the channel
// (or a blank one for an empty row) and touches the channel list only on OK: the channel is
// changed, added, or deleted when its receive frequency was cleared. The rules of a channel
// (model/channel_rules.h) decide; the dialog shows and collects.
#include <QDialog>
#include <QString>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/channel_record.h"
#include "model/frequency.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tr716 {

struct Workspace;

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
  void SizeControls();
  QGroupBox* FrequencyGroup();
  QGroupBox* RadioGroup();
  QGroupBox* SwitchGroup();
  QGroupBox* ToneGroup();
  QGroupBox* SignallingGroup();
  void SetKeyboardOrder();
  void SetTextNumbers();
  void FillLists();
  // Names for a screen reader the boxes that share a caption with the box beside them.
  void NameSharedBoxes();
  void ShowRecord();
  void ConnectRules();

  // Field rules.
  void SetFieldsEnabled(bool enabled);
  void RxFreqEdited();
  void SignallingChanged();
  void RxToneModeChanged();
  void TxToneModeChanged();
  void PttIdKindChanged(QComboBox* changed, QComboBox* other);
  void ReverseOrTalkaroundToggled(QCheckBox* toggled, QCheckBox* other);
  void ShowSignallingList();
  void ShowToneControls(bool transmit, int mode, bool selectFirst);
  void RebuildSquelchList();
  void TxFromOffset();
  void OffsetFromTx();

  // OK and its record builders.
  void OkClicked();
  // The accepted value of a frequency check; a corrected one is told with message 2001 and
  // what was wrong on a second line.
  tr716::Frequency Accept(const tr716::CheckedFrequency& checked);
  // A receive or transmit frequency that is no number or lies outside the band: said, with
  // the band's limits, and the box selected for a new value; true when it was refused.
  bool RefuseOutOfBand(QLineEdit* box, const QLabel* label, bool transmit);
  tr716::ChannelRecord RecordFromControls(tr716::ChannelRecord rec);
  bool ModifyUFreData(int rID);
  void AddNewUFreData(int rID);

  int SignalTypeShown() const;

  tr716::Workspace& ws_;
  const int editChannelNumber_;
  tr716::ChannelRecord work_;  // the channel as it was when the dialog opened
  bool loading_ = true;
  bool fieldsEnabled_ = true;

  // Controls; their objectNames are the names the report and the tests know ("Text1_0").
  QLineEdit* rxFreq_ = nullptr;            // Text1_0
  QLineEdit* offset_ = nullptr;            // Text1_1
  std::array<QLineEdit*, 7> nameChars_{};  // Text1_2 .. Text1_8, one character each
  QLineEdit* txFreq_ = nullptr;            // Text1_10, derived from receive and offset
  QComboBox* offsetDir_ = nullptr;         // Combo2
  QComboBox* step_ = nullptr;              // Combo1_0
  QComboBox* bandwidth_ = nullptr;         // Combo1_1
  QComboBox* power_ = nullptr;             // Combo1_2
  QComboBox* signalling_ = nullptr;        // Combo1_4
  QComboBox* rxToneMode_ = nullptr;        // Combo1_5
  QComboBox* scrambler_ = nullptr;         // Combo1_6
  QComboBox* dtmfPttId_ = nullptr;         // Combo1_7
  QComboBox* fiveTonePttId_ = nullptr;     // Combo1_8
  QComboBox* squelch_ = nullptr;           // Combo1_9
  QComboBox* txToneMode_ = nullptr;        // Combo1_10
  QComboBox* display_ = nullptr;           // Combo1_12
  QComboBox* busyLock_ = nullptr;          // Combo1_13
  QComboBox* rxCtcss_ = nullptr;           // Combo3_0
  QComboBox* txCtcss_ = nullptr;           // Combo3_1
  QComboBox* rxDcs_ = nullptr;             // Combo3_2
  QComboBox* txDcs_ = nullptr;             // Combo3_3
  // By SignalType - 1: DTMF memory (Combo4_0), 2-tone entry (Combo4_1), 5-tone entry (Combo4_2).
  std::array<QComboBox*, 3> signallingEntry_{};
  QCheckBox* rxDcsInvert_ = nullptr;      // Check2_0
  QCheckBox* txDcsInvert_ = nullptr;      // Check2_1
  QCheckBox* reverse_ = nullptr;          // Check4_0
  QCheckBox* talkaround_ = nullptr;       // Check4_1
  QCheckBox* txInhibit_ = nullptr;        // Check1
  QCheckBox* compander_ = nullptr;        // Check5
  QCheckBox* scanSkip_ = nullptr;         // Check6
  QCheckBox* pttIdDecode_ = nullptr;      // Check7
  QLineEdit* pttIdCode_ = nullptr;        // Text2
  QLabel* rxFreqLabel_ = nullptr;         // Label1_0
  QLabel* offsetLabel_ = nullptr;         // Label1_1
  QLabel* nameLabel_ = nullptr;           // Label1_2
  QLabel* txFreqLabel_ = nullptr;         // Label1_3
  QLabel* stepLabel_ = nullptr;           // Label2_0
  QLabel* bandwidthLabel_ = nullptr;      // Label2_1
  QLabel* powerLabel_ = nullptr;          // Label2_2
  QLabel* signallingLabel_ = nullptr;     // Label2_4
  QLabel* rxToneLabel_ = nullptr;         // Label2_5
  QLabel* scramblerLabel_ = nullptr;      // Label2_6
  QLabel* dtmfPttIdLabel_ = nullptr;      // Label2_7
  QLabel* fiveTonePttIdLabel_ = nullptr;  // Label2_8
  QLabel* squelchLabel_ = nullptr;        // Label2_9
  QLabel* txToneLabel_ = nullptr;         // Label2_10
  QLabel* displayLabel_ = nullptr;        // Label2_12
  QLabel* busyLockLabel_ = nullptr;       // Label2_13
  QLabel* pttIdCodeLabel_ = nullptr;      // Label3
  QPushButton* okButton_ = nullptr;       // CommandOK
  QPushButton* cancelButton_ = nullptr;   // CommandCancel

  // The full squelch-mode list; the squelch list offers a part of it and keeps each item's
  // position in the full list as its item data.
  std::vector<QString> squelchModes_;
};

}  // namespace tr716
