#pragma once
// Dialogs taller or wider than the screen's free area (a small screen, a large scale factor)
// would put OK below the edge. FitToScreen keeps a dialog on the screen: as laid out when it
// fits, shrunk towards its minimum when that fits, else with its fields in a scroll area and
// its row of OK/Cancel/Close (a QDialogButtonBox, or a row of buttons only) below it, always
// on the screen.
// It also keeps the dialog at least as wide as its title, which a window manager would
// otherwise cut ("Edit S…ral (3)").
class QDialog;

namespace tr716 {

// Call once the dialog's layout and title are complete (after any setFixedSize).
void FitToScreen(QDialog* dialog);
// The width the title bar needs for the dialog's title: the title in the bold font that
// title bars use, its icon and its buttons.
int TitleWidth(const QDialog* dialog);

}  // namespace tr716
