#pragma once
// Record and language texts are UTF-8 std::string in the core; widgets take QString.
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

inline QString Q(const std::string& s) { return QString::fromStdString(s); }
inline QStringList ToQStrings(const std::vector<std::string>& items) {
  QStringList list;
  for (const std::string& item : items) list << Q(item);
  return list;
}
