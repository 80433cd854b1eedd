#include "ui/common/status_line.h"

#include <QMainWindow>
#include <QStatusBar>
#include <QWidget>

namespace tr716 {

void ShowStatusLine(QWidget* from, const QString& text) {
  constexpr int kShownMs = 20000;
  for (QWidget* w = from; w; w = w->parentWidget()) {
    if (auto* main = qobject_cast<QMainWindow*>(w->window())) {
      main->statusBar()->showMessage(text, kShownMs);
      return;
    }
    w = w->window();  // on to the window behind this dialog
  }
}

}  // namespace tr716
