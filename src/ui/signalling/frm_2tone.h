#pragma once
// The 2-tone editor: list settings, side tone and the 32-entry call list on the first page,
// the tone pair, decode response and tones A..D on the second. It edits a working copy of
// the 2-tone record; OK lists the channels whose 2-tone entry the change moves (the user can
// go back), then stores the copy and repairs the channels' references. Cancel, Escape and
// the close button store nothing.
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QTableWidget>
#include <array>

#include "signalling/two_tone_record.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace tr716 {

struct Workspace;

class Frm2Tone;

// The call list grid: column 0 the entry number, 1 and 2 the tones, 3 the name. The current
// cell always carries its editor; a tone 2 or name cell of a row without tone 1 sends the
// cursor to tone 1 first.
class TwoToneGrid : public QTableWidget {
  Q_OBJECT
 public:
  using QTableWidget::QTableWidget;
  // The editor on the current cell, if one is open.
  QLineEdit* OpenEditor() const;

 protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
};

class Frm2Tone : public QDialog {
  Q_OBJECT

 public:
  explicit Frm2Tone(tr716::Workspace& ws, QWidget* parent = nullptr);

  const tr716::TwoToneRecord& Working() const { return work_; }

  // Called by the cell editor when its cell is committed: `text` is what it holds. Only a
  // text that differs from what the cell shows changes the entry.
  void CommitCell(int row, int column, const QString& text);
  // Enter in a cell editor.
  void EditorEnter(int row, int column, const QString& text);

 private:
  void CreateControls();
  void LayOutControls();
  void SetTexts();
  void FillLists();
  void ShowRecord();
  void ShowRow(int row);
  void Combo2_Click();
  void CommandOK_Click();

  tr716::Workspace& ws_;
  tr716::TwoToneRecord work_;

  QTabWidget* SSTab1 = nullptr;
  std::array<QComboBox*, 5> Combo1{};
  std::array<QLabel*, 5> Label1{};
  std::array<QComboBox*, 2> Combo2{};
  std::array<QLabel*, 2> Label2{};
  std::array<QLineEdit*, 4> Text2{};
  std::array<QLabel*, 4> Label3{};
  QCheckBox* Check1 = nullptr;
  TwoToneGrid* MSHFlexGrid1 = nullptr;
  QPushButton* CommandOK = nullptr;
  QPushButton* CommandCancel = nullptr;
};

}  // namespace tr716
