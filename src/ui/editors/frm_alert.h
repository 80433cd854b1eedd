#pragma once
// The alert dialog: the emergency alarm (mode, the ID the radio sends with it, times, the
// emergency channel, cycles) and the lone-worker function. It edits a copy of the alert
// record and stores it only on OK.
#include <QDialog>
#include <array>

#include "model/option_records.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace tr716 {

struct Workspace;

class FrmAlert : public QDialog {
  Q_OBJECT

 public:
  explicit FrmAlert(tr716::Workspace& ws, QWidget* parent = nullptr);

 private:
  void CreateControls();
  void LayOutControls();
  void FillLists();
  void ShowRecord();
  void FillIdCodes();
  void ApplyModeRule();
  void ApplyChannelRule();
  void ApplyLoneWorkRule();
  void CommandOK_Click();

  tr716::Workspace& ws_;
  tr716::AlertRecord edit_;  // the edit copy

  std::array<QComboBox*, 10> Combo1{};  // 0..6, 8, 9
  std::array<QComboBox*, 2> Combo2{};
  std::array<QLabel*, 10> Label1{};
  std::array<QLabel*, 2> Label2{};
  QCheckBox* Check1 = nullptr;
  QGroupBox* Frame1 = nullptr;
  QPushButton* CommandOK = nullptr;
  QPushButton* CommandCancel = nullptr;
};

}  // namespace tr716
