#pragma once
// Dialogs taller or wider than the screen's free area (a small screen, a large scale factor)
// would put OK below the edge. FitToScreen keeps a dialog on the screen: as laid out when it
// fits, shrunk towards its minimum when that fits, else with its contents in a scroll area.
class QDialog;

namespace tr716 {

// Call once the dialog's layout is complete.
void FitToScreen(QDialog* dialog);

}  // namespace tr716
