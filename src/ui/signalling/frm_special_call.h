#pragma once
// The special call composer: builds a data message, ANI or PTT-ID code from a few inputs and
// writes it into a call list entry of the 5-tone dialog (target 0) or into its PTT-ID begin
// (1) or end (2) code. It also sets the radio-wide ANI separator. Nothing is written unless
// OK accepts every input.
#include <QDialog>
#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tr716 {

struct Workspace;
class Frm5Tone;

class FrmSpecial : public QDialog {
  Q_OBJECT

 public:
  FrmSpecial(Frm5Tone& owner, tr716::Workspace& ws, int target, QWidget* parent = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Combo1_Click();
  void ShowSeparator();
  void CommandOK_Click();
  QString Opt(const char* key) const;

  Frm5Tone& owner_;
  tr716::Workspace& ws_;
  const int target_;

  std::array<QComboBox*, 2> Combo1{};  // 0 entry number, 1 kind
  std::array<QLabel*, 2> Label1{};
  QGroupBox* FrameData = nullptr;
  QGroupBox* FrameAni = nullptr;
  std::array<QLineEdit*, 2> Text1{};  // called codes: data message, ANI
  std::array<QLabel*, 2> Label2{};
  QLineEdit* Text2 = nullptr;  // message
  QLabel* Label3 = nullptr;
  QComboBox* Combo3 = nullptr;  // separator
  QLabel* Label5 = nullptr;
  QPushButton* CommandOK = nullptr;
  QPushButton* CommandCancel = nullptr;
};

}  // namespace tr716
