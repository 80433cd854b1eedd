#pragma once
// The DTMF editor: the sixteen code memories, PTT-ID begin and end, kill and stun codes, own
// ID, separator and group characters, timings, side tone, ANI and digit duration. It shows
// the record without changing it and writes the record once, on OK; Cancel, Escape and the
// close button store nothing.
#include <QDialog>
#include <QString>
#include <array>

#include "signalling/dtmf.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tr716 {

struct Workspace;

class FrmDTMF : public QDialog {
  Q_OBJECT

 public:
  explicit FrmDTMF(tr716::Workspace& ws, QWidget* parent = nullptr);

  // The code field (0..19) that last had the focus; the special call composer writes there.
  int CurDTMFEditID() const { return curDTMFEditID_; }
  // The separator as the list shows it ("A".."D", "*", "#").
  QChar SeparatorShown() const;

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  void LayOutControls();
  void SetTexts();
  void FillLists();
  void ShowRecord();
  tr716::DtmfEditorView ViewOfControls() const;

  void Combo1_Click(int index);
  void Text3_LostFocus();
  void CommandSpecial_Click();
  void CommandOK_Click();

  tr716::Workspace& ws_;
  int curDTMFEditID_ = 0;
  QString lastOwnId_;  // the own ID the special codes were last brought in line with
  bool loading_ = true;

  std::array<QLineEdit*, tr716::kDtmfCodeFields> Text2{};
  std::array<QLabel*, tr716::kDtmfCodeFields> Label1{};
  std::array<QComboBox*, 13> Combo1{};  // 1, 2, 3, 5..12
  std::array<QLabel*, 13> Label3{};     // beside Combo1(i); Label3(4) beside Text3
  QLineEdit* Text3 = nullptr;           // own ID
  QCheckBox* Check1 = nullptr;          // side tone
  QLabel* Label2 = nullptr;             // the input hint
  std::array<QGroupBox*, 2> Frame1{};   // decode, encode settings
  QPushButton* CommandSpecial = nullptr;
  QPushButton* CommandOK = nullptr;
  QPushButton* CommandCancel = nullptr;
};

// "DTMF Special Call": composes an ANI code (called party, separator, own ID) or a PTT-ID
// code (separator, own ID) for the code field last focused in the DTMF editor.
class FrmDTMFSpecial : public QDialog {
  Q_OBJECT

 public:
  FrmDTMFSpecial(tr716::Workspace& ws, QChar separator, const QString& ownId,
                 QWidget* parent = nullptr);
  // The composed code after OK, in the shown form.
  QString Code() const { return code_; }

 private:
  void CommandOK_Click();

  QChar separator_;
  QString ownId_;
  QString code_;
  QComboBox* Combo1 = nullptr;  // "ANI", "PTTID"
  QGroupBox* Frame1 = nullptr;
  QLineEdit* Text1 = nullptr;  // called ID
};

}  // namespace tr716
