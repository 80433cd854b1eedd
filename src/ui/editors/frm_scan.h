#pragma once
// The scan dialog: scan mode, priority channels, revert channel, look-back and resume times,
// scan type, wait time and entry tone. It edits a copy of the scan record and replaces the
// record only on OK.
#include <QDialog>
#include <array>

#include "model/option_records.h"
#include "model/option_rules.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace tr716 {

struct Workspace;

class FrmScan : public QDialog {
  Q_OBJECT

 public:
  explicit FrmScan(tr716::Workspace& ws, QWidget* parent = nullptr);

 private:
  void CreateControls();
  void SetTextNumbers();
  void LayOutControls();
  void FillLists();
  void ShowRecord();
  // Combo1(6) offers the part of the full revert list that the shown priority mode allows and
  // shows `revertChannel` when it is offered, else the first entry.
  void BuildRevertList(int revertChannel);
  void ApplyEnableRule();
  void Combo1_Click(int index);
  void CommandOK_Click();

  tr716::Workspace& ws_;
  tr716::ScanRecord work_;
  bool loaded_ = false;

  std::array<QComboBox*, tr716::kScanLists> Combo1{};
  std::array<QLabel*, tr716::kScanLists> Label1{};
  QComboBox* Combo2 = nullptr;  // the full revert list, never shown
  QCheckBox* Check1 = nullptr;
  QPushButton* CommandOK = nullptr;
  QPushButton* CommandCancel = nullptr;
};

}  // namespace tr716
