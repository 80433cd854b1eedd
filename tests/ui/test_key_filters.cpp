// The shared key rules of the text boxes and dialogs, driven through real key events.
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include "ui/common/key_filters.h"

using tr716::CharSet;

// Registering CharSet as a metatype lets it serve as a QTest data column, which both addColumn and
// QFETCH need.
Q_DECLARE_METATYPE(tr716::CharSet)

namespace {

// The key a keyboard would report together with the character (Qt's key codes of the
// printable Latin-1 characters are their upper-case code points).
Qt::Key KeyForByte(int b) {
  // Control bytes that a keyboard sends as keys of their own: 8 backspace, 9 tab, 13 return, 27
  // escape and 127 delete.
  switch (b) {
    case 8: return Qt::Key_Backspace;
    case 9: return Qt::Key_Tab;
    case 13: return Qt::Key_Return;
    case 27: return Qt::Key_Escape;
    case 127: return Qt::Key_Delete;
    default: break;
  }
  // A lower-case letter reports its upper-case key, so 'a' (97) gives 97 - 97 + 65 = 65, which is
  // Qt::Key_A.
  if (b >= 'a' && b <= 'z') return Qt::Key(b - 'a' + 'A');
  // Other printable ASCII bytes and Latin-1 bytes from 160 up are their own key code, so byte 200
  // reports key 200; the remaining control bytes report Key_unknown but still carry their
  // character as text.
  if ((b >= 32 && b < 127) || b >= 160) return Qt::Key(b);
  return Qt::Key_unknown;
}

// Sends one typed character as a keyboard would, shortcut override first.
void TypeByte(QWidget* w, int b) {
  // The event's text carries the character itself, so the line edit's text input sees the byte
  // even when the key code is Key_unknown.
  QTest::sendKeyEvent(QTest::Click, w, KeyForByte(b), QString(QChar(char16_t(b))), Qt::NoModifier);
}

}  // namespace

class KeyFiltersTest : public QObject {
  Q_OBJECT

 private slots:
  void everyByteValue_data();
  void everyByteValue();
  void oneDecimalPoint();
  void clipboardKeysDiscarded();
  void clipboardKeysAllowed();
  void enterMovesFocusButButtonsKeepIt();
  void charBoxesAdvance();
  void enteringByKeyboardSelectsAll();
  void enteringByMouseSelectsAll();
};

// In each row, "from" and "to" run in parallel: the character at index i of "from" is admitted and
// shows as the character at the same index of "to". For hex, 'a' sits at index 16 and maps to the
// 'A' at index 16.
void KeyFiltersTest::everyByteValue_data() {
  QTest::addColumn<CharSet>("set");
  QTest::addColumn<QString>("from");  // printable characters admitted ...
  QTest::addColumn<QString>("to");    // ... and what each becomes in the box
  QString printable;
  for (int c = 32; c < 127; ++c) printable.append(QChar(char16_t(c)));
  QString name = printable;
  // The Name set admits every printable ASCII character except backslash and tilde.
  name.remove(QLatin1Char('\\')).remove(QLatin1Char('~'));
  QTest::newRow("any") << CharSet::Any << printable << printable;
  QTest::newRow("digits") << CharSet::Digits << "0123456789"
                          << "0123456789";
  QTest::newRow("hex") << CharSet::HexDigits << "0123456789ABCDEFabcdef"
                       << "0123456789ABCDEFABCDEF";
  QTest::newRow("frequency") << CharSet::Frequency << "0123456789."
                             << "0123456789.";
  QTest::newRow("dtmf") << CharSet::Dtmf << "0123456789ABCDabcd*#"
                        << "0123456789ABCDABCD*#";
  QTest::newRow("name") << CharSet::Name << name << name;
  QTest::newRow("called id") << CharSet::CalledId << "0123456789Aa"
                             << "0123456789AA";
  QTest::newRow("alphanumeric") << CharSet::Alphanumeric
                                << "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                << "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ";
}

// Types each of the 256 byte values into an emptied box and expects either the one mapped
// character or an empty box. AdmitTypedChar must agree, returning a null QChar exactly for the
// rejected bytes.
void KeyFiltersTest::everyByteValue() {
  QFETCH(CharSet, set);
  QFETCH(QString, from);
  QFETCH(QString, to);
  QWidget window;
  auto* box = new QLineEdit(&window);
  tr716::InstallTextBoxRules(box, set);
  window.show();
  for (int b = 0; b < 256; ++b) {
    box->clear();
    TypeByte(box, b);
    // Bytes from 128 up are never found in "from", so every set, Any included, must reject them;
    // for example byte 233 must leave the box empty.
    const int at = b < 128 ? from.indexOf(QChar(char16_t(b))) : -1;
    const QString expected = at >= 0 ? QString(to.at(at)) : QString();
    QVERIFY2(box->text() == expected,
             qPrintable(QStringLiteral("byte %1 gave \"%2\"").arg(b).arg(box->text())));
    QCOMPARE(tr716::AdmitTypedChar(set, QChar(char16_t(b))).isNull(), at < 0);
  }
  // Control keys still edit.
  box->setText(QStringLiteral("1"));
  // With the caret at the end and nothing selected, backspace deletes the "1", which shows that
  // control keys pass the filter.
  box->end(false);
  TypeByte(box, 8);
  QCOMPARE(box->text(), QString());
  // The text-box rules also switch off the context menu.
  QCOMPARE(box->contextMenuPolicy(), Qt::NoContextMenu);
}

// The Frequency set allows only one point, so the second '.' of "400.1.25" is dropped and the text
// becomes "400.125".
void KeyFiltersTest::oneDecimalPoint() {
  QLineEdit box;
  tr716::InstallTextBoxRules(&box, CharSet::Frequency);
  QTest::keyClicks(&box, QStringLiteral("400.1.25"));
  QCOMPARE(box.text(), QStringLiteral("400.125"));
  // Typing over a selection that holds the point may bring a new one.
  box.setSelection(3, 2);
  // The selection covers ".1" (start 3, length 2), so the typed '.' replaces the old point and is
  // admitted; ".7" takes its place, giving "400.725".
  QTest::keyClicks(&box, QStringLiteral(".7"));
  QCOMPARE(box.text(), QStringLiteral("400.725"));
}

// With the default rules, each cut, copy and paste shortcut leaves both the box and the clipboard
// unchanged.
void KeyFiltersTest::clipboardKeysDiscarded() {
  QWidget window;
  auto* box = new QLineEdit(&window);
  tr716::InstallTextBoxRules(box, CharSet::Any);
  window.show();
  // The clipboard starts as "999", so any copy or cut would change it and any paste would show in
  // the box.
  QGuiApplication::clipboard()->setText(QStringLiteral("999"));
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
  } keys[] = {{Qt::Key_X, Qt::ControlModifier},    {Qt::Key_C, Qt::ControlModifier},
              {Qt::Key_V, Qt::ControlModifier},    {Qt::Key_Insert, Qt::ShiftModifier},
              {Qt::Key_Delete, Qt::ShiftModifier}, {Qt::Key_Insert, Qt::ControlModifier}};
  for (const auto& k : keys) {
    box->setText(QStringLiteral("123"));
    box->selectAll();
    QTest::keyClick(box, k.key, k.mods);
    QCOMPARE(box->text(), QStringLiteral("123"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("999"));
  }
}

// A box that allows the clipboard cuts and copies as any box does; a paste brings only the
// characters its set admits.
void KeyFiltersTest::clipboardKeysAllowed() {
  QWidget window;
  auto* box = new QLineEdit(&window);
  tr716::InstallTextBoxRules(box, CharSet::Any, tr716::Clipboard::Allowed);
  window.show();
  box->setText(QStringLiteral("KILL"));
  box->selectAll();
  QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("KILL"));
  // Selecting "KI" (start 0, length 2) and cutting leaves "LL" in the box and "KI" on the
  // clipboard.
  box->setSelection(0, 2);
  QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
  QCOMPARE(box->text(), QStringLiteral("LL"));
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("KI"));
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
  } pastes[] = {{Qt::Key_V, Qt::ControlModifier}, {Qt::Key_Insert, Qt::ShiftModifier}};
  for (const auto& k : pastes) {
    // The pasted text holds a Latin-1 letter, a CJK character and a tab; the Any set admits only
    // printable ASCII, so only "ABC" arrives.
    QGuiApplication::clipboard()->setText(QStringLiteral("A\u00e9B\u4e2d\tC"));
    box->clear();
    QTest::keyClick(box, k.key, k.mods);
    QCOMPARE(box->text(), QStringLiteral("ABC"));
  }
}

// Return or keypad Enter on a non-button widget moves the focus on, from the edit to the combo to
// the check box to OK. The dialog does not accept, even though OK is the default. Return on OK
// itself accepts.
void KeyFiltersTest::enterMovesFocusButButtonsKeepIt() {
  QDialog dialog;
  auto* layout = new QVBoxLayout(&dialog);
  auto* edit = new QLineEdit(&dialog);
  auto* combo = new QComboBox(&dialog);
  combo->addItems({QStringLiteral("a"), QStringLiteral("b")});
  auto* check = new QCheckBox(QStringLiteral("c"), &dialog);
  auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  for (QWidget* w : {static_cast<QWidget*>(edit), static_cast<QWidget*>(combo),
                     static_cast<QWidget*>(check), static_cast<QWidget*>(ok)}) {
    layout->addWidget(w);
  }
  tr716::InstallTextBoxRules(edit, CharSet::Any);
  tr716::InstallEnterMovesFocus(&dialog);
  tr716::InstallEnterMovesFocus(&dialog);  // a second call must not move twice
  dialog.show();
  // Focus changes and key delivery need the dialog to be the active window.
  QVERIFY(QTest::qWaitForWindowActive(&dialog));
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_Return);
  QCOMPARE(QApplication::focusWidget(), combo);
  QTest::keyClick(combo, Qt::Key_Enter, Qt::KeypadModifier);
  QCOMPARE(QApplication::focusWidget(), check);
  QTest::keyClick(check, Qt::Key_Return);
  QCOMPARE(QApplication::focusWidget(), ok);
  QVERIFY(dialog.isVisible());
  // Moving the focus by Return must not change the combo's choice or toggle the check box.
  QCOMPARE(combo->currentIndex(), 0);
  QVERIFY(!check->isChecked());
  QTest::keyClick(ok, Qt::Key_Return);
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

// In three one-character boxes, an admitted character moves the focus to the next box; a rejected
// character, or backspace, leaves the focus where it is.
void KeyFiltersTest::charBoxesAdvance() {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  QLineEdit* boxes[3];
  for (auto*& b : boxes) {
    b = new QLineEdit(&window);
    b->setMaxLength(1);
    tr716::InstallTextBoxRules(b, CharSet::Name);
    tr716::InstallAdvanceAfterChar(b);
    layout->addWidget(b);
  }
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  boxes[0]->setFocus();
  QTest::keyClick(boxes[0], Qt::Key_AsciiTilde, Qt::NoModifier);  // discarded: stays
  QCOMPARE(QApplication::focusWidget(), boxes[0]);
  // Typing goes to whichever widget has the focus, so "B" lands in the box that the advance after
  // "A" moved to.
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("A"));
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("B"));
  QCOMPARE(boxes[0]->text(), QStringLiteral("A"));
  QCOMPARE(boxes[1]->text(), QStringLiteral("B"));
  QCOMPARE(QApplication::focusWidget(), boxes[2]);
  QTest::keyClick(boxes[2], Qt::Key_Backspace);
  QCOMPARE(QApplication::focusWidget(), boxes[2]);
}

void KeyFiltersTest::enteringByKeyboardSelectsAll() {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* first = new QLineEdit(&window);
  auto* second = new QLineEdit(QStringLiteral("145.5"), &window);
  layout->addWidget(first);
  layout->addWidget(second);
  tr716::InstallTextBoxRules(second, CharSet::Frequency);
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  // Giving the box the focus from code selects its whole text, so the typed "7" replaces "145.5".
  second->setFocus();
  QCOMPARE(second->selectedText(), QStringLiteral("145.5"));
  QTest::keyClicks(second, QStringLiteral("7"));
  QCOMPARE(second->text(), QStringLiteral("7"));
  // Tab and Shift+Tab enter the same way.
  second->setText(QStringLiteral("145.5"));
  first->setFocus();
  QTest::keyClick(first, Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), second);
  QCOMPARE(second->selectedText(), QStringLiteral("145.5"));
  // Shift+Tab goes back to the first box, and Tab then enters the second box again and selects all
  // once more.
  QTest::keyClick(second, Qt::Key_Backtab, Qt::ShiftModifier);
  QTest::keyClick(first, Qt::Key_Tab);
  QCOMPARE(second->selectedText(), QStringLiteral("145.5"));
}

void KeyFiltersTest::enteringByMouseSelectsAll() {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* other = new QPushButton(QStringLiteral("elsewhere"), &window);
  auto* freq = new QLineEdit(QStringLiteral("145.5"), &window);
  auto* one = new QLineEdit(QStringLiteral("A"), &window);
  one->setMaxLength(1);
  layout->addWidget(other);
  layout->addWidget(freq);
  layout->addWidget(one);
  tr716::InstallTextBoxRules(freq, CharSet::Frequency);
  tr716::InstallTextBoxRules(one, CharSet::Name);
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  other->setFocus();
  // The click lands mid-box, inside the text, where a plain QLineEdit would place the caret and
  // select nothing.
  const auto click = [](QLineEdit* box) {
    // Into the text, after its first character, where a caret would otherwise land.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, box->height() / 2));
  };

  // A click that enters the box selects its text; typing replaces it.
  click(freq);
  QCOMPARE(QApplication::focusWidget(), freq);
  QCOMPARE(freq->selectedText(), QStringLiteral("145.5"));
  QTest::keyClicks(freq, QStringLiteral("4"));
  QCOMPARE(freq->text(), QStringLiteral("4"));
  // Inside a box that already has the focus a click places the caret, for editing in place.
  freq->setText(QStringLiteral("400.125"));
  // The box already has the focus, so this click places the caret rather than selecting.
  freq->deselect();
  click(freq);
  QVERIFY(!freq->hasSelectedText());

  // A one-character box takes the typed character after every click.
  click(one);
  QCOMPARE(one->selectedText(), QStringLiteral("A"));
  QTest::keyClicks(one, QStringLiteral("B"));
  QCOMPARE(one->text(), QStringLiteral("B"));
  // With a maximum length of 1, a box with nothing selected would refuse a second character. "C"
  // replacing "B" therefore shows that the click selected the text again.
  click(one);
  QTest::keyClicks(one, QStringLiteral("C"));
  QCOMPARE(one->text(), QStringLiteral("C"));

  // Leaving and coming back by mouse selects again.
  click(freq);
  QCOMPARE(freq->selectedText(), QStringLiteral("400.125"));
}

// QTEST_MAIN creates the application object and runs each private slot as a test, feeding each
// test from its _data function.
QTEST_MAIN(KeyFiltersTest)
#include "test_key_filters.moc"
