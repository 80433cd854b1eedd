/*
 * Encodes and decodes the 5-tone block of the radio image: a header at 800..820, two PTT-ID call
 * slots, 32-byte info code slots from 1280, 32-byte call slots from 3328, and an empty-flag bitmap
 * at 912. SetCommDataBy5Tone first runs Check, whose Checker keeps only the first failure, and
 * writes nothing unless every field passes. It then writes the header, every slot through
 * WriteCall or WriteInfoCode, and one bitmap bit per call. GetCommDataBy5Tone mirrors this with
 * ReadCall and ReadInfoCode into a copy of the caller's record, replaces the record only at the
 * end, and returns the decode time byte separately.
 */
#include "signalling/five_tone_codec.h"

#include <string>
#include <string_view>

#include "base/hex.h"
#include "model/radio_image.h"
#include "model/value_encodings.h"
#include "signalling/five_tone_record.h"

namespace tr716 {

namespace {

// The own ID occupies 805..809, one decimal digit per byte.
constexpr std::size_t kKeptByte = 800, kDecodeResponse = 801, kStandard = 802, kOwnIdLength = 803,
                      kToneDuration = 804, kOwnId = 805, kOwnIdBytes = 5;
constexpr std::size_t kPreSendDelay = 811, kPostSendDelay = 812, kPauseTime = 813, kResetTime = 814,
                      kFirstDigitDelay = 815, kSideTone = 816, kAniSeparator = 817,
                      kPauseCode = 818, kPauseCodeTime = 819, kDecodeTime = 820;
constexpr std::size_t kPttIdBegin = 864, kPttIdEnd = 880;
constexpr std::size_t kBitmap = 912;
// Slot i starts at its base + 32 * i, so call 2 starts at 3328 + 64 = 3392.
constexpr std::size_t kInfoCodes = 1280, kCallList = 3328, kSlotSize = 32;
// Inside a call slot and an info code slot.
constexpr std::size_t kCallStandard = 1, kCallLength = 2, kCallDuration = 3, kCallDigits = 4,
                      kCallName = 24;
// Info slot: function, response and length bytes, then one digit per byte from offset 3, and the
// name at 16.
constexpr std::size_t kInfoFunction = 0, kInfoResponse = 1, kInfoLength = 2, kInfoDigits = 3,
                      kInfoName = 16;

constexpr const char* kEncodeError = "SetCommDataBy5ToneError";

// Durations outside 3..10 are replaced by kDefaultToneDuration on both write and read.
bool ValidDuration(int d) { return d >= 3 && d <= 10; }

// Nibble value of a hex character in either case, or -1; Checker rejects any code holding a
// character that gives -1.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The digits the slot carries: the code extended with E to Length and cut to it.
std::string SlotDigits(const std::string& code, std::size_t length) {
  // "12" with length 4 gives "12EE" and "12345" with length 3 gives "123"; E padding lets a short
  // code pass the digit check.
  std::string s = TrimFixed(code);
  if (s.size() < length) s.append(length - s.size(), 'E');
  s.resize(length);
  return s;
}

// ---- checks --------------------------------------------------------------------------------

struct Checker {
  // Only the first failure is kept, so the error names the earliest field checked.
  std::string detail;
  bool Fail(std::string why) {
    if (detail.empty()) detail = std::move(why);
    // Returns false so checks can be chained with &&.
    return false;
  }
  // Applies to the fields written with a byte cast: 256 or -1 fails.
  bool Byte(std::string_view what, int value) {
    if (value >= 0 && value <= 255) return true;
    return Fail(std::string(what) + " " + std::to_string(value) + " does not fit a byte (0..255)");
  }
  bool Digits(std::string_view what, const std::string& code, std::size_t length,
              std::size_t capacity) {
    // Capacity is checked first, so the digit scan below never covers more than capacity digits.
    if (length > capacity)
      return Fail(std::string(what) + ": code length " + std::to_string(length) + " exceeds " +
                  std::to_string(capacity) + " digits");
    const std::string s = SlotDigits(code, length);
    // Lower-case a..f pass here, since HexValue accepts them.
    for (char c : s)
      if (HexValue(c) < 0)
        return Fail(std::string(what) + ": code \"" + s + "\" holds \"" + std::string(1, c) +
                    "\", not a 5-tone digit");
    return true;
  }
  bool Name(std::string_view what, const std::string& name) {
    const std::string t = TrimFixed(name);
    // Measured after TrimFixed, so a trailing NUL does not count toward the limit.
    if (t.size() <= kFiveToneNameChars) return true;
    return Fail(std::string(what) + ": name \"" + t + "\" is longer than 7 characters");
  }
};

bool CheckCall(Checker& c, const std::string& what, const FiveToneCall& call, std::size_t capacity,
               bool withName) {
  // PTT-ID slots carry no name, so they pass withName false and skip the name check.
  return c.Digits(what, call.Code, call.Length, capacity) && (!withName || c.Name(what, call.Name));
}

Status Check(const FiveToneRecord& r) {
  Checker c;
  bool ok = true;
  const std::string ownId = TrimFixed(r.OwnID);
  // Only positions below both OwnIDLength and five are checked, and a missing character fails:
  // OwnIDLength 3 with "12" fails at position 3.
  for (std::size_t i = 0; ok && i < kOwnIdBytes && i < r.OwnIDLength; ++i) {
    if (i >= ownId.size() || ownId[i] < '0' || ownId[i] > '9')
      ok = c.Fail("own ID \"" + ownId + "\" has no decimal digit at position " +
                  std::to_string(i + 1) + " of its " + std::to_string(r.OwnIDLength));
  }
  // && stops at the first failing check, so later fields are not examined once one fails.
  ok = ok && c.Byte("FirstDigitDelay", r.FirstDigitDelay) &&
       c.Byte("PauseCodeTime", r.PauseCodeTime) && c.Byte("PauseCode", r.PauseCode) &&
       c.Byte("SideTone", r.SideTone) && c.Byte("ANISeparator", r.ANISeparator);
  ok = ok && CheckCall(c, "PTT-ID begin", r.PTTIDBegin, kPttIdCodeDigits, false) &&
       CheckCall(c, "PTT-ID end", r.PTTIDEnd, kPttIdCodeDigits, false);
  for (std::size_t i = 0; ok && i < kFiveToneInfoCodes; ++i) {
    const InfoCode& info = r.InfoCodes[i];
    const std::string what = "info code " + std::to_string(i + 1);
    // Info codes are always checked together with their names.
    ok = c.Digits(what, info.Code, info.Length, kInfoCodeChars) && c.Name(what, info.Name);
  }
  for (std::size_t k = 0; ok && k < kFiveToneCalls; ++k)
    ok = CheckCall(c, "call list entry " + std::to_string(k), r.CallList[k], kCallCodeChars, true);
  if (!ok) return MakeError(kEncodeError, c.detail);
  return {};
}

// ---- writing -------------------------------------------------------------------------------

void WriteName(RadioImage& image, std::size_t at, const std::string& name) {
  const std::string t = TrimFixed(name);
  // A blank name fills all kFiveToneNameChars bytes with 0x00; otherwise it is space-padded, so
  // "AB" writes 'A', 'B', then 0x20 bytes.
  for (std::size_t i = 0; i < kFiveToneNameChars; ++i) {
    if (t.empty())
      image[at + i] = 0x00;
    else
      image[at + i] = i < t.size() ? static_cast<std::uint8_t>(t[i]) : 0x20;
  }
}

void WriteCall(RadioImage& image, std::size_t p, const FiveToneCall& call, bool withName) {
  // Byte 0 of the slot is not written.
  image[p + kCallStandard] = call.Standard;
  image[p + kCallLength] = call.Length;
  image[p + kCallDuration] = ValidDuration(call.Duration) ? call.Duration : kDefaultToneDuration;
  std::string s = SlotDigits(call.Code, call.Length);
  // An odd count gets one more E so every byte holds two digits: "123" writes 0x12, 0x3E.
  if (s.size() % 2 != 0) s += 'E';
  for (std::size_t i = 0; i < s.size(); i += 2)
    image[p + kCallDigits + i / 2] =
        static_cast<std::uint8_t>(HexValue(s[i]) << 4 | HexValue(s[i + 1]));
  if (withName) WriteName(image, p + kCallName, call.Name);
}

void WriteInfoCode(RadioImage& image, std::size_t p, const InfoCode& info) {
  image[p + kInfoFunction] = info.Function;
  image[p + kInfoResponse] = info.Response;
  image[p + kInfoLength] = info.Length;
  const std::string s = SlotDigits(info.Code, info.Length);
  // One digit per byte in the low nibble: "12" writes 0x01, 0x02.
  for (std::size_t i = 0; i < s.size(); ++i)
    image[p + kInfoDigits + i] = static_cast<std::uint8_t>(HexValue(s[i]));
  WriteName(image, p + kInfoName, info.Name);
}

// ---- reading -------------------------------------------------------------------------------

// Characters up to the first 0x00 or 0xFF, at most seven, then one NUL when there is room.
std::string ReadName(const RadioImage& image, std::size_t at) {
  std::string name;
  for (std::size_t i = 0; i < kFiveToneNameChars; ++i) {
    const std::uint8_t b = image[at + i];
    if (b == 0x00 || b == 0xFF) break;
    name += static_cast<char>(b);
  }
  if (name.size() < kFiveToneNameChars) name += '\0';
  return name;
}

void ReadCall(const RadioImage& image, std::size_t p, FiveToneCall& call, std::size_t capacity,
              bool withName) {
  call.Standard = image[p + kCallStandard];
  call.Length = image[p + kCallLength];
  // A length over capacity, as from an erased slot, reads as an empty code.
  if (call.Length > capacity) call.Length = 0;
  call.Duration =
      ValidDuration(image[p + kCallDuration]) ? image[p + kCallDuration] : kDefaultToneDuration;
  std::string digits;
  // Reads ceil(Length / 2) bytes as two hex characters each, and the resize drops the pad digit:
  // Length 3 over 0x12, 0x3E gives "123E", cut to "123".
  for (std::size_t i = 0; i < (call.Length + 1u) / 2; ++i)
    digits += ByteToHex2(image[p + kCallDigits + i]);
  digits.resize(call.Length);
  call.Code = digits;
  if (withName) call.Name = ReadName(image, p + kCallName);
}

void ReadInfoCode(const RadioImage& image, std::size_t p, InfoCode& info) {
  const auto header = [&](std::size_t at) -> std::uint8_t {
    // Erased header bytes (0xFF) read as 0.
    return image[at] == 0xFF ? 0 : image[at];
  };
  info.Function = header(p + kInfoFunction);
  info.Response = header(p + kInfoResponse);
  info.Length = header(p + kInfoLength);
  // A length beyond the slot's digit capacity reads as an empty code.
  if (info.Length > kInfoCodeChars) info.Length = 0;
  std::string digits;
  for (std::size_t i = 0; i < info.Length; ++i) {
    const std::uint8_t b = image[p + kInfoDigits + i];
    if (b >= 0x10) digits += HexDigit(b >> 4);
    digits += HexDigit(b);
  }
  digits.resize(info.Length);
  info.Code = digits;
  const std::uint8_t first = image[p + kInfoName];
  // A name whose first byte is 0x00 or 0xFF reads as an empty string with no NUL, unlike
  // ReadName's result.
  info.Name = first == 0x00 || first == 0xFF ? std::string() : ReadName(image, p + kInfoName);
}

}  // namespace

Status SetCommDataBy5Tone(const FiveToneRecord& r, std::uint8_t decodeTime, const ModelIdentity&,
                          RadioImage& image) {
  // Nothing is written when Check fails.
  if (Status s = Check(r); !s) return s;
  image[kKeptByte] = r.KeptByte;
  image[kDecodeResponse] = r.DecodeResponse;
  image[kStandard] = r.Standard;
  image[kOwnIdLength] = r.OwnIDLength;
  image[kToneDuration] = r.ToneDuration;
  const std::string ownId = TrimFixed(r.OwnID);
  for (std::size_t i = 0; i < kOwnIdBytes; ++i)
    image[kOwnId + i] = i < r.OwnIDLength ? static_cast<std::uint8_t>(ownId[i] - '0') : 0;
  image[kPreSendDelay] = r.PreSendDelay;
  image[kPostSendDelay] = r.PostSendDelay;
  image[kPauseTime] = r.PauseTime;
  image[kResetTime] = r.ResetTime;
  image[kFirstDigitDelay] = static_cast<std::uint8_t>(r.FirstDigitDelay);
  image[kSideTone] = static_cast<std::uint8_t>(r.SideTone);
  image[kAniSeparator] = static_cast<std::uint8_t>(r.ANISeparator);
  image[kPauseCode] = static_cast<std::uint8_t>(r.PauseCode);
  image[kPauseCodeTime] = static_cast<std::uint8_t>(r.PauseCodeTime);
  // The decode time is passed in separately rather than taken from the record.
  image[kDecodeTime] = decodeTime;
  WriteCall(image, kPttIdBegin, r.PTTIDBegin, false);
  WriteCall(image, kPttIdEnd, r.PTTIDEnd, false);
  for (std::size_t i = 0; i < kFiveToneInfoCodes; ++i)
    WriteInfoCode(image, kInfoCodes + kSlotSize * i, r.InfoCodes[i]);
  for (std::size_t k = 0; k < kFiveToneCalls; ++k) {
    // A set bit marks an empty entry, so entry 10 is bit 2 of byte 913; only that bit changes,
    // which keeps the byte's other entries intact.
    const std::uint8_t bit = static_cast<std::uint8_t>(1u << (k % 8));
    std::uint8_t& flags = image[kBitmap + k / 8];
    flags = r.CallList[k].Empty == 0 ? static_cast<std::uint8_t>(flags & ~bit)
                                     : static_cast<std::uint8_t>(flags | bit);
    WriteCall(image, kCallList + kSlotSize * k, r.CallList[k], true);
  }
  return {};
}

void GetCommDataBy5Tone(const RadioImage& image, const ModelIdentity&, FiveToneRecord& fiveTone,
                        std::uint8_t& decodeTime) {
  // Works on a copy assigned at the end, so fields not read here keep the caller's values.
  FiveToneRecord r = fiveTone;
  r.KeptByte = image[kKeptByte];
  r.DecodeResponse = image[kDecodeResponse];
  r.Standard = image[kStandard];
  r.ToneDuration = image[kToneDuration];
  // The own ID is OwnIDLength digit bytes. A length over the five bytes the radio keeps (an
  // erased radio says 255) is taken as 0, as the call lists take theirs, and the ID ends at a
  // byte that is no digit: what is read is what a write puts back.
  const std::size_t length = image[kOwnIdLength] <= kOwnIdBytes ? image[kOwnIdLength] : 0;
  std::string ownId;
  for (std::size_t i = 0; i < length && image[kOwnId + i] <= 9; ++i)
    ownId += static_cast<char>('0' + image[kOwnId + i]);
  // OwnIDLength counts the digits actually read: a length byte of 3 over bytes 1, 2, 0xFF gives
  // "12" and length 2.
  r.OwnIDLength = static_cast<std::uint8_t>(ownId.size());
  // A NUL follows an ID shorter than kOwnIdChars, and the resize keeps the text within
  // kOwnIdChars.
  if (ownId.size() < kOwnIdChars) ownId += '\0';
  ownId.resize(std::min(ownId.size(), kOwnIdChars));
  r.OwnID = ownId;
  r.PreSendDelay = image[kPreSendDelay];
  r.PostSendDelay = image[kPostSendDelay];
  r.PauseTime = image[kPauseTime];
  r.ResetTime = image[kResetTime];
  r.FirstDigitDelay = image[kFirstDigitDelay];
  r.SideTone = image[kSideTone];
  r.ANISeparator = image[kAniSeparator];
  r.PauseCode = image[kPauseCode];
  r.PauseCodeTime = image[kPauseCodeTime];
  ReadCall(image, kPttIdBegin, r.PTTIDBegin, kPttIdCodeDigits, false);
  ReadCall(image, kPttIdEnd, r.PTTIDEnd, kPttIdCodeDigits, false);
  for (std::size_t i = 0; i < kFiveToneInfoCodes; ++i)
    ReadInfoCode(image, kInfoCodes + kSlotSize * i, r.InfoCodes[i]);
  for (std::size_t k = 0; k < kFiveToneCalls; ++k) {
    // Empty is 1 when the entry's bit is set, matching the write side.
    r.CallList[k].Empty = (image[kBitmap + k / 8] >> (k % 8)) & 1;
    ReadCall(image, kCallList + kSlotSize * k, r.CallList[k], kCallCodeChars, true);
  }
  fiveTone = std::move(r);
  // decodeTime is set only after the record has been replaced.
  decodeTime = image[kDecodeTime];
}

}  // namespace tr716
