#pragma once
// Records as JSON objects, walked from their tables of rows (model/field_rows.h): the one
// writer and the one reader behind `tr716 show` and `tr716 apply` for every record of a data
// set. Keys are the row names in data-file order; numbers are integers; texts and frequencies
// are their record texts as TrimFixed gives them (record bytes are Latin-1, JSON texts UTF-8).
//
// The reader takes the keys that are present (absent keys keep their values; lists must be
// given whole), checks each against the rows, numbers against the row's low..high, texts
// against their width and characters, and stops at the first fault with the error detail
// "<key path>: <what is wrong>" ("Channels[3].TxDcs: outside the allowed range 0..511",
// "DTMFRecord.KillCode.Length: outside 0..14"). The record may be partly changed then; the
// callers read into a copy.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>

#include "base/latin1.h"
#include "base/result.h"
#include "files/json_text.h"
#include "model/field_rows.h"
#include "model/value_encodings.h"

namespace tr716::rows {

inline Error JsonFault(const std::string& path, const std::string& why) {
  return MakeError("", path + ": " + why);
}

// ---- writing -------------------------------------------------------------------------------

template <class R, class Rows>
nlohmann::ordered_json ToJson(const R& record, const Rows& rows);

template <class R, class T>
nlohmann::ordered_json RowToJson(const R& record, const Number<R, T>& row) {
  return record.*row.member;
}
template <class R>
nlohmann::ordered_json RowToJson(const R& record, const Text<R>& row) {
  return Latin1ToUtf8(TrimFixed(record.*row.member));
}
template <class R>
nlohmann::ordered_json RowToJson(const R& record, const FreqText<R>& row) {
  return Latin1ToUtf8(TrimFixed((record.*row.member).Record()));
}
template <class R, class S, class Rows>
nlohmann::ordered_json RowToJson(const R& record, const Nested<R, S, Rows>& row) {
  return ToJson(record.*row.member, *row.rows);
}
template <class R, class S, std::size_t N, class Rows>
nlohmann::ordered_json RowToJson(const R& record, const List<R, S, N, Rows>& row) {
  nlohmann::ordered_json items = nlohmann::ordered_json::array();
  for (const S& item : record.*row.member) items.push_back(ToJson(item, *row.rows));
  return items;
}

template <class R, class Rows>
nlohmann::ordered_json ToJson(const R& record, const Rows& rows) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  ForEachRow(rows, [&](const auto& row) { out[row.name] = RowToJson(record, row); });
  return out;
}

// ---- reading -------------------------------------------------------------------------------

template <class Json, class R, class Rows>
Status FromJson(const Json& j, const std::string& path, R& record, const Rows& rows);

template <class Json, class R, class T>
Status ReadRow(const Json& j, const std::string& path, R& record, const Number<R, T>& row) {
  if (!j.is_number_integer()) return JsonFault(path, "not an integer");
  // A number beyond any field's range reads as just above its range.
  const bool huge = j.is_number_unsigned() && j.template get<std::uint64_t>() > 0x7FFFFFFFull;
  const std::int64_t v = huge ? row.high + 1 : j.template get<std::int64_t>();
  const bool other = row.other != kNoOtherValue && v == row.other;
  if (!other && (v < row.low || v > row.high)) {
    std::string range =
        std::string(row.outside) + " " + std::to_string(row.low) + ".." + std::to_string(row.high);
    if (row.other != kNoOtherValue) range += " (or " + std::to_string(row.other) + ")";
    return JsonFault(path, range);
  }
  record.*row.member = static_cast<T>(v);
  return {};
}
// The record text of a fixed-width field, as RecordTextOfJson makes it.
template <class Json>
Result<std::string> ReadText(const Json& j, const std::string& path, std::size_t width) {
  if (!j.is_string()) return JsonFault(path, "not a text");
  auto text = RecordTextOfJson(j.template get_ref<const std::string&>(), width);
  if (!text) return JsonFault(path, text.error().detail);
  return text;
}
template <class Json, class R>
Status ReadRow(const Json& j, const std::string& path, R& record, const Text<R>& row) {
  auto text = ReadText(j, path, row.width);
  if (!text) return text.error();
  if (row.chars && text->find_first_not_of(row.chars) != std::string::npos)
    return JsonFault(path, row.charsWhy);
  record.*row.member = std::move(*text);
  return {};
}
template <class Json, class R>
Status ReadRow(const Json& j, const std::string& path, R& record, const FreqText<R>& row) {
  auto text = ReadText(j, path, row.width);
  if (!text) return text.error();
  record.*row.member = FrequencyField::FromRecord(*text);
  return {};
}
template <class Json, class R, class S, class Rows>
Status ReadRow(const Json& j, const std::string& path, R& record, const Nested<R, S, Rows>& row) {
  return FromJson(j, path, record.*row.member, *row.rows);
}
template <class Json, class R, class S, std::size_t N, class Rows>
Status ReadRow(const Json& j, const std::string& path, R& record, const List<R, S, N, Rows>& row) {
  if (!j.is_array()) return JsonFault(path, "not an array");
  if (j.size() != N)
    return JsonFault(path, "has " + std::to_string(j.size()) + " entries, " + row.countWhy);
  for (std::size_t k = 0; k < N; ++k)
    if (Status s = FromJson(j[k], path + "[" + std::to_string(k) + "]", (record.*row.member)[k],
                            *row.rows);
        !s)
      return s;
  return {};
}

// Reads the value of `key` (its path `keyPath`) into the row of that name.
template <class Json, class R, class Rows>
Status ReadKey(const Json& j, std::string_view key, const std::string& keyPath, R& record,
               const Rows& rows) {
  bool known = false;
  Status read;
  ForEachRow(rows, [&](const auto& row) {
    if (known || key != row.name) return;
    known = true;
    read = ReadRow(j, keyPath, record, row);
  });
  if (!known) return JsonFault(keyPath, "unknown key");
  return read;
}

template <class Json, class R, class Rows>
Status FromJson(const Json& j, const std::string& path, R& record, const Rows& rows) {
  if (!j.is_object()) return JsonFault(path, "not an object");
  for (auto it = j.begin(); it != j.end(); ++it)
    if (Status s = ReadKey(*it, it.key(), path + "." + it.key(), record, rows); !s) return s;
  return {};
}

}  // namespace tr716::rows
