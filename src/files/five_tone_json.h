#pragma once
// The 5-tone record in the JSON form of a data set ("FiveToneRecord"): every field by its
// name, the info codes, PTT-ID codes and call list as objects of their fields.
//
//   { "KeptByte": 0, ..., "ANISeparator": 13,
//     "InfoCodes": [ { "Function": 0, "Response": 0, "Length": 0, "Code": "", "Name": "" } x 8 ],
//     "PTTIDBegin": { "Empty": 0, "Spare": 0, "Standard": 0, "Length": 3, "Duration": 7,
//                     "Code": "12E", "Name": "" },
//     "PTTIDEnd": { ... }, "CallList": [ { ... } x 100 ] }
#include <nlohmann/json.hpp>
#include <string>

#include "signalling/five_tone_record.h"

namespace tr716 {

nlohmann::ordered_json FiveToneToJson(const FiveToneRecord& record);

struct FiveToneJsonError {
  std::string path;  // "FiveToneRecord.CallList[3].Code"
  std::string why;   // "longer than 40 characters"
};

// Overlays the keys present on `record` (absent keys keep their values). Refused, leaving
// `record` as it was: unknown keys, wrong types, numbers that do not fit their field, texts
// longer than their field or holding a NUL or a character beyond U+00FF, and arrays that are
// not 8 info codes or 100 calls. Whatever a data file can hold is taken, so that show and
// apply agree for every file; a code too long for its slot is refused when it is encoded.
bool FiveToneFromJson(const nlohmann::ordered_json& json, FiveToneRecord& record,
                      FiveToneJsonError& error);

}  // namespace tr716
