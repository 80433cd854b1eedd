#pragma once
// The key rules that every dialog of the program shares: what a text box admits, the
// clipboard keys that no text box obeys, and Enter moving the focus on. One event filter
// per rule, installed by the helpers below, so that no dialog keeps a private copy.
#include <QChar>
#include <QObject>

class QKeyEvent;
class QLineEdit;
class QWidget;

namespace tr716 {

// The characters a text box admits among the printable ones. Control keys (Backspace,
// Delete, the arrows, Tab) always pass; characters above 127 never do.
enum class CharSet {
  Any,           // every printable character 32..126
  Digits,        // "0".."9"
  HexDigits,     // "0".."9", "A".."F"; "a".."f" are taken as upper case
  Frequency,     // "0".."9" and one "."
  Dtmf,          // "0".."9", "A".."D", "*", "#"; "a".."d" are taken as upper case
  Name,          // printable 32..126 except "\" and "~" (the radio's display cannot show them)
  BookName,      // "A".."Z", "0".."9" and the blank; "a".."z" are taken as upper case
  CalledId,      // "0".."9" and "A" (a 5-tone called code); "a" is taken as upper case
  Alphanumeric,  // "0".."9", "A".."Z"; "a".."z" are taken as upper case
};

// What a typed character becomes in a box of the set: the character itself, its upper
// case form, or the null QChar when the box discards it. The single-"." rule of Frequency
// depends on the box's text and is applied by the filter, not here.
QChar AdmitTypedChar(CharSet set, QChar typed);

// The text-box rules: only the characters of `set`; Ctrl+X, Ctrl+C, Ctrl+V, Shift+Insert,
// Shift+Del and Ctrl+Insert discarded; no context menu, no middle-button paste, no drops,
// no input-method text; entering the box by keyboard, mouse or program selects its whole
// text, so that typing replaces it (a click in a one-character box always selects it).
// Installing twice on the same box has no further effect.
// With Clipboard::Allowed the clipboard keys work: a paste brings the clipboard's text with
// every character the set does not admit left out (those above 127 among them).
enum class Clipboard { Refused, Allowed };
void InstallTextBoxRules(QLineEdit* box, CharSet set, Clipboard clipboard = Clipboard::Refused);

// After each character the user types into the box, the focus moves to the next field
// (boxes that take one character each, such as the channel name's seven boxes).
void InstallAdvanceAfterChar(QLineEdit* box);

// Enter and Return in any field of the dialog (text boxes, lists, check boxes, spin boxes)
// move the focus to the next field instead of closing the dialog; the key is consumed.
// Push buttons keep their own Enter. Call once the dialog's controls exist.
void InstallEnterMovesFocus(QWidget* dialog);

// A grid keeps Tab for its cells; Ctrl+Tab and Ctrl+Shift+Tab leave it (and its open cell
// editor) for the next or previous control of the window. True when `key` was such a key and
// the focus has moved; the grid's event filter, and its cell delegate's, call it first.
bool LeaveGridOnCtrlTab(QWidget* grid, const QKeyEvent* key);
// The same rule as an event filter on a grid that has no filter of its own.
void InstallCtrlTabLeavesGrid(QWidget* grid);

}  // namespace tr716
