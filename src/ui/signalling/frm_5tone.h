#pragma once
// The 5-tone dialog: own ID and standard, timings, the eight decode codes, the PTT-ID begin
// and end codes and the 100-entry call list, edited in place in a grid. It works on a copy of
// the 5-tone record and its decode time; OK checks, stores the copy and lets the channels and
// the alarm follow the entries in use. The special call composer writes into it.
#include <QDialog>
#include <QString>
#include <array>
#include <utility>
#include <vector>

#include "signalling/five_tone_record.h"
#include "signalling/five_tone_view.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace tr716 {

struct Workspace;

class Frm5Tone : public QDialog {
  Q_OBJECT

 public:
  explicit Frm5Tone(tr716::Workspace& ws, QWidget* parent = nullptr);

  // The cell being edited (grid row 1..100, column 2..5); 0 when none is.
  int CurTone5Row = 0;
  int CurTone5Col = 0;
  int CurInfoCodeID = 0;  // 1..8, the info code in the info code fields

  // What the composer reads and writes.
  tr716::FiveToneRecord& Work() { return work_; }
  QString OwnIdText() const;
  QLineEdit* PttIdField(int i) const { return pttIdCodeBoxes_[static_cast<std::size_t>(i)]; }
  int GridRow() const;  // the grid's current row, 1..100
  // callGrid_ row r (1..100) from the working copy.
  void ShowCallListRow(int r);
  // Commits the cell being edited and hides its editor.
  void CloseCellEditor();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  void SetCaptions();
  void LayOutControls();
  void FillLists();
  void ConnectRules();
  void ShowWorkCopy();
  void ShowCallListCode(int r);
  void ShowInfoCode();
  void SaveInfoCode(int id);
  void Combo6_Click();
  void Combo7_Click();
  void ShowStandardInfo(const QString& name);
  void Grid_CellChanged(int row, int col);
  void CommitCell();
  void OpenCellEditor(int r, int c);
  // Escape in a cell editor: the editor goes without storing, the row shows the copy again.
  void CancelCellEditor();
  bool IsCellEditor(const QObject* w) const;
  void MoveToCell(int r, int c);
  void Grid_DoubleClick(int row, int col);
  bool Text2_LostFocus(QWidget* next);
  bool OwnIdAcceptable() const;
  void ApplyOwnIdChange();
  void CarryOwnIdIntoCodes(const std::string& previous);
  // The settings lists with the view member each shows.
  std::vector<std::pair<QComboBox*, int*>> SettingLists(tr716::FiveToneEditorView& view) const;
  // What the settings and PTT-ID controls hold.
  tr716::FiveToneEditorView CollectView() const;
  // Stores the controls and the grid's columns into the working copy.
  void StoreFields();
  void OpenComposer(int target);
  void CommandOK_Click();
  QString Opt(const char* key) const;

  tr716::Workspace& ws_;
  tr716::FiveToneRecord work_;
  std::uint8_t workDecodeTime_ = 2;
  bool loaded_ = false;
  bool checkingOwnId_ = false;

  // Settings lists 1..11 as FiveToneListItems numbers them (standard .. decode time).
  std::array<QComboBox*, 12> settingLists_{};
  std::array<QLabel*, 12> settingLabels_{};  // 0 the own ID's, 1..11 the lists'
  QLineEdit* ownIdBox_ = nullptr;
  QCheckBox* sideToneBox_ = nullptr;
  QPlainTextEdit* standardInfo_ = nullptr;   // what the chosen standard sends
  std::array<QGroupBox*, 2> pttIdFrames_{};  // PTT-ID begin, end
  std::array<QLineEdit*, 2> pttIdCodeBoxes_{};
  std::array<QComboBox*, 2> pttIdStandardLists_{};
  std::array<QComboBox*, 2> pttIdLengthLists_{};
  std::array<QLabel*, 2> pttIdCodeLabels_{};
  QPushButton* composeButton_ = nullptr;  // special call into the call list
  QPushButton* composeBeginButton_ = nullptr;
  QPushButton* composeEndButton_ = nullptr;
  QGroupBox* infoCodeFrame_ = nullptr;
  QComboBox* infoCodeNumberList_ = nullptr;  // which of the 8 decode codes is shown
  QLabel* infoCodeNumberLabel_ = nullptr;
  std::array<QComboBox*, 2> infoCodeLists_{};  // function, response
  std::array<QLabel*, 4> infoCodeLabels_{};
  QLineEdit* infoCodeBox_ = nullptr;
  QLineEdit* infoNameBox_ = nullptr;
  QTableWidget* callGrid_ = nullptr;     // the call list
  QLineEdit* cellCodeEditor_ = nullptr;  // in-place editors of the grid
  QComboBox* cellStandardEditor_ = nullptr;
  QComboBox* cellLengthEditor_ = nullptr;
  QLineEdit* cellNameEditor_ = nullptr;
  QPushButton* okButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
};

}  // namespace tr716
