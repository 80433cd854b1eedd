/*
 * Turns a data set into the JSON form of the show and apply commands and reads it back. Writing
 * emits BandCode from the identity, then the channel list, then each record through the
 * kDataSetRows table. Reading works on a copy. Each top-level key goes to the channel reader, the
 * band row or the row table. The channels are then checked against the band the document leaves,
 * and the data set and identity are replaced only if all of this succeeds.
 */
#include "files/data_set_json.h"

#include <bitset>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "files/data_file.h"
#include "files/row_json.h"
#include "image/data_set.h"
#include "model/channel_list.h"
#include "model/channel_rules.h"
#include "model/model_identity.h"
#include "model/option_codec.h"
#include "model/record_rows.h"
#include "signalling/signalling_fields.h"

namespace tr716 {

namespace {

// Read into std::map objects: an ordered object looks every new key up one by one, so a
// document with many keys would take quadratic time. Written in record order.
using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// The band: written from the identity, read into the data set's copy of it.
constexpr auto kBandCodeRow = rows::Int16Field("BandCode", &RadioDataSet::BandCode);

// The data set's keys after "BandCode" and "Channels", in the order show writes them.
constexpr auto kDataSetRows = std::tuple{
    rows::Rec("OptionRecord", &RadioDataSet::Option, kOptionRows),
    rows::ByteField("MonitorLock", &RadioDataSet::MonitorLock, kOptionFlagRange.low,
                    kOptionFlagRange.high),
    rows::ByteField("BandSwitchUnlock", &RadioDataSet::BandSwitchUnlock, kOptionFlagRange.low,
                    kOptionFlagRange.high),
    rows::Rec("ScanRecord", &RadioDataSet::Scan, kScanRows),
    rows::Rec("AlertRecord", &RadioDataSet::Alert, kAlertRows),
    rows::Rec("DTMFRecord", &RadioDataSet::Dtmf, kDtmfRows),
    rows::Rec("TwoToneRecord", &RadioDataSet::TwoTone, kTwoToneRows),
    rows::Rec("FiveToneRecord", &RadioDataSet::FiveTone, kFiveToneRows),
    rows::ByteField("DecodeTime", &RadioDataSet::DecodeTime),
    rows::Arr("CommBook", &RadioDataSet::CommBook, kCommBookRows, "the book has 128"),
};
// Keeps the CommBook row's "the book has 128" message in step with the constant.
static_assert(kCommBookEntries == 128);

// A channel object's number, looked at before the rest: it picks the blank channel the
// object starts from.
struct ChannelNumber {
  std::int16_t number = 0;
};
// The row limits numbers to 1..kMaxChannels before a number indexes the seen bitset or picks a
// blank channel.
constexpr auto kChannelNumberRow =
    rows::Int16Field("ChannelNo", &ChannelNumber::number, 1, datafile::kMaxChannels);

Status ReadChannels(const Json& j, std::vector<ChannelRecord>& out) {
  if (!j.is_array()) return rows::JsonFault("Channels", "not an array");
  // A list that is too long is refused before any element is read.
  if (j.size() > datafile::kMaxChannels)
    return rows::JsonFault("Channels",
                           "more than " + std::to_string(datafile::kMaxChannels) + " channels");
  std::vector<ChannelRecord> channels;
  // Sized kMaxChannels + 1 so that a channel number up to kMaxChannels is itself the bit index.
  std::bitset<datafile::kMaxChannels + 1> seen;
  for (std::size_t i = 0; i < j.size(); ++i) {
    const std::string path = "Channels[" + std::to_string(i) + "]";
    const Json& c = j[i];
    if (!c.is_object()) return rows::JsonFault(path, "not an object");
    const auto no = c.find("ChannelNo");
    if (no == c.end()) return rows::JsonFault(path, "no \"ChannelNo\"");
    ChannelNumber n;
    if (Status s = rows::ReadRow(*no, path + ".ChannelNo", n, kChannelNumberRow); !s) return s;
    if (seen[static_cast<std::size_t>(n.number)])
      return rows::JsonFault(path + ".ChannelNo",
                             "channel " + std::to_string(n.number) + " is given twice");
    seen.set(static_cast<std::size_t>(n.number));
    // Each channel starts from the blank channel for its number, so fields the object leaves out
    // take blank values, not those of the channel that had the number before.
    ChannelRecord record = BlankChannel(n.number);
    if (Status s = rows::FromJson(c, path, record, kChannelRows); !s) return s;
    channels.push_back(std::move(record));
  }
  // The whole list is replaced only after every element has been read, so channels the document
  // omits are gone and a failure leaves out unchanged.
  out = std::move(channels);
  return {};
}

}  // namespace

nlohmann::ordered_json DataSetToJson(const RadioDataSet& d, const ModelIdentity& identity) {
  OrderedJson out = OrderedJson::object();
  out[kBandCodeRow.name] = identity.BandCode;
  OrderedJson channels = OrderedJson::array();
  // Channels are written in their stored order, not sorted.
  for (const auto& c : d.Channels) channels.push_back(rows::ToJson(c, kChannelRows));
  out["Channels"] = std::move(channels);
  rows::ForEachRow(kDataSetRows, [&](const auto& row) { out[row.name] = rows::RowToJson(d, row); });
  return out;
}

Status ApplyJson(RadioDataSet& target, ModelIdentity& targetIdentity, const nlohmann::json& json) {
  if (!json.is_object()) return rows::JsonFault("(document)", "not a JSON object");
  // BandCode comes from the identity, so a document without "BandCode" keeps the current band; any
  // failure returns before target is touched.
  RadioDataSet data = target;
  data.BandCode = targetIdentity.BandCode;
  // A channel's values are not judged inside this loop but after it, against the band the whole
  // document leaves, so key order does not matter.
  for (auto it = json.begin(); it != json.end(); ++it) {
    const std::string& key = it.key();
    const Status read = key == "Channels" ? ReadChannels(*it, data.Channels)
                        : key == kBandCodeRow.name
                            ? rows::ReadRow(*it, key, data, kBandCodeRow)
                            : rows::ReadKey(*it, key, key, data, kDataSetRows);
    if (!read) return read;
  }
  ModelIdentity identity = targetIdentity;
  // The check uses a copy of the identity, so a document that changes the band and its frequencies
  // together is judged as a whole.
  identity.SetBand(data.BandCode);
  for (std::size_t i = 0; i < data.Channels.size(); ++i) {
    if (const auto problem =
            ChannelValuesProblem(data.Channels[i], identity, ReceiveBand::AsTheRadioHoldsIt))
      return rows::JsonFault("Channels[" + std::to_string(i) + "]." + problem->field,
                             problem->reason);
  }
  target = std::move(data);
  targetIdentity.SetBand(target.BandCode);
  return {};
}

Status ApplyJson(RadioDataSet& target, ModelIdentity& targetIdentity,
                 const nlohmann::ordered_json& json) {
  // Copied into a plain json object, whose keys iterate in sorted order rather than in document
  // order.
  return ApplyJson(target, targetIdentity, nlohmann::json(json));
}

}  // namespace tr716
