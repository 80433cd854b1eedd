#pragma once
// The data set as JSON, for scripts: `tr716 show` writes it, `tr716 apply` reads it back.
// Keys are the record and field names; numbers are integers; texts are the field values as
// TrimFixed gives them (record bytes are Latin-1, JSON texts UTF-8). Every record is written
// and read by its table of rows (files/row_json.h).
//
//   { "BandCode": 49, "Channels": [ { "ChannelNo": 203, "InUse": 1, ... "ChannelCode": "00000" } ],
//     "OptionRecord": { "OptionList0": 0, ... }, "MonitorLock": 0, "BandSwitchUnlock": 0,
//     "ScanRecord": { ... }, "AlertRecord": { ... },
//     "DTMFRecord": { ... }, "TwoToneRecord": { ... }, "FiveToneRecord": { ... },
//     "DecodeTime": 2, "CommBook": [ { "index": 0, "code": "", "name": "" }, ... 128 ] }
//
// The DTMF, 2-tone and 5-tone records are laid out in files/signalling_json.h.
#include <nlohmann/json.hpp>
#include <string>

#include "base/result.h"

namespace tr716 {

struct ModelIdentity;
struct RadioDataSet;

// A data set, keys in record order. BandCode is the identity's current band.
nlohmann::ordered_json DataSetToJson(const RadioDataSet& data, const ModelIdentity& identity);

// Overlays the keys that are present on the working data set (absent keys keep their values;
// a channel object starts from a blank channel with its ChannelNo, which it must give). The
// whole document is checked first: unknown keys, wrong types, numbers outside what the
// field's row takes (for the channel and option records what their encoders accept; other
// fields 16-bit signed, or 0..255 for a byte), texts longer than their field or holding a
// NUL or a character beyond U+00FF, more than 203 channels, channel numbers outside 1..203
// or given twice, lists not given whole (a book that is not 128 entries) are refused, naming
// the key, and then the data set and identity are unchanged. On success the band follows
// "BandCode"; the saved copy is not touched. The error's detail is "<key path>: <what is wrong>",
// e.g. "Channels[3].Name: longer than 7 characters". Parse documents as nlohmann::json: its objects
// take a key in logarithmic time.
Status ApplyJson(RadioDataSet& data, ModelIdentity& identity, const nlohmann::json& json);
Status ApplyJson(RadioDataSet& data, ModelIdentity& identity, const nlohmann::ordered_json& json);

}  // namespace tr716
