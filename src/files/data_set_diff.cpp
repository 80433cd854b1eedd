/*
 * Lists every field that differs between two data sets as path, before and after. Both sets are
 * turned into ordered JSON. Walk then recurses through objects and arrays down to the differing
 * leaves, and DiffChannels pairs channels by ChannelNo before walking them. ShowValue or
 * ShowFrequency renders each leaf. After the JSON pass, any selective-calling record that neither
 * JSON form carries is compared byte by byte in the packed settings record.
 */
#include "files/data_set_diff.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <string_view>

#include "base/hex.h"
#include "files/data_file.h"
#include "files/data_set_json.h"
#include "image/data_set.h"
#include "model/model_identity.h"
#include "model/value_encodings.h"

namespace tr716 {

namespace {

using Json = nlohmann::ordered_json;

// Only the band is copied into the identity, because DataSetToJson writes BandCode from the
// identity, not from the data set.
Json ToJson(const RadioDataSet& data) {
  ModelIdentity identity;
  identity.BandCode = data.BandCode;
  return DataSetToJson(data, identity);
}

std::string ShowValue(const Json* v) {
  if (v == nullptr || v->is_null()) return kAbsentValue;
  // The replace handler makes dump substitute invalid UTF-8 instead of throwing, so a record with
  // stray bytes still prints.
  return v->dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Record frequencies are nine digits of 10 Hz: "040012500" is 400.12500 MHz.
std::string ShowFrequency(const Json* v) {
  // Only a nine-character string that Frequency::FromRecord accepts is shown in MHz; any other
  // value, or one of another length, falls back to ShowValue.
  if (v == nullptr || !v->is_string()) return ShowValue(v);
  const std::string& digits = v->get_ref<const std::string&>();
  const auto f = digits.size() == 9 ? Frequency::FromRecord(digits) : std::nullopt;
  return f ? f->Text(1) : ShowValue(v);
}

// The keys of both objects, those of `a` first, each once.
std::vector<std::string> KeysOf(const Json* a, const Json* b) {
  std::vector<std::string> keys;
  // First-seen order is kept by linear search, so the cost grows with the square of the number of
  // keys.
  for (const Json* side : {a, b}) {
    if (side == nullptr || !side->is_object()) continue;
    for (auto it = side->begin(); it != side->end(); ++it)
      if (std::find(keys.begin(), keys.end(), it.key()) == keys.end()) keys.push_back(it.key());
  }
  return keys;
}

const Json* Member(const Json* v, const std::string& key) {
  if (v == nullptr || !v->is_object()) return nullptr;
  const auto it = v->find(key);
  return it == v->end() ? nullptr : &*it;
}

const Json* Element(const Json* v, std::size_t i) {
  if (v == nullptr || !v->is_array() || i >= v->size()) return nullptr;
  return &(*v)[i];
}

bool IsComposite(const Json* v) { return v != nullptr && (v->is_object() || v->is_array()); }

using ShowFn = std::string (*)(const Json*);

// Compares two values of the same place; a side that is absent (nullptr) lists every leaf of
// the other.
void Walk(const std::string& path, const Json* a, const Json* b, std::vector<FieldChange>& out,
          ShowFn show = ShowValue) {
  // Equal values, or two absent ones, produce nothing.
  if ((a && b && *a == *b) || (a == nullptr && b == nullptr)) return;
  // An absent side fits either shape, so an object against nothing still recurses and lists each
  // member against "(none)".
  const bool objects = (a == nullptr || a->is_object()) && (b == nullptr || b->is_object());
  const bool arrays = (a == nullptr || a->is_array()) && (b == nullptr || b->is_array());
  // An object against an array, or a composite against a scalar, falls through to a single line
  // showing both whole values.
  if ((IsComposite(a) || IsComposite(b)) && objects) {
    for (const std::string& key : KeysOf(a, b))
      Walk(path + "." + key, Member(a, key), Member(b, key), out);
    return;
  }
  if ((IsComposite(a) || IsComposite(b)) && arrays) {
    // Elements are compared index by index up to the longer length; the shorter side shows as
    // absent past its end.
    const std::size_t n = std::max(a ? a->size() : 0, b ? b->size() : 0);
    for (std::size_t i = 0; i < n; ++i)
      Walk(path + "[" + std::to_string(i) + "]", Element(a, i), Element(b, i), out);
    return;
  }
  out.push_back({path, show(a), show(b)});
}

void DiffChannels(const Json* a, const Json* b, std::vector<FieldChange>& out) {
  // By number; a list in another order is the same set of channels.
  std::map<int, std::pair<const Json*, const Json*>> byNumber;
  // Both lists fill one map keyed by number, so output follows ascending ChannelNo and a channel
  // on one side only has a null partner. An element without an integer ChannelNo is skipped, and a
  // repeated number keeps the later element.
  for (int side = 0; side < 2; ++side) {
    const Json* list = side == 0 ? a : b;
    if (list == nullptr || !list->is_array()) continue;
    for (const Json& ch : *list) {
      const Json* no = Member(&ch, "ChannelNo");
      if (no == nullptr || !no->is_number_integer()) continue;
      auto& slot = byNumber[no->get<int>()];
      (side == 0 ? slot.first : slot.second) = &ch;
    }
  }
  for (const auto& [number, pair] : byNumber) {
    const auto& [ca, cb] = pair;
    if (ca && cb && *ca == *cb) continue;
    const std::string prefix = "CH " + ChannelRowLabel(number) + " ";
    for (const std::string& key : KeysOf(ca, cb)) {
      if (key == "ChannelNo") continue;
      // Only RxFreq and TxOffset are rendered in MHz; other channel fields print as plain JSON.
      const bool frequency = key == "RxFreq" || key == "TxOffset";
      Walk(prefix + key, Member(ca, key), Member(cb, key), out,
           frequency ? ShowFrequency : ShowValue);
    }
  }
}

std::string Hex(unsigned char byte) { return "0x" + ByteToHex2(byte); }

}  // namespace

std::string FieldChange::Line() const { return path + " " + before + " \u2192 " + after; }

std::vector<FieldChange> DiffDataSets(const RadioDataSet& a, const RadioDataSet& b) {
  std::vector<FieldChange> out;
  const Json ja = ToJson(a);
  const Json jb = ToJson(b);
  for (const std::string& key : KeysOf(&ja, &jb)) {
    if (key == "Channels")
      DiffChannels(Member(&ja, key), Member(&jb, key), out);
    else
      Walk(key, Member(&ja, key), Member(&jb, key), out);
  }

  // Selective-calling records that the JSON form does not carry are compared as the data
  // file stores them, so that no byte of a data set goes unnoticed.
  struct Raw {
    const char* name;
    datafile::Block block;
  };
  static constexpr Raw kRaw[] = {{"DTMFRecord", datafile::kDtmf},
                                 {"TwoToneRecord", datafile::kTwoTone},
                                 {"FiveToneRecord", datafile::kFiveTone}};
  std::string pa, pb;
  for (const Raw& raw : kRaw) {
    // A record that either JSON form carries was already compared by the walk, so its bytes are
    // not compared again.
    if (ja.contains(raw.name) || jb.contains(raw.name)) continue;
    // Both packed records are built once, on the first block that needs them.
    if (pa.empty()) pa = PackSettingsRecord(a), pb = PackSettingsRecord(b);
    for (std::size_t i = 0; i < raw.block.size; ++i) {
      // The reported byte index counts from the block's start, so "byte 17" is relative to the
      // record, not the file.
      const auto x = static_cast<unsigned char>(pa[raw.block.offset + i]);
      const auto y = static_cast<unsigned char>(pb[raw.block.offset + i]);
      if (x != y)
        out.push_back({std::string(raw.name) + " byte " + std::to_string(i), Hex(x), Hex(y)});
    }
  }
  return out;
}

}  // namespace tr716
