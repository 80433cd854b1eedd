#pragma once
// Record and language texts are UTF-8 std::string in the core; widgets take QString.
// Record texts (names, codes, IDs) are single-byte characters, one byte a character.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <string>
#include <string_view>
#include <vector>

#include "model/value_encodings.h"

inline QString Q(const std::string& s) { return QString::fromStdString(s); }
inline QStringList ToQStrings(const std::vector<std::string>& items) {
  QStringList list;
  for (const std::string& item : items) list << Q(item);
  return list;
}

namespace tr716 {

// The bytes of a record text as they are.
inline QString FromRecord(std::string_view s) {
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}
// A record text as a box shows it: without its padding or NUL (TrimFixed).
inline QString ShownFieldText(std::string_view field) { return FromRecord(TrimFixed(field)); }
// What a box holds, as record bytes (a character beyond one byte becomes "?").
inline std::string ToRecord(const QString& s) {
  const QByteArray bytes = s.toLatin1();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace tr716
