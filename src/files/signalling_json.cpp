#include "files/signalling_json.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string_view>

#include "base/latin1.h"
#include "model/value_encodings.h"
#include "signalling/dtmf.h"
#include "signalling/two_tone.h"

namespace tr716 {

namespace {

using Json = nlohmann::ordered_json;

Status Fail(const std::string& key, const std::string& why) { return MakeError(key, why); }

// One field of an object: its key and how to read it into the working copy.
struct Field {
  const char* key;
  std::function<Status(const Json&, const std::string&)> read;
};

Status ReadObject(const Json& j, const std::string& path, std::initializer_list<Field> fields) {
  if (!j.is_object()) return Fail(path, "not an object");
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string key = path + "." + it.key();
    const auto f = std::find_if(fields.begin(), fields.end(),
                                [&](const Field& field) { return it.key() == field.key; });
    if (f == fields.end()) return Fail(key, "unknown key");
    if (Status s = f->read(*it, key); !s) return s;
  }
  return {};
}

// An integer in [low, high], or exactly one of `also`.
template <class T>
Field Int(const char* key, T& out, std::int64_t low, std::int64_t high,
          std::initializer_list<std::int64_t> also = {}) {
  const std::vector<std::int64_t> extra(also);
  return {key, [&out, low, high, extra](const Json& j, const std::string& path) -> Status {
            if (!j.is_number_integer()) return Fail(path, "not an integer");
            const bool huge = j.is_number_unsigned() && j.get<std::uint64_t>() > 0x7FFFFFFFull;
            const std::int64_t v = huge ? high + 1 : j.get<std::int64_t>();
            const bool listed = std::find(extra.begin(), extra.end(), v) != extra.end();
            if (!listed && (v < low || v > high)) {
              std::string range = "outside " + std::to_string(low) + ".." + std::to_string(high);
              for (std::int64_t e : extra) range += " (or " + std::to_string(e) + ")";
              return Fail(path, range);
            }
            out = static_cast<T>(v);
            return {};
          }};
}

Status ReadText(const Json& j, const std::string& path, std::size_t width, std::string& out) {
  if (!j.is_string()) return Fail(path, "not a text");
  auto text = Utf8ToLatin1(j.get_ref<const std::string&>()).Value();
  if (!text) return Fail(path, "holds a character that is not a single-byte character");
  if (text->find('\0') != std::string::npos) return Fail(path, "contains a NUL character");
  if (text->size() > width)
    return Fail(path, "longer than " + std::to_string(width) + " characters");
  out = std::move(*text);
  return {};
}

Json CodeToJson(const DtmfCode& c) {
  Json out = Json::object();
  out["Code"] = Latin1ToUtf8(TrimFixed(c.Code));
  out["Length"] = c.Length;
  return out;
}

Field CodeField(const char* key, DtmfCode& code, std::size_t capacity) {
  return {key, [&code, capacity](const Json& j, const std::string& path) -> Status {
            return ReadObject(
                j, path,
                {{"Code",
                  [&code, capacity](const Json& v, const std::string& p) -> Status {
                    std::string text;
                    if (Status s = ReadText(v, p, capacity, text); !s) return s;
                    if (text.find_first_not_of("0123456789ABCDEF") != std::string::npos)
                      return Fail(p, "holds a character other than 0..9, A..F (E is *, F is #)");
                    code.Code = std::move(text);
                    return {};
                  }},
                 Int("Length", code.Length, 0, static_cast<std::int64_t>(capacity))});
          }};
}

}  // namespace

Json DtmfToJson(const DTMFRecord& r) {
  Json out = Json::object();
  Json memories = Json::array();
  for (const DtmfCode& m : r.CodeMemory) memories.push_back(CodeToJson(m));
  out["CodeMemory"] = std::move(memories);
  out["PTTIDBeginCode"] = CodeToJson(r.PTTIDBeginCode);
  out["PTTIDEndCode"] = CodeToJson(r.PTTIDEndCode);
  out["KillCode"] = CodeToJson(r.KillCode);
  out["StunCode"] = CodeToJson(r.StunCode);
  out["ANIEnable"] = r.ANIEnable;
  out["SendTimeIndex"] = r.SendTimeIndex;
  out["PTTIDMode"] = r.PTTIDMode;
  out["OwnID"] = Latin1ToUtf8(TrimFixed(r.OwnID));
  out["SeparatorCode"] = r.SeparatorCode;
  out["GroupCode"] = r.GroupCode;
  out["DecodeResponse"] = r.DecodeResponse;
  out["FirstDigitDelay"] = r.FirstDigitDelay;
  out["PreSendDelay"] = r.PreSendDelay;
  out["ResetTime"] = r.ResetTime;
  out["PostSendDelay"] = r.PostSendDelay;
  out["PauseTime"] = r.PauseTime;
  out["SideTone"] = r.SideTone;
  return out;
}

Status DtmfFromJson(const Json& json, const std::string& path, DTMFRecord& record) {
  DTMFRecord r = record;
  // Byte-wide timings take what the radio's byte takes (an erased radio reads as 255); the
  // values the encoder would otherwise replace are held to the radio's ranges.
  Status s = ReadObject(
      json, path,
      {{"CodeMemory",
        [&r](const Json& j, const std::string& p) -> Status {
          if (!j.is_array()) return Fail(p, "not an array");
          if (j.size() != kDtmfMemoryCount)
            return Fail(p, "has " + std::to_string(j.size()) + " entries, there are 16 memories");
          for (std::size_t k = 0; k < kDtmfMemoryCount; ++k) {
            const std::string at = p + "[" + std::to_string(k) + "]";
            if (Status e = CodeField("", r.CodeMemory[k], kDtmfCodeChars).read(j[k], at); !e)
              return e;
          }
          return {};
        }},
       CodeField("PTTIDBeginCode", r.PTTIDBeginCode, kDtmfCodeChars),
       CodeField("PTTIDEndCode", r.PTTIDEndCode, kDtmfCodeChars),
       CodeField("KillCode", r.KillCode, kDtmfKillChars),
       CodeField("StunCode", r.StunCode, kDtmfKillChars),
       Int("ANIEnable", r.ANIEnable, 0, 1),
       Int("SendTimeIndex", r.SendTimeIndex, 0, 255),
       Int("PTTIDMode", r.PTTIDMode, 0, 3),
       {"OwnID",
        [&r](const Json& j, const std::string& p) -> Status {
          std::string text;
          if (Status e = ReadText(j, p, kDtmfOwnIdChars, text); !e) return e;
          if (text.find_first_not_of("0123456789") != std::string::npos)
            return Fail(p, "holds a character other than 0..9");
          r.OwnID = std::move(text);
          return {};
        }},
       Int("SeparatorCode", r.SeparatorCode, 10, 15),
       Int("GroupCode", r.GroupCode, 10, 15, {kGroupOff}),
       Int("DecodeResponse", r.DecodeResponse, 0, 2),
       Int("FirstDigitDelay", r.FirstDigitDelay, 0, 250),
       Int("PreSendDelay", r.PreSendDelay, 0, 255),
       Int("ResetTime", r.ResetTime, 0, 255),
       Int("PostSendDelay", r.PostSendDelay, 0, 255),
       Int("PauseTime", r.PauseTime, 0, 255),
       Int("SideTone", r.SideTone, 0, 255)});
  if (!s) return s;
  record = std::move(r);
  return {};
}

Json TwoToneToJson(const TwoToneRecord& r) {
  Json out = Json::object();
  out["FirstTone"] = r.FirstTone;
  out["SecondTone"] = r.SecondTone;
  out["PairIndex"] = r.PairIndex;
  out["FirstCount"] = r.FirstCount;
  out["SecondCount"] = r.SecondCount;
  out["ResetTime"] = r.ResetTime;
  out["DecodeResponse"] = r.DecodeResponse;
  out["SideTone"] = r.SideTone;
  out["ToneA"] = r.ToneA;
  out["ToneB"] = r.ToneB;
  out["ToneC"] = r.ToneC;
  out["ToneD"] = r.ToneD;
  out["Setting0"] = r.Setting0;
  out["Setting1"] = r.Setting1;
  out["Setting2"] = r.Setting2;
  out["Setting3"] = r.Setting3;
  Json calls = Json::array();
  for (const TwoToneCall& c : r.CallList) {
    Json call = Json::object();
    call["Empty"] = c.Empty;
    call["Count1"] = c.Count1;
    call["Count2"] = c.Count2;
    call["Tone1"] = c.Tone1;
    call["Tone2"] = c.Tone2;
    call["Name"] = Latin1ToUtf8(TrimFixed(c.Name));
    calls.push_back(std::move(call));
  }
  out["CallList"] = std::move(calls);
  return out;
}

Status TwoToneFromJson(const Json& json, const std::string& path, TwoToneRecord& record) {
  TwoToneRecord r = record;
  constexpr std::int64_t kWord = 65535, kByte = 255;
  Status s = ReadObject(
      json, path,
      {Int("FirstTone", r.FirstTone, 0, kWord),
       Int("SecondTone", r.SecondTone, 0, kWord),
       Int("PairIndex", r.PairIndex, 0, static_cast<std::int64_t>(TonePairs().size()) - 1),
       Int("FirstCount", r.FirstCount, 0, kWord),
       Int("SecondCount", r.SecondCount, 0, kWord),
       Int("ResetTime", r.ResetTime, 0, kByte),
       Int("DecodeResponse", r.DecodeResponse, 0, kByte),
       Int("SideTone", r.SideTone, 0, kByte),
       Int("ToneA", r.ToneA, 0, kWord),
       Int("ToneB", r.ToneB, 0, kWord),
       Int("ToneC", r.ToneC, 0, kWord),
       Int("ToneD", r.ToneD, 0, kWord),
       Int("Setting0", r.Setting0, 0, kByte),
       Int("Setting1", r.Setting1, 0, kByte),
       Int("Setting2", r.Setting2, 0, kByte),
       Int("Setting3", r.Setting3, 0, kByte),
       {"CallList", [&r](const Json& j, const std::string& p) -> Status {
          if (!j.is_array()) return Fail(p, "not an array");
          if (j.size() != kTwoToneCalls)
            return Fail(p, "has " + std::to_string(j.size()) + " entries, the call list has 32");
          for (std::size_t k = 0; k < kTwoToneCalls; ++k) {
            TwoToneCall& c = r.CallList[k];
            Status e = ReadObject(j[k], p + "[" + std::to_string(k) + "]",
                                  {Int("Empty", c.Empty, 0, 1),
                                   Int("Count1", c.Count1, 0, kWord),
                                   Int("Count2", c.Count2, 0, kWord),
                                   Int("Tone1", c.Tone1, 0, kWord),
                                   Int("Tone2", c.Tone2, 0, kWord),
                                   {"Name", [&c](const Json& v, const std::string& q) {
                                      return ReadText(v, q, kTwoToneNameChars, c.Name);
                                    }}});
            if (!e) return e;
          }
          return {};
        }}});
  if (!s) return s;
  record = std::move(r);
  return {};
}

}  // namespace tr716
