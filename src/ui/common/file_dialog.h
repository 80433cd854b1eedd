#pragma once
// The program's file dialogs: Qt's own dialog, never the desktop's, so that its buttons and
// captions speak the program's language (English or Chinese) like every other window.
#include <QString>

class QWidget;

namespace tr716 {

enum class FileDialogMode { Open, Save };

struct FileDialogRequest {
  FileDialogMode mode = FileDialogMode::Open;
  // The file proposed (its folder is shown with its name selected) or, to open, a folder.
  QString start;
  QString filter;
  QString suffix;  // added to a name typed without one (Save); empty: none
  QString title;   // empty: Qt's own "Open" / "Save As"
  QString objectName = QStringLiteral("dlgCommonDialog");
};

// The chosen path, or an empty text when the user cancelled.
QString RunFileDialog(QWidget* parent, const FileDialogRequest& request);

}  // namespace tr716
