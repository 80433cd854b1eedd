/*
 * Builds and runs one modal Qt file dialog from a FileDialogRequest, setting open or save mode,
 * the start folder and the proposed file, and returns the chosen path or an empty text.
 */
#include "ui/common/file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>

namespace tr716 {

QString RunFileDialog(QWidget* parent, const FileDialogRequest& request) {
  QFileDialog dialog(parent);
  dialog.setObjectName(request.objectName);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (!request.title.isEmpty()) dialog.setWindowTitle(request.title);
  dialog.setNameFilter(request.filter);
  if (request.mode == FileDialogMode::Save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
  }
  if (!request.suffix.isEmpty()) dialog.setDefaultSuffix(request.suffix);
  const QFileInfo start(request.start);
  // A folder start is used as a folder only when opening; any other start, such as
  // "/data/log.csv", shows "/data" with "log.csv" selected.
  if (request.mode == FileDialogMode::Open && start.isDir()) {
    dialog.setDirectory(request.start);
  } else if (!request.start.isEmpty()) {
    dialog.setDirectory(start.absolutePath());
    dialog.selectFile(start.fileName());
  }
  // Rejection and an empty selection both yield an empty QString; otherwise only the first
  // selected path counts.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

}  // namespace tr716
