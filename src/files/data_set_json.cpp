#include "files/data_set_json.h"

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string_view>

#include "base/latin1.h"
#include "files/data_file.h"
#include "files/json_text.h"
#include "files/record_fields.h"
#include "files/signalling_json.h"
#include "image/data_set.h"
#include "model/channel_codec.h"
#include "model/channel_list.h"
#include "model/channel_rules.h"
#include "model/model_identity.h"
#include "model/option_codec.h"
#include "model/value_encodings.h"

namespace tr716 {

namespace {

// Read into std::map objects: an ordered object looks every new key up one by one, so a
// document with many keys would take quadratic time. Written in record order.
using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// ---- texts: record bytes are Latin-1, JSON texts UTF-8 -------------------------------------

// ---- writing -------------------------------------------------------------------------------

template <class R>
OrderedJson RecordToJson(const R& record, std::span<const RecordField<R>> list) {
  OrderedJson out = OrderedJson::object();
  for (const auto& f : list) {
    if (f.int16)
      out[f.name] = record.*f.int16;
    else if (f.byte)
      out[f.name] = record.*f.byte;
    else
      out[f.name] = Latin1ToUtf8(TrimFixed(FieldText(record, f)));
  }
  return out;
}

// ---- reading -------------------------------------------------------------------------------

// The values the record's encoder accepts in a 16-bit field.
template <class R>
FieldRange RangeOf(std::int16_t R::*) {
  return kAnyInt16;
}
template <>
FieldRange RangeOf<ChannelRecord>(std::int16_t ChannelRecord::*field) {
  return ChannelFieldRange(field);
}
template <>
FieldRange RangeOf<OptionRecord>(std::int16_t OptionRecord::*field) {
  return OptionFieldRange(field);
}

// Collects the first error; once there is one, the rest of the document is not looked at.
class Reader {
 public:
  bool Failed() const { return !error_.empty(); }
  const std::string& Error() const { return error_; }
  bool Fail(const std::string& path, const std::string& why) {
    if (error_.empty()) error_ = (path.empty() ? std::string("(document)") : path) + ": " + why;
    return false;
  }

  bool Integer(const Json& j, const std::string& path, std::int64_t low, std::int64_t high,
               std::int64_t& out) {
    if (!j.is_number_integer()) return Fail(path, "not an integer");
    if (j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(high))
      return Fail(path, RangeText(low, high));
    const std::int64_t v = j.is_number_unsigned()
                               ? static_cast<std::int64_t>(j.get<std::uint64_t>())
                               : j.get<std::int64_t>();
    if (v < low || v > high) return Fail(path, RangeText(low, high));
    out = v;
    return true;
  }
  bool Int16(const Json& j, const std::string& path, std::int16_t& out,
             FieldRange range = kAnyInt16) {
    std::int64_t v = 0;
    if (!Integer(j, path, range.low, range.high, v)) return false;
    out = static_cast<std::int16_t>(v);
    return true;
  }
  bool Byte(const Json& j, const std::string& path, std::uint8_t& out,
            FieldRange range = FieldRange{0, 255}) {
    std::int64_t v = 0;
    if (!Integer(j, path, range.low, range.high, v)) return false;
    out = static_cast<std::uint8_t>(v);
    return true;
  }
  bool Text(const Json& j, const std::string& path, std::size_t width, std::string& out) {
    if (!j.is_string()) return Fail(path, "not a text");
    auto text = RecordTextOfJson(j.get_ref<const std::string&>(), width);
    if (!text) return Fail(path, text.error().detail);
    out = std::move(*text);
    return true;
  }

  template <class R>
  bool Record(const Json& j, const std::string& path, std::span<const RecordField<R>> list,
              R& record) {
    if (!j.is_object()) return Fail(path, "not an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string key = path + "." + it.key();
      const auto f = std::find_if(list.begin(), list.end(), [&](const RecordField<R>& field) {
        return it.key() == field.name;
      });
      if (f == list.end()) return Fail(key, "unknown key");
      if (f->frequency) {
        std::string text;
        if (!Text(*it, key, f->width, text)) return false;
        record.*(f->frequency) = FrequencyField::FromRecord(text);
        continue;
      }
      const bool ok = f->int16  ? Int16(*it, key, record.*(f->int16), RangeOf<R>(f->int16))
                      : f->byte ? Byte(*it, key, record.*(f->byte))
                                : Text(*it, key, f->width, record.*(f->text));
      if (!ok) return false;
    }
    return true;
  }

 private:
  static std::string RangeText(std::int64_t low, std::int64_t high) {
    return "outside the allowed range " + std::to_string(low) + ".." + std::to_string(high);
  }
  std::string error_;
};

bool ReadChannels(Reader& r, const Json& j, std::vector<ChannelRecord>& out) {
  if (!j.is_array()) return r.Fail("Channels", "not an array");
  if (j.size() > datafile::kMaxChannels)
    return r.Fail("Channels", "more than " + std::to_string(datafile::kMaxChannels) + " channels");
  std::vector<ChannelRecord> channels;
  std::bitset<datafile::kMaxChannels + 1> seen;
  for (std::size_t i = 0; i < j.size(); ++i) {
    const std::string path = "Channels[" + std::to_string(i) + "]";
    const Json& c = j[i];
    if (!c.is_object()) return r.Fail(path, "not an object");
    const auto no = c.find("ChannelNo");
    if (no == c.end()) return r.Fail(path, "no \"ChannelNo\"");
    std::int64_t number = 0;
    if (!r.Integer(*no, path + ".ChannelNo", 1, datafile::kMaxChannels, number)) return false;
    if (seen[static_cast<std::size_t>(number)])
      return r.Fail(path + ".ChannelNo", "channel " + std::to_string(number) + " is given twice");
    seen.set(static_cast<std::size_t>(number));
    ChannelRecord record = BlankChannel(static_cast<int>(number));
    if (!r.Record<ChannelRecord>(c, path, kChannelFields, record)) return false;
    channels.push_back(std::move(record));
  }
  out = std::move(channels);
  return true;
}

bool ReadCommBook(Reader& r, const Json& j, std::array<CommBookEntry, kCommBookEntries>& book) {
  if (!j.is_array()) return r.Fail("CommBook", "not an array");
  if (j.size() != kCommBookEntries)
    return r.Fail("CommBook", "has " + std::to_string(j.size()) + " entries, the book has " +
                                  std::to_string(kCommBookEntries));
  for (std::size_t i = 0; i < kCommBookEntries; ++i)
    if (!r.Record<CommBookEntry>(j[i], "CommBook[" + std::to_string(i) + "]", kCommBookFields,
                                 book[i]))
      return false;
  return true;
}

}  // namespace

nlohmann::ordered_json DataSetToJson(const RadioDataSet& d, const ModelIdentity& identity) {
  OrderedJson out = OrderedJson::object();
  out["BandCode"] = identity.BandCode;
  OrderedJson channels = OrderedJson::array();
  for (const auto& c : d.Channels)
    channels.push_back(RecordToJson<ChannelRecord>(c, kChannelFields));
  out["Channels"] = std::move(channels);
  out["OptionRecord"] = RecordToJson<OptionRecord>(d.Option, kOptionFields);
  out["MonitorLock"] = d.MonitorLock;
  out["BandSwitchUnlock"] = d.BandSwitchUnlock;
  out["ScanRecord"] = RecordToJson<ScanRecord>(d.Scan, kScanFields);
  out["AlertRecord"] = RecordToJson<AlertRecord>(d.Alert, kAlertFields);
  out["DTMFRecord"] = DtmfToJson(d.Dtmf);
  out["TwoToneRecord"] = TwoToneToJson(d.TwoTone);
  out["FiveToneRecord"] = FiveToneToJson(d.FiveTone);
  out["DecodeTime"] = d.DecodeTime;
  OrderedJson book = OrderedJson::array();
  for (const auto& e : d.CommBook) book.push_back(RecordToJson<CommBookEntry>(e, kCommBookFields));
  out["CommBook"] = std::move(book);
  return out;
}

Status ApplyJson(RadioDataSet& target, ModelIdentity& targetIdentity, const nlohmann::json& json) {
  Reader r;
  if (!json.is_object()) {
    r.Fail("", "not a JSON object");
    return MakeError("", r.Error());
  }
  RadioDataSet data = target;
  std::int16_t band = targetIdentity.BandCode;
  for (auto it = json.begin(); it != json.end() && !r.Failed(); ++it) {
    const std::string& key = it.key();
    const Json& v = *it;
    if (key == "BandCode")
      r.Int16(v, key, band);
    else if (key == "Channels")
      ReadChannels(r, v, data.Channels);
    else if (key == "OptionRecord")
      r.Record<OptionRecord>(v, key, kOptionFields, data.Option);
    else if (key == "MonitorLock")
      r.Byte(v, key, data.MonitorLock, kOptionFlagRange);
    else if (key == "BandSwitchUnlock")
      r.Byte(v, key, data.BandSwitchUnlock, kOptionFlagRange);
    else if (key == "ScanRecord")
      r.Record<ScanRecord>(v, key, kScanFields, data.Scan);
    else if (key == "AlertRecord")
      r.Record<AlertRecord>(v, key, kAlertFields, data.Alert);
    else if (key == "DTMFRecord" || key == "TwoToneRecord" || key == "FiveToneRecord") {
      const OrderedJson record(v);
      const Status s = key == "DTMFRecord"      ? DtmfFromJson(record, key, data.Dtmf)
                       : key == "TwoToneRecord" ? TwoToneFromJson(record, key, data.TwoTone)
                                                : FiveToneFromJson(record, key, data.FiveTone);
      if (!s) return s;
    } else if (key == "DecodeTime")
      r.Byte(v, key, data.DecodeTime);
    else if (key == "CommBook")
      ReadCommBook(r, v, data.CommBook);
    else
      r.Fail(key, "unknown key");
  }
  if (r.Failed()) return MakeError("", r.Error());
  ModelIdentity identity = targetIdentity;
  identity.SetBand(band);
  for (std::size_t i = 0; i < data.Channels.size() && !r.Failed(); ++i) {
    if (const auto problem =
            ChannelValuesProblem(data.Channels[i], identity, ReceiveBand::AsTheRadioHoldsIt))
      r.Fail("Channels[" + std::to_string(i) + "]." + problem->field, problem->reason);
  }
  if (r.Failed()) return MakeError("", r.Error());
  data.BandCode = band;
  target = std::move(data);
  targetIdentity.SetBand(band);
  return {};
}

Status ApplyJson(RadioDataSet& target, ModelIdentity& targetIdentity,
                 const nlohmann::ordered_json& json) {
  return ApplyJson(target, targetIdentity, nlohmann::json(json));
}

}  // namespace tr716
