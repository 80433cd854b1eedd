#pragma once
// The options dialog: the radio-wide option lists, the key switches, the power-on text and
// the power-on password. It shows the option record and touches the data set only on OK,
// which stores what the controls show.
#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tr716 {

struct Workspace;

class FrmOption : public QDialog {
  Q_OBJECT

 public:
  // Lists 19..23 are reserved places of the radio: captioned, never filled.
  static constexpr int kLists = 24;

  explicit FrmOption(tr716::Workspace& ws, QWidget* parent = nullptr);

  // Shows or hides the password box with its caption (value 1 shows).
  void EnablePassWord(int value);

 private:
  void CreateControls();
  void SetTextNumbers();
  void LayOutControls();
  void FillLists();
  void ShowRecord();
  void Combo1_Click(int index);
  void CommandOK_Click();

  tr716::Workspace& ws_;
  bool loaded_ = false;

  std::array<QComboBox*, kLists> Combo1{};
  std::array<QLabel*, kLists> Label1{};  // no caption for list 18, which follows list 0
  std::array<QCheckBox*, 6> Check1{};
  std::array<QLineEdit*, 7> Text1{};
  QCheckBox* Check2 = nullptr;
  QLineEdit* Text2 = nullptr;
  QLabel* Label2 = nullptr;  // caption of the power-on text
  QLabel* Label3 = nullptr;  // caption of the password
  QPushButton* CommandOK = nullptr;
  QPushButton* CommandCancel = nullptr;
};

}  // namespace tr716
