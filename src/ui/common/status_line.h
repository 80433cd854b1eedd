#pragma once
// A line in the main window's status bar saying that a command which leaves no window behind
// (an export to CSV or PDF) is done, and where its file went.
#include <QString>

class QWidget;

namespace tr716 {

// Shown in the status bar of the main window that `from` belongs to (itself, or the window
// behind a dialog); nothing when there is none. The line stays until the next one or until
// the bar's own text returns after a while.
void ShowStatusLine(QWidget* from, const QString& text);

}  // namespace tr716
