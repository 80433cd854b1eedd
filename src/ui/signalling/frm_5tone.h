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
  QLineEdit* PttIdField(int i) const { return Text4[static_cast<std::size_t>(i)]; }
  int GridRow() const;  // the grid's current row, 1..100
  // Grid row r (1..100) from the working copy.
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

  std::array<QComboBox*, 12> Combo1{};  // 1..11
  std::array<QLabel*, 12> Label1{};     // 0..11
  QLineEdit* Text2 = nullptr;
  QCheckBox* Check1 = nullptr;
  QPlainTextEdit* Text1 = nullptr;
  std::array<QGroupBox*, 2> FramePtt{};
  std::array<QLineEdit*, 2> Text4{};
  std::array<QComboBox*, 2> Combo4{};
  std::array<QComboBox*, 2> Combo5{};
  std::array<QLabel*, 2> Label2{};
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;
  QGroupBox* FrameInfo = nullptr;
  QComboBox* Combo6 = nullptr;
  QLabel* Label3 = nullptr;
  std::array<QComboBox*, 2> Combo7{};
  std::array<QLabel*, 4> Label4{};
  QLineEdit* Text5 = nullptr;
  QLineEdit* Text7 = nullptr;
  QTableWidget* Grid = nullptr;  // MSHFlexGrid1
  QLineEdit* Text3 = nullptr;    // in-place editors of the grid
  QComboBox* Combo2 = nullptr;
  QComboBox* Combo3 = nullptr;
  QLineEdit* Text6 = nullptr;
  QPushButton* CommandOK = nullptr;
  QPushButton* CommandCancel = nullptr;
};

}  // namespace tr716
