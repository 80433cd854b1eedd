/*
 * JSON conversion of the three signalling records, each a thin call into the generic row walker
 * with that record's field table. Reading always goes through Overlay, so the caller's record is
 * replaced only after every key has passed its checks.
 */
#include "files/signalling_json.h"

#include "files/row_json.h"
#include "signalling/signalling_fields.h"

namespace tr716 {

namespace {

using Json = nlohmann::ordered_json;

// Reads into a copy, so that a refused document leaves the record as it was.
template <class R, class Rows>
Status Overlay(const Json& j, const std::string& path, R& record, const Rows& rows) {
  R work = record;
  if (Status s = rows::FromJson(j, path, work, rows); !s) return s;
  // Reached only when every key passed; until then only `work` has changed.
  record = std::move(work);
  return {};
}

}  // namespace

Json DtmfToJson(const DTMFRecord& r) { return rows::ToJson(r, kDtmfRows); }
Json TwoToneToJson(const TwoToneRecord& r) { return rows::ToJson(r, kTwoToneRows); }
Json FiveToneToJson(const FiveToneRecord& r) { return rows::ToJson(r, kFiveToneRows); }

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
