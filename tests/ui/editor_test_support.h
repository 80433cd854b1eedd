#pragma once
// What the tests of the radio-wide editors share: scripted answers to questions, controls by
// name, choosing list items by keyboard, and a check that no caption is cut off.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "common/scripted_prompts.h"
#include "model/channel_list.h"

namespace editor_test {

using tr716::testing::ScriptedPrompts;

// The texts of the questions and messages asked, as the windows show them.
inline QStringList Texts(const ScriptedPrompts& prompts) {
  QStringList texts;
  for (const std::string& t : prompts.Texts()) texts << QString::fromStdString(t);
  return texts;
}
inline QString LastText(const ScriptedPrompts& prompts) {
  return QString::fromStdString(prompts.LastText());
}

// A channel in use on `number` with receive frequency `rx` (record digits) and `name`.
inline tr716::ChannelRecord UsedChannel(int number, const char* rx, const char* name = "") {
  tr716::ChannelRecord c = tr716::BlankChannel(number);
  c.InUse = 1;
  c.RxFreq = tr716::FrequencyField::FromRecord(rx);
  c.Name = name;
  return c;
}

// Whether a text holds a Chinese character.
inline bool HasChinese(const QString& text) {
  for (QChar c : text)
    if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF) return true;
  return false;
}

template <typename T>
T* Ctl(QWidget* dialog, const QString& name) {
  T* w = dialog->findChild<T*>(name);
  if (w == nullptr) qFatal("no control %s", qPrintable(name));
  return w;
}

// Picks a list item by keyboard, the way a user does without opening the list.
inline bool Pick(QComboBox* box, int index) {
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Home);
  for (int i = 0; i < index; ++i) QTest::keyClick(box, Qt::Key_Down);
  return box->currentIndex() == index;
}

inline QStringList Items(const QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

// Captions of shown labels and buttons that do not get the room their text needs.
inline QStringList ClippedCaptions(QWidget* dialog) {
  // Lists that grew to their items ask for a new layout; let it happen first.
  QCoreApplication::processEvents();
  QStringList clipped;
  for (QWidget* w : dialog->findChildren<QWidget*>()) {
    if (!w->isVisible()) continue;
    const bool caption = qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w);
    if (caption && w->width() < w->sizeHint().width()) clipped << w->objectName();
  }
  return clipped;
}

// With TR716_SCREENSHOT_DIR set, keeps a picture of the dialog for a look by eye.
inline void KeepPicture(QWidget* dialog, const QString& name) {
  QCoreApplication::processEvents();
  const QString dir = qEnvironmentVariable("TR716_SCREENSHOT_DIR");
  if (!dir.isEmpty()) dialog->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Runs `inside` on the modal dialog that `open` brings up, from within its event loop.
// False when no modal dialog came up.
inline bool WithModalDialog(const std::function<void()>& open,
                            const std::function<void(QDialog*)>& inside) {
  bool reached = false;
  QObject guard;  // no late call once this returns, when no dialog came up
  QTimer::singleShot(0, &guard, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    reached = true;
    inside(dialog);
    if (dialog->isVisible()) dialog->reject();  // a failed check must not leave it open
  });
  open();
  return reached;
}

// The letter a caption underlines ("Co&mpare" gives 'M', "&&" is a plain "&"); null when none.
inline QChar Mnemonic(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != QLatin1Char('&')) continue;
    if (text[i + 1] == QLatin1Char('&')) {
      ++i;
      continue;
    }
    return text[i + 1].toUpper();
  }
  return {};
}

}  // namespace editor_test
