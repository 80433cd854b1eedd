#pragma once
// The model dialog: the model (fixed) and the frequency band of the data set. Choosing another
// band replaces the whole data set by a new one of that band, after the questions.
#include <QDialog>
#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

namespace tr716 {

struct Workspace;

class FrmModel : public QDialog {
  Q_OBJECT

 public:
  // Asked before unsaved changes would be lost; true goes on (saved, or the user chose not
  // to), false stops. Empty: nothing is asked.
  using SaveQuestion = std::function<bool()>;

  FrmModel(tr716::Workspace& ws, SaveQuestion askSave, QWidget* parent = nullptr);

  // True once OK has replaced the data set by a new one of another band.
  bool BandChanged() const { return bandChanged_; }

 private:
  void CommandOK_Click();

  tr716::Workspace& ws_;
  SaveQuestion askSave_;
  int openedPosition_ = 0;
  bool bandChanged_ = false;

  std::array<QComboBox*, 2> Combo1{};  // 0 model, 1 band
  std::array<QLabel*, 2> Label1{};
  QPushButton* CommandOK = nullptr;
  QPushButton* CommandCancel = nullptr;
};

}  // namespace tr716
