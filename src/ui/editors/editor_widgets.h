#pragma once
// Small pieces the radio-wide editors share: named controls, lists filled without firing
// their change signals, and record texts as widget texts.
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QString>
#include <QStringList>
#include <string>
#include <string_view>
#include <vector>

#include "ui/common/qt_text.h"

namespace tr716::editors {

using ::ToQStrings;

// A list rebuilt by the program is not a choice of the user: no change signal fires.
inline void SetItems(QComboBox* box, const QStringList& items) {
  const QSignalBlocker quiet(box);
  box->clear();
  box->addItems(items);
}

// Selects `index`, or the first item when the list has no such item; nothing for an empty
// list. No change signal fires.
inline void ShowIndex(QComboBox* box, int index) {
  const QSignalBlocker quiet(box);
  if (index < 0 || index >= box->count()) index = box->count() > 0 ? 0 : -1;
  box->setCurrentIndex(index);
}

// The shown position; 0 when nothing is shown, so that no list stores -1.
inline int ShownIndex(const QComboBox* box) {
  return box->currentIndex() < 0 ? 0 : box->currentIndex();
}

inline QComboBox* NamedList(QWidget* parent, const QString& name) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  box->setMaxVisibleItems(16);
  box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  return box;
}

inline QLabel* NamedLabel(QWidget* parent, const QString& name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

}  // namespace tr716::editors
