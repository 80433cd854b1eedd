/*
 * Turns the 5-tone record into JSON and reads it back with strict checks. FiveToneToJson writes
 * each field by name; texts are trimmed and turned from Latin-1 into UTF-8, and the info codes and
 * call list become arrays. FiveToneFromJson fills a copy through a Reader. The Reader checks each
 * value's type, range, text width and array length, and stores the path and reason of the first
 * failure in the caller's error. The record is replaced only when every key has been read; keys
 * that are absent keep their current values.
 */
#include "files/five_tone_json.h"

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string_view>

#include "base/latin1.h"
#include "model/value_encodings.h"

namespace tr716 {

namespace {

using Json = nlohmann::ordered_json;

// The same object shape serves PTTIDBegin, PTTIDEnd and each call-list entry, and Reader::Call
// reads it back.
Json CallToJson(const FiveToneCall& c) {
  return Json{{"Empty", c.Empty},
              {"Spare", c.Spare},
              {"Standard", c.Standard},
              {"Length", c.Length},
              {"Duration", c.Duration},
              {"Code", Latin1ToUtf8(TrimFixed(c.Code))},
              {"Name", Latin1ToUtf8(TrimFixed(c.Name))}};
}

// Each check returns false after Fail fills the caller's error, and every caller returns at once
// on false, so the error holds the first problem found.
class Reader {
 public:
  explicit Reader(FiveToneJsonError& error) : error_(error) {}

  bool Fail(const std::string& path, const std::string& why) {
    error_ = {path, why};
    return false;
  }

  // An unsigned value above high becomes high + 1 before conversion, so it is reported as out of
  // range. Without this, 18446744073709551615 would read as -1 and pass a 16-bit check.
  bool Integer(const Json& j, const std::string& path, std::int64_t low, std::int64_t high,
               std::int64_t& out) {
    if (!j.is_number_integer()) return Fail(path, "not an integer");
    const bool big =
        j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(high);
    const std::int64_t v = big ? high + 1 : j.get<std::int64_t>();
    if (v < low || v > high)
      return Fail(path, "outside " + std::to_string(low) + ".." + std::to_string(high));
    out = v;
    return true;
  }
  // Accepts 0..255; 256, for example, fails with "outside 0..255".
  bool Byte(const Json& j, const std::string& path, std::uint8_t& out) {
    std::int64_t v = 0;
    if (!Integer(j, path, 0, 255, v)) return false;
    out = static_cast<std::uint8_t>(v);
    return true;
  }
  // Accepts -32768..32767.
  bool Int16(const Json& j, const std::string& path, std::int16_t& out) {
    std::int64_t v = 0;
    if (!Integer(j, path, std::numeric_limits<std::int16_t>::min(),
                 std::numeric_limits<std::int16_t>::max(), v))
      return false;
    out = static_cast<std::int16_t>(v);
    return true;
  }
  bool Text(const Json& j, const std::string& path, std::size_t width, std::string& out) {
    if (!j.is_string()) return Fail(path, "not a text");
    const std::string& text = j.get_ref<const std::string&>();
    const Latin1Text decoded = Utf8ToLatin1(text);
    // A character beyond Latin-1 is reported by its U+ number before malformed UTF-8 is
    // considered.
    if (decoded.badCodePoint) {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(*decoded.badCodePoint));
      return Fail(path, std::string("character ") + code + " is not a single-byte character");
    }
    if (decoded.badUtf8) return Fail(path, "is not UTF-8 text");
    std::string latin1 = decoded.text;
    if (latin1.find('\0') != std::string::npos) return Fail(path, "contains a NUL character");
    // The width is counted in Latin-1 bytes after decoding, so "É" counts as one character.
    if (latin1.size() > width)
      return Fail(path, "longer than " + std::to_string(width) + " characters");
    // A value ending in a blank keeps it behind a NUL, or the file's padding would swallow it.
    if (!latin1.empty() && latin1.back() == ' ' && latin1.size() < width) latin1 += '\0';
    out = std::move(latin1);
    return true;
  }

  // Calls `field(key, value, path)` for every key; it answers false for an unknown key.
  template <class F>
  bool Object(const Json& j, const std::string& path, F&& field) {
    // Keys are read in the document's order, and the first failing key stops the loop, so later
    // keys go unchecked.
    if (!j.is_object()) return Fail(path, "not an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string key = path + "." + it.key();
      bool known = true;
      // The handler clears known for a key it does not recognise; the full path is then reported
      // as an unknown key.
      if (!field(it.key(), *it, key, known)) return false;
      if (!known) return Fail(key, "unknown key");
    }
    return true;
  }

  bool Call(const Json& j, const std::string& path, FiveToneCall& c) {
    return Object(j, path,
                  [&](const std::string& k, const Json& v, const std::string& p, bool& known) {
                    // Empty is read as a 16-bit value; the other call fields are bytes.
                    if (k == "Empty") return Int16(v, p, c.Empty);
                    if (k == "Spare") return Byte(v, p, c.Spare);
                    if (k == "Standard") return Byte(v, p, c.Standard);
                    if (k == "Length") return Byte(v, p, c.Length);
                    if (k == "Duration") return Byte(v, p, c.Duration);
                    if (k == "Code") return Text(v, p, kCallCodeChars, c.Code);
                    if (k == "Name") return Text(v, p, kFiveToneNameChars, c.Name);
                    known = false;
                    return true;
                  });
  }

  bool Info(const Json& j, const std::string& path, InfoCode& c) {
    return Object(j, path,
                  [&](const std::string& k, const Json& v, const std::string& p, bool& known) {
                    if (k == "Function") return Byte(v, p, c.Function);
                    if (k == "Response") return Byte(v, p, c.Response);
                    if (k == "Length") return Byte(v, p, c.Length);
                    if (k == "Code") return Text(v, p, kInfoCodeChars, c.Code);
                    if (k == "Name") return Text(v, p, kFiveToneNameChars, c.Name);
                    known = false;
                    return true;
                  });
  }

  // The array must have exactly N entries, so a list cannot be given in part. Each entry's path
  // carries its index, as in FiveToneRecord.CallList[4].Name.
  template <class T, std::size_t N, class F>
  bool Array(const Json& j, const std::string& path, std::array<T, N>& items, F&& item) {
    if (!j.is_array()) return Fail(path, "not an array");
    if (j.size() != N)
      return Fail(path, "has " + std::to_string(j.size()) + " entries, not " + std::to_string(N));
    for (std::size_t i = 0; i < N; ++i)
      if (!item(j[i], path + "[" + std::to_string(i) + "]", items[i])) return false;
    return true;
  }

 private:
  FiveToneJsonError& error_;
};

}  // namespace

nlohmann::ordered_json FiveToneToJson(const FiveToneRecord& r) {
  Json out = Json::object();
  // Keys are written in record order; FiveToneFromJson accepts them in any order.
  out["KeptByte"] = r.KeptByte;
  out["DecodeResponse"] = r.DecodeResponse;
  out["Standard"] = r.Standard;
  out["OwnIDLength"] = r.OwnIDLength;
  out["ToneDuration"] = r.ToneDuration;
  out["OwnID"] = Latin1ToUtf8(TrimFixed(r.OwnID));
  out["ResetTime"] = r.ResetTime;
  out["PreSendDelay"] = r.PreSendDelay;
  out["PostSendDelay"] = r.PostSendDelay;
  out["PauseTime"] = r.PauseTime;
  out["FirstDigitDelay"] = r.FirstDigitDelay;
  out["PauseCodeTime"] = r.PauseCodeTime;
  out["PauseCode"] = r.PauseCode;
  out["SideTone"] = r.SideTone;
  out["ANISeparator"] = r.ANISeparator;
  Json info = Json::array();
  // Info codes have their own shape, without Empty, Spare, Standard or Duration.
  for (const InfoCode& c : r.InfoCodes)
    info.push_back(Json{{"Function", c.Function},
                        {"Response", c.Response},
                        {"Length", c.Length},
                        {"Code", Latin1ToUtf8(TrimFixed(c.Code))},
                        {"Name", Latin1ToUtf8(TrimFixed(c.Name))}});
  out["InfoCodes"] = std::move(info);
  out["PTTIDBegin"] = CallToJson(r.PTTIDBegin);
  out["PTTIDEnd"] = CallToJson(r.PTTIDEnd);
  Json calls = Json::array();
  for (const FiveToneCall& c : r.CallList) calls.push_back(CallToJson(c));
  out["CallList"] = std::move(calls);
  return out;
}

bool FiveToneFromJson(const nlohmann::ordered_json& json, FiveToneRecord& record,
                      FiveToneJsonError& error) {
  Reader r(error);
  // A failure part way through leaves record untouched, because all reading goes into this copy.
  FiveToneRecord n = record;
  const std::string path = "FiveToneRecord";
  const bool ok = r.Object(
      json, path, [&](const std::string& k, const Json& v, const std::string& p, bool& known) {
        if (k == "KeptByte") return r.Byte(v, p, n.KeptByte);
        if (k == "DecodeResponse") return r.Byte(v, p, n.DecodeResponse);
        if (k == "Standard") return r.Byte(v, p, n.Standard);
        if (k == "OwnIDLength") return r.Byte(v, p, n.OwnIDLength);
        if (k == "ToneDuration") return r.Byte(v, p, n.ToneDuration);
        if (k == "OwnID") return r.Text(v, p, kOwnIdChars, n.OwnID);
        if (k == "ResetTime") return r.Byte(v, p, n.ResetTime);
        if (k == "PreSendDelay") return r.Byte(v, p, n.PreSendDelay);
        if (k == "PostSendDelay") return r.Byte(v, p, n.PostSendDelay);
        if (k == "PauseTime") return r.Byte(v, p, n.PauseTime);
        // These five top-level fields are 16-bit; the other scalar top-level fields are bytes.
        if (k == "FirstDigitDelay") return r.Int16(v, p, n.FirstDigitDelay);
        if (k == "PauseCodeTime") return r.Int16(v, p, n.PauseCodeTime);
        if (k == "PauseCode") return r.Int16(v, p, n.PauseCode);
        if (k == "SideTone") return r.Int16(v, p, n.SideTone);
        if (k == "ANISeparator") return r.Int16(v, p, n.ANISeparator);
        if (k == "InfoCodes")
          return r.Array(v, p, n.InfoCodes, [&](const Json& e, const std::string& ep, InfoCode& c) {
            return r.Info(e, ep, c);
          });
        if (k == "PTTIDBegin") return r.Call(v, p, n.PTTIDBegin);
        if (k == "PTTIDEnd") return r.Call(v, p, n.PTTIDEnd);
        if (k == "CallList")
          return r.Array(v, p, n.CallList,
                         [&](const Json& e, const std::string& ep, FiveToneCall& c) {
                           return r.Call(e, ep, c);
                         });
        known = false;
        return true;
      });
  // Only a document read in full replaces the record; on failure error names the path and reason.
  if (ok) record = std::move(n);
  return ok;
}

}  // namespace tr716
