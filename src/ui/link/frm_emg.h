#pragma once
// FrmEMG: the radio's embedded identity data (serial number, dates, dealer), read-only.
// Opened from the tree and at the end of an identity read; nothing in it is ever saved.
#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tr716 {

struct Workspace;

class FrmEMG : public QDialog {
  Q_OBJECT

 public:
  explicit FrmEMG(const tr716::Workspace& ws, QWidget* parent = nullptr);

 private:
  // The captions, the read-only boxes and the two lists, in the order Tab visits them.
  void CreateFields(const tr716::Workspace& ws);
  // What the radio holds, in the boxes.
  void ShowEmbeddedInfo(const tr716::Workspace& ws);
  // Left: the radio's own fields. Right: the dealer's frame over the maintenance date and
  // note.
  QLayout* RadioColumn();
  QLayout* DealerAndServiceColumn(const tr716::Workspace& ws);
  // Close, and Help (no help viewer on this platform).
  QLayout* CloseAndHelp();

  std::array<QLabel*, 14> label1_{};
  QLabel* label2_ = nullptr;
  std::array<QLineEdit*, 12> text1_{};  // no [4]: the note is the tall box note_
  QPlainTextEdit* note_ = nullptr;
  QComboBox* combo0_ = nullptr;
  QComboBox* combo1_ = nullptr;
  QPushButton* close_ = nullptr;
  QLabel* notRead_ = nullptr;  // only while no radio's identity has been read
};

}  // namespace tr716
