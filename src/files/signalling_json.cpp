#include "files/signalling_json.h"

#include <cstdint>
#include <string_view>

#include "base/latin1.h"
#include "files/json_text.h"
#include "model/value_encodings.h"
#include "signalling/signalling_fields.h"

namespace tr716 {

namespace {

using Json = nlohmann::ordered_json;

Status Fail(const std::string& path, const std::string& why) {
  return MakeError("", path + ": " + why);
}

// ---- writing -------------------------------------------------------------------------------

template <class R, class Rows>
Json ToJson(const R& record, const Rows& rows);

template <class R, class T>
Json RowToJson(const R& record, const rows::Number<R, T>& row) {
  return record.*row.member;
}
template <class R>
Json RowToJson(const R& record, const rows::Text<R>& row) {
  return Latin1ToUtf8(TrimFixed(record.*row.member));
}
template <class R, class S, class Rows>
Json RowToJson(const R& record, const rows::Nested<R, S, Rows>& row) {
  return ToJson(record.*row.member, *row.rows);
}
template <class R, class S, std::size_t N, class Rows>
Json RowToJson(const R& record, const rows::List<R, S, N, Rows>& row) {
  Json items = Json::array();
  for (const S& item : record.*row.member) items.push_back(ToJson(item, *row.rows));
  return items;
}

template <class R, class Rows>
Json ToJson(const R& record, const Rows& rows) {
  Json out = Json::object();
  rows::ForEachRow(rows, [&](const auto& row) { out[row.name] = RowToJson(record, row); });
  return out;
}

// ---- reading -------------------------------------------------------------------------------

template <class R, class Rows>
Status FromJson(const Json& j, const std::string& path, R& record, const Rows& rows);

template <class R, class T>
Status ReadRow(const Json& j, const std::string& path, R& record, const rows::Number<R, T>& row) {
  if (!j.is_number_integer()) return Fail(path, "not an integer");
  // A number beyond any field's range reads as just above its range.
  const bool huge = j.is_number_unsigned() && j.get<std::uint64_t>() > 0x7FFFFFFFull;
  const std::int64_t v = huge ? row.high + 1 : j.get<std::int64_t>();
  const bool other = row.other != rows::kNoOtherValue && v == row.other;
  if (!other && (v < row.low || v > row.high)) {
    std::string range = "outside " + std::to_string(row.low) + ".." + std::to_string(row.high);
    if (row.other != rows::kNoOtherValue) range += " (or " + std::to_string(row.other) + ")";
    return Fail(path, range);
  }
  record.*row.member = static_cast<T>(v);
  return {};
}
template <class R>
Status ReadRow(const Json& j, const std::string& path, R& record, const rows::Text<R>& row) {
  if (!j.is_string()) return Fail(path, "not a text");
  auto text = RecordTextOfJson(j.get_ref<const std::string&>(), row.width);
  if (!text) return Fail(path, text.error().detail);
  if (row.chars && text->find_first_not_of(row.chars) != std::string::npos)
    return Fail(path, row.charsWhy);
  record.*row.member = std::move(*text);
  return {};
}
template <class R, class S, class Rows>
Status ReadRow(const Json& j, const std::string& path, R& record,
               const rows::Nested<R, S, Rows>& row) {
  return FromJson(j, path, record.*row.member, *row.rows);
}
template <class R, class S, std::size_t N, class Rows>
Status ReadRow(const Json& j, const std::string& path, R& record,
               const rows::List<R, S, N, Rows>& row) {
  if (!j.is_array()) return Fail(path, "not an array");
  if (j.size() != N)
    return Fail(path, "has " + std::to_string(j.size()) + " entries, " + row.countWhy);
  for (std::size_t k = 0; k < N; ++k)
    if (Status s = FromJson(j[k], path + "[" + std::to_string(k) + "]", (record.*row.member)[k],
                            *row.rows);
        !s)
      return s;
  return {};
}

template <class R, class Rows>
Status FromJson(const Json& j, const std::string& path, R& record, const Rows& rows) {
  if (!j.is_object()) return Fail(path, "not an object");
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string key = path + "." + it.key();
    bool known = false;
    Status read;
    rows::ForEachRow(rows, [&](const auto& row) {
      if (known || it.key() != row.name) return;
      known = true;
      read = ReadRow(*it, key, record, row);
    });
    if (!known) return Fail(key, "unknown key");
    if (!read) return read;
  }
  return {};
}

// Reads into a copy, so that a refused document leaves the record as it was.
template <class R, class Rows>
Status Overlay(const Json& j, const std::string& path, R& record, const Rows& rows) {
  R work = record;
  if (Status s = FromJson(j, path, work, rows); !s) return s;
  record = std::move(work);
  return {};
}

}  // namespace

Json DtmfToJson(const DTMFRecord& r) { return ToJson(r, kDtmfRows); }
Json TwoToneToJson(const TwoToneRecord& r) { return ToJson(r, kTwoToneRows); }
Json FiveToneToJson(const FiveToneRecord& r) { return ToJson(r, kFiveToneRows); }

Status DtmfFromJson(const Json& json, const std::string& path, DTMFRecord& record) {
  return Overlay(json, path, record, kDtmfRows);
}
Status TwoToneFromJson(const Json& json, const std::string& path, TwoToneRecord& record) {
  return Overlay(json, path, record, kTwoToneRows);
}
Status FiveToneFromJson(const Json& json, const std::string& path, FiveToneRecord& record) {
  return Overlay(json, path, record, kFiveToneRows);
}

}  // namespace tr716
