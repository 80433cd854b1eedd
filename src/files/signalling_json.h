#pragma once
// The DTMF and 2-tone records as JSON objects for `tr716 show` and `tr716 apply`: keys are
// the field names, numbers are integers, codes and names are their values as TrimFixed
// gives them (codes in stored form, "E" for "*" and "F" for "#").
//
//   "DTMFRecord": { "CodeMemory": [ { "Code": "12E", "Length": 3 }, ... 16 ],
//                   "PTTIDBeginCode": {...}, "PTTIDEndCode": {...}, "KillCode": {...},
//                   "StunCode": {...}, "ANIEnable": 0, "SendTimeIndex": 1, "PTTIDMode": 3,
//                   "OwnID": "000", "SeparatorCode": 14, ... "SideTone": 0 }
//   "TwoToneRecord": { "FirstTone": 0, ... "Setting3": 0,
//                      "CallList": [ { "Empty": 0, "Count1": 14920, ..., "Name": "" }, ... 32 ] }
#include <nlohmann/json.hpp>
#include <string>

#include "base/result.h"
#include "signalling/dtmf_record.h"
#include "signalling/two_tone_record.h"

namespace tr716 {

nlohmann::ordered_json DtmfToJson(const DTMFRecord& record);
nlohmann::ordered_json TwoToneToJson(const TwoToneRecord& record);

// Overlays the keys that are present on `record` (absent keys keep their values; the two
// lists must be given whole, 16 memories or 32 entries). Keys are checked against the
// record's fields and values against what the radio takes; on the first fault nothing is
// changed and the error carries the key path (`path` + ".KillCode.Length") as text and what is
// wrong as detail.
Status DtmfFromJson(const nlohmann::ordered_json& json, const std::string& path,
                    DTMFRecord& record);
Status TwoToneFromJson(const nlohmann::ordered_json& json, const std::string& path,
                       TwoToneRecord& record);

}  // namespace tr716
