#pragma once
// FrmTestData: the radio's 16 factory adjustment bytes (radio memory 0x0000..0x000F), shown
// only in the factory test mode. It edits a working copy, as two hexadecimal digits per
// byte; OK puts the copy into the test data, Cancel, Escape and the close button leave them.
// Bytes 0, 1, 14 and 15 belong to the radio: their boxes are hidden and a factory write
// keeps the radio's own values of them. Load and Save move the copy from and to a .ted file.
#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

#include "i18n/texts.h"
#include "ui/common/file_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tr716 {

struct Workspace;

class FrmTestData : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kBytes = 16;

  explicit FrmTestData(tr716::Workspace& ws, QWidget* parent = nullptr);

  // Asks for a .ted file name (save: a name to write, preset with `proposed`); an empty
  // result means the user cancelled. Tests replace the file dialogs with this.
  using FileDialogMode = tr716::FileDialogMode;
  using FileChooser = std::function<QString(FileDialogMode mode, const QString& proposed)>;
  void SetFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }

  // Whether byte i's box is shown (2..13).
  static bool Shown(int i) { return i >= 2 && i <= 13; }
  QLineEdit* Box(int i) const { return text1_[static_cast<std::size_t>(i)]; }

  void Command1_Click(int index);  // 0 load, 1 save
  void CommandOK_Click();

 private:
  // The boxes as bytes; false (with the first empty box focused and the user told) when a
  // box has no digits.
  bool TakeBoxes(std::array<std::uint8_t, kBytes>& out);
  void ShowWorkingCopy();
  QString ChooseFile(FileDialogMode mode, const QString& proposed);
  void TellFileError(const tr716::CatalogText& what, const std::string& detail);

  tr716::Workspace& ws_;
  std::array<std::uint8_t, kBytes> working_{};
  std::array<QLineEdit*, kBytes> text1_{};
  std::array<QLabel*, kBytes> label1_{};
  QString tedFileName_;          // the .ted file loaded or saved last
  bool loadedFromFile_ = false;  // the working copy came from a .ted file
  FileChooser chooser_;
};

}  // namespace tr716
