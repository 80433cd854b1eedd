#pragma once
// The DTMF, 2-tone and 5-tone records as JSON objects for `tr716 show` and `tr716 apply`,
// walked from their tables (signalling/signalling_fields.h): keys are the field names in
// data-file order, numbers are integers, codes and names are their values as TrimFixed gives
// them (DTMF codes in stored form, "E" for "*" and "F" for "#").
//
//   "DTMFRecord": { "CodeMemory": [ { "Code": "12E", "Length": 3 }, ... 16 ],
//                   "PTTIDBeginCode": {...}, "PTTIDEndCode": {...}, "KillCode": {...},
//                   "StunCode": {...}, "ANIEnable": 0, "SendTimeIndex": 1, "PTTIDMode": 3,
//                   "OwnID": "000", "SeparatorCode": 14, ... "SideTone": 0 }
//   "TwoToneRecord": { "FirstTone": 0, ... "Setting3": 0,
//                      "CallList": [ { "Empty": 0, "Count1": 14920, ..., "Name": "" }, ... 32 ] }
//   "FiveToneRecord": { "KeptByte": 0, ..., "ANISeparator": 13,
//     "InfoCodes": [ { "Function": 0, "Response": 0, "Length": 0, "Code": "", "Name": "" } x 8 ],
//     "PTTIDBegin": { "Empty": 0, "Spare": 0, "Standard": 0, "Length": 3, "Duration": 7,
//                     "Code": "12E", "Name": "" },
//     "PTTIDEnd": { ... }, "CallList": [ { ... } x 100 ] }
#include <nlohmann/json.hpp>
#include <string>

#include "base/result.h"
#include "signalling/signalling_records.h"

namespace tr716 {

nlohmann::ordered_json DtmfToJson(const DTMFRecord& record);
nlohmann::ordered_json TwoToneToJson(const TwoToneRecord& record);
nlohmann::ordered_json FiveToneToJson(const FiveToneRecord& record);

// Overlays the keys that are present on `record` (absent keys keep their values; lists must
// be given whole: 16 memories, 32 2-tone entries, 8 decode codes, 100 5-tone calls). Keys are
// checked against the record's fields, numbers against what the radio takes, texts against
// their width (and, for DTMF codes and the own ID, their digits). On the first fault nothing
// is changed and the error's detail is "<key path>: <what is wrong>", the path starting with
// `path` ("DTMFRecord.KillCode.Length: outside 0..14").
Status DtmfFromJson(const nlohmann::ordered_json& json, const std::string& path,
                    DTMFRecord& record);
Status TwoToneFromJson(const nlohmann::ordered_json& json, const std::string& path,
                       TwoToneRecord& record);
Status FiveToneFromJson(const nlohmann::ordered_json& json, const std::string& path,
                        FiveToneRecord& record);

}  // namespace tr716
