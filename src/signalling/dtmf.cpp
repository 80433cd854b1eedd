/*
 * Converts the radio-wide DTMF settings between DTMFRecord, the editor's list positions and texts,
 * the radio image block and the data-file block. SetCommDataByDTMF checks every value and packs
 * every code into a local array before writing any byte. It then stores the header bytes, and each
 * code's length byte and digits at the slot SlotOf gives. GetCommDataByDTMF reads the same offsets
 * back into a copy of the caller's record. DtmfViewOfRecord and DtmfRecordOfView map stored values
 * to list positions and back, and SetDtmfOwnId uses that view with FollowOwnId to keep special
 * call codes in step with a new own ID.
 */
#include "signalling/dtmf.h"

#include <algorithm>
#include <cctype>

#include "base/hex.h"
#include "base/record_packing.h"
#include "model/radio_image.h"
#include "model/value_encodings.h"
#include "signalling/signalling_fields.h"

namespace tr716 {

namespace {

// Image offsets of the single-byte settings; 742 and 746..748 lie between them and nothing here
// writes them.
constexpr std::size_t kSeparator = 736, kGroup = 737, kResponse = 738, kPreSend = 739,
                      kFirstDigit = 740, kReset = 741, kOwnId = 743, kSideTone = 749,
                      kPostSend = 750, kPause = 751;

// Where each code field lives: its packed digits and its length byte.
struct CodeSlot {
  std::size_t data, length;
};
// Memory fields 0..15 fall to the default and sit 16 bytes apart: field 3 (M4) gives digits at
// 1024 + 48 = 1072 and its length byte twelve bytes later, at 1084.
CodeSlot SlotOf(int field) {
  switch (field) {
    case kDtmfBeginField: return {832, 844};
    case kDtmfEndField: return {848, 860};
    case kDtmfKillField: return {752, 759};
    case kDtmfStunField: return {760, 767};
    default: {
      const auto k = static_cast<std::size_t>(field);
      return {1024 + 16 * k, 1036 + 16 * k};
    }
  }
}
// Encoding order of the codes: PTT-ID begin and end, kill, stun, then M1..M16.
constexpr int kCodeOrder[] = {16, 17, 18, 19, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// Label used in encode errors; the default numbers memories from 1, so field 0 reads "memory M1".
std::string FieldName(int field) {
  switch (field) {
    case kDtmfBeginField: return "PTT-ID begin code";
    case kDtmfEndField: return "PTT-ID end code";
    case kDtmfKillField: return "kill code";
    case kDtmfStunField: return "stun code";
    default: return "memory M" + std::to_string(field + 1);
  }
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool AllDigits(std::string_view s) { return std::all_of(s.begin(), s.end(), IsDigit); }

// Nibble value of a hex character in either case, or -1, which PackDtmfDigits turns into an error.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Keeps value only inside the closed range [low, high]: InRangeOr(255, 10, 15, 14) yields 14, the
// separator default.
int InRangeOr(int value, int low, int high, int fallback) {
  return value >= low && value <= high ? value : fallback;
}

}  // namespace

// Numbers outside 16..19 are clamped into 0..15 by the default branch, so -1 yields M1 and 25
// yields M16.
DtmfCode& DtmfCodeField(DTMFRecord& record, int field) {
  switch (field) {
    case kDtmfBeginField: return record.PTTIDBeginCode;
    case kDtmfEndField: return record.PTTIDEndCode;
    case kDtmfKillField: return record.KillCode;
    case kDtmfStunField: return record.StunCode;
    default: return record.CodeMemory[static_cast<std::size_t>(std::clamp(field, 0, 15))];
  }
}

// Reuses the mutable overload, so both overloads map field numbers the same way; the reference is
// only handed back as const.
const DtmfCode& DtmfCodeField(const DTMFRecord& record, int field) {
  return DtmfCodeField(const_cast<DTMFRecord&>(record), field);
}

// Only fields 18 and 19 get the shorter capacity; every other number, invalid ones included, gets
// 24.
std::size_t DtmfFieldCapacity(int field) {
  return field == kDtmfKillField || field == kDtmfStunField ? kDtmfKillChars : kDtmfCodeChars;
}

// ---- digit forms ---------------------------------------------------------------------------

std::string DtmfCodeDigits(const DtmfCode& code) {
  const std::string value = TrimFixed(code.Code);
  // std::max keeps a negative Length from turning into a huge size_t in the cast.
  const auto n = static_cast<std::size_t>(std::max<int>(code.Length, 0));
  return value.substr(0, std::min(n, value.size()));
}

std::string DtmfCodeShown(const DtmfCode& code) { return DtmfToDisplay(DtmfCodeDigits(code)); }

DtmfCode DtmfCodeFromShown(std::string_view shown) {
  return DtmfCode{DtmfToStored(shown), static_cast<std::int16_t>(shown.size())};
}

Result<std::vector<std::uint8_t>> PackDtmfDigits(std::string_view digits) {
  // One byte per two digits, rounded up and zero-filled, so an odd count leaves the last low
  // nibble 0: "12E" packs to 0x12, 0xE0.
  std::vector<std::uint8_t> bytes((digits.size() + 1) / 2, 0);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    const int v = HexValue(digits[i]);
    if (v < 0)
      return MakeError("SetCommDataByDTMFError", "character \"" + std::string(1, digits[i]) +
                                                     "\" at position " + std::to_string(i + 1) +
                                                     " is not a DTMF digit");
    // Even positions are shifted into the high nibble; odd positions are ORed into the low nibble
    // of the same byte.
    bytes[i / 2] = static_cast<std::uint8_t>(bytes[i / 2] | (i % 2 == 0 ? v << 4 : v));
  }
  return bytes;
}

std::string UnpackDtmfDigits(std::span<const std::uint8_t> bytes, std::size_t count) {
  // Caps count at two digits per byte so bytes[i / 2] never reads past the span.
  count = std::min(count, bytes.size() * 2);
  std::string digits;
  digits.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t b = bytes[i / 2];
    // Even positions take the high nibble through b >> 4; odd positions read the second digit of
    // the same byte.
    digits.push_back(HexDigit(i % 2 == 0 ? b >> 4 : b));
  }
  return digits;
}

// ---- own ID and special calls --------------------------------------------------------------

std::string PadOwnId(std::string_view text) {
  // A single non-digit, as in "12a", rejects the whole text rather than keeping its digits.
  if (text.empty() || !AllDigits(text)) return "000";
  // The text is cut first, then padded on the right: "1" becomes "100" and "12345" becomes "123".
  std::string id(text.substr(0, kDtmfOwnIdChars));
  id.resize(kDtmfOwnIdChars, '0');
  return id;
}

std::string PadCalledId(std::string_view text) {
  std::string id(text);
  // Only pads: "7" becomes "700", while a called ID longer than three characters is kept whole.
  if (id.size() < 3) id.resize(3, '0');
  return id;
}

std::string DtmfSpecialCall(DtmfSpecialMode mode, std::string_view calledId, char separator,
                            std::string_view ownId) {
  const std::string tail = std::string(1, separator) + std::string(ownId);
  // PttId ignores calledId entirely; DtmfSpecialCall(Ani, "7", '*', "120") gives "700*120".
  return mode == DtmfSpecialMode::Ani ? PadCalledId(calledId) + tail : tail;
}

void FollowSeparator(DtmfFieldTexts& fields, std::string_view ownId, char separator) {
  // The loop covers only 0..17, the memories and PTT-ID codes, so kill and stun stay as typed.
  for (int i = 0; i <= kDtmfEndField; ++i) {
    std::string& t = fields[static_cast<std::size_t>(i)];
    // With own ID "120" and new separator '*', "700#120" becomes "700*120"; requiring a non-digit
    // at index 3 leaves a plain number such as "7001120" untouched.
    if (t.size() == 7 && AllDigits(std::string_view(t).substr(0, 3)) &&
        AllDigits(std::string_view(t).substr(4)) && t.substr(4) == ownId && !IsDigit(t[3])) {
      t[3] = separator;
    } else if (t.size() == 4 && AllDigits(std::string_view(t).substr(1)) && t.substr(1) == ownId &&
               !IsDigit(t[0])) {
      t[0] = separator;
    }
  }
}

void FollowOwnId(DtmfFieldTexts& fields, std::string_view ownId, char separator) {
  for (int i = 0; i <= kDtmfEndField; ++i) {
    std::string& t = fields[static_cast<std::size_t>(i)];
    // Matches on the current separator only, not on the old ID, so any "ddd*ddd" takes the new
    // one: with ID "345", "700*120" becomes "700*345".
    if (t.size() == 7 && AllDigits(std::string_view(t).substr(0, 3)) &&
        AllDigits(std::string_view(t).substr(4)) && t[3] == separator) {
      t = t.substr(0, 4) + std::string(ownId);
    } else if (t.size() == 4 && AllDigits(std::string_view(t).substr(1)) && t[0] == separator) {
      t = std::string(1, separator) + std::string(ownId);
    }
  }
}

void SetDtmfOwnId(DTMFRecord& record, std::string_view newId) {
  // The view is taken before OwnID changes, so view.ownId is the old ID after PadOwnId and
  // view.codes are the old shown texts.
  const DtmfEditorView view = DtmfViewOfRecord(record);
  // newId is stored as given; PadOwnId is not applied here.
  record.OwnID = std::string(newId);
  if (view.ownId == newId) return;
  DtmfFieldTexts codes = view.codes;
  // The view's separator position 0..5 indexes kDtmfSeparatorChars, so position 4 gives '*'.
  FollowOwnId(codes, newId, kDtmfSeparatorChars[static_cast<std::size_t>(view.separator)]);
  // Only texts that FollowOwnId changed are written back, so untouched codes keep their exact Code
  // and Length, trailing NUL included.
  for (int i = 0; i < kDtmfCodeFields; ++i)
    if (codes[static_cast<std::size_t>(i)] != view.codes[static_cast<std::size_t>(i)])
      DtmfCodeField(record, i) = DtmfCodeFromShown(codes[static_cast<std::size_t>(i)]);
}

bool KillEqualsStun(std::string_view kill, std::string_view stun) {
  const std::string k = TrimFixed(kill), s = TrimFixed(stun);
  // Blank codes never count as equal: an empty trimmed kill returns false.
  return !k.empty() && k == s;
}

// ---- the editor's lists --------------------------------------------------------------------

DtmfEditorView DtmfViewOfRecord(const DTMFRecord& r) {
  // Out-of-range stored values map to the editor's fallback position instead of failing.
  DtmfEditorView v;
  v.ani = InRangeOr(r.ANIEnable, 0, 1, 0);
  v.sendTime = InRangeOr(r.SendTimeIndex, 0, 5, 0);
  v.pttIdMode = InRangeOr(r.PTTIDMode, 0, 3, 0);
  v.ownId = PadOwnId(TrimFixed(r.OwnID));
  // Separator codes 10..15 become positions 0..5; anything else reads as 14, position 4 ('*').
  v.separator = InRangeOr(r.SeparatorCode, 10, 15, 14) - 10;
  // Position 0 is "off": group codes 10..15 map to 1..6, and everything else, 255 included, maps
  // to 0.
  v.group = r.GroupCode >= 10 && r.GroupCode <= 15 ? r.GroupCode - 9 : 0;
  v.response = InRangeOr(r.DecodeResponse, 0, 2, 0);
  v.firstDigitDelay = InRangeOr(r.FirstDigitDelay, 0, 250, 0);
  // The delay lists start at "10", so stored 1..250 maps to positions 0..249; stored 20 shows as
  // position 19, item "200".
  v.preSendDelay = r.PreSendDelay >= 1 && r.PreSendDelay <= 250 ? r.PreSendDelay - 1 : 0;
  v.resetTime = InRangeOr(r.ResetTime, 0, 250, 0);
  v.postSendDelay = r.PostSendDelay >= 1 && r.PostSendDelay <= 250 ? r.PostSendDelay - 1 : 0;
  // Position 0 is the "off" item and the numbers start at 5, so stored 10 maps to position 6;
  // values outside 5..75 show as off.
  v.pause = r.PauseTime >= 5 && r.PauseTime <= 75 ? r.PauseTime - 4 : 0;
  v.sideTone = r.SideTone == 1;
  for (int i = 0; i < kDtmfCodeFields; ++i) {
    std::string shown = DtmfCodeShown(DtmfCodeField(r, i));
    // Over-long stored codes are cut in the view only; the record is not changed.
    if (shown.size() > DtmfFieldCapacity(i)) shown.resize(DtmfFieldCapacity(i));
    v.codes[static_cast<std::size_t>(i)] = std::move(shown);
  }
  return v;
}

// base is taken by value and modified, so fields the view does not cover come back unchanged.
DTMFRecord DtmfRecordOfView(const DtmfEditorView& v, DTMFRecord r) {
  r.ANIEnable = static_cast<std::int16_t>(v.ani);
  r.SendTimeIndex = static_cast<std::int16_t>(v.sendTime);
  r.PTTIDMode = static_cast<std::int16_t>(v.pttIdMode);
  // Padded here, so a typed "7" is stored as "700".
  r.OwnID = PadOwnId(v.ownId);
  r.SeparatorCode = static_cast<std::int16_t>(v.separator + 10);
  // Reverses the group mapping: position 0 stores 255, position 3 stores 12.
  r.GroupCode = static_cast<std::int16_t>(v.group == 0 ? kGroupOff : v.group + 9);
  r.DecodeResponse = static_cast<std::int16_t>(v.response);
  r.FirstDigitDelay = static_cast<std::int16_t>(v.firstDigitDelay);
  // The +1 undoes the view's -1, so position 19 stores 20.
  r.PreSendDelay = static_cast<std::int16_t>(v.preSendDelay + 1);
  r.ResetTime = static_cast<std::int16_t>(v.resetTime);
  r.PostSendDelay = static_cast<std::int16_t>(v.postSendDelay + 1);
  // Position 0 stores 0 (off); position 6 stores 10.
  r.PauseTime = static_cast<std::int16_t>(v.pause == 0 ? 0 : v.pause + 4);
  r.SideTone = v.sideTone ? 1 : 0;
  for (int i = 0; i < kDtmfCodeFields; ++i)
    DtmfCodeField(r, i) = DtmfCodeFromShown(v.codes[static_cast<std::size_t>(i)]);
  return r;
}

std::vector<std::string> DtmfFirstDigitItems() {
  std::vector<std::string> items;
  // 251 items; position i shows i * 10, so stored 20 is item "200".
  for (int i = 0; i <= 250; ++i) items.push_back(std::to_string(i * 10));
  return items;
}

std::vector<std::string> DtmfDelayItems() {
  std::vector<std::string> items;
  // Starts at 1 to match the -1 shift of the pre- and post-send delays: 250 items.
  for (int i = 1; i <= 250; ++i) items.push_back(std::to_string(i * 10));
  return items;
}

std::vector<std::string> DtmfResetItems() {
  std::vector<std::string> items;
  // Position i shows i / 10 seconds with one decimal: 37 shows "3.7" and 250 shows "25.0".
  for (int i = 0; i <= 250; ++i)
    items.push_back(std::to_string(i / 10) + "." + std::to_string(i % 10));
  return items;
}

std::vector<std::string> DtmfPauseNumbers() {
  std::vector<std::string> items;
  // Numeric items only; the "off" item ahead of them is why the view shifts pause values by 4.
  for (int i = 5; i <= 75; ++i) items.push_back(std::to_string(i));
  return items;
}

// ---- codec ---------------------------------------------------------------------------------

Status SetCommDataByDTMF(const DTMFRecord& r, const ModelIdentity& identity, RadioImage& image) {
  (void)identity;
  // Every encode failure carries the same error code and differs only in its detail.
  const auto fail = [](const std::string& detail) -> Status {
    return MakeError("SetCommDataByDTMFError", detail);
  };

  // Everything is checked before the first byte is written, so a refused record leaves the
  // block as the default fill made it.
  struct Timing {
    const char* name;
    std::int16_t value;
  };
  // These five are written to the image without clamping, so values that do not fit a byte are
  // refused here; the other numbers are normalised by InRangeOr instead.
  const Timing timings[] = {{"PreSendDelay", r.PreSendDelay},
                            {"ResetTime", r.ResetTime},
                            {"SideTone", r.SideTone},
                            {"PostSendDelay", r.PostSendDelay},
                            {"PauseTime", r.PauseTime}};
  for (const Timing& t : timings)
    if (t.value < 0 || t.value > 255)
      return fail(std::string(t.name) + " " + std::to_string(t.value) + " does not fit a byte");

  // Indexed by field number, not by encoding order, so the write loop finds each field's bytes
  // directly.
  std::array<std::vector<std::uint8_t>, kDtmfCodeFields> packed;
  // Checking in kCodeOrder means a bad PTT-ID, kill or stun code is reported before any memory.
  for (int field : kCodeOrder) {
    const DtmfCode& code = DtmfCodeField(r, field);
    const std::size_t max = DtmfFieldCapacity(field);
    // Length must lie in 0..capacity: 25 on a memory, 15 on kill, or -1 anywhere fails.
    if (code.Length < 0 || static_cast<std::size_t>(code.Length) > max)
      return fail(FieldName(field) + ": length " + std::to_string(code.Length) +
                  " does not fit its " + std::to_string(max) + " digits");
    const auto n = static_cast<std::size_t>(code.Length);
    std::string digits = TrimFixed(code.Code);
    const bool killOrStun = field == kDtmfKillField || field == kDtmfStunField;
    // Missing digits are an error for kill and stun; other codes are filled, so Code "12" with
    // Length 4 becomes "1200" and packs to 0x12, 0x00.
    if (digits.size() < n) {
      if (killOrStun)
        return fail(FieldName(field) + ": length " + std::to_string(n) + " but only " +
                    std::to_string(digits.size()) + " digits");
      digits.resize(n, '0');  // memories and PTT-ID codes are filled up with "0"
    }
    // Digits beyond Length are dropped: Code "12345" with Length 3 packs "123".
    digits.resize(n);
    auto bytes = PackDtmfDigits(digits);
    // The position in the packer's detail counts from the start of this code's digits.
    if (!bytes) return fail(FieldName(field) + ": " + bytes.error().detail);
    packed[static_cast<std::size_t>(field)] = std::move(*bytes);
  }

  // Out-of-range header values are normalised here; the timings checked above are written as they
  // are.
  image[kSeparator] = static_cast<std::uint8_t>(InRangeOr(r.SeparatorCode, 10, 15, 14));
  image[kGroup] = static_cast<std::uint8_t>(InRangeOr(r.GroupCode, 10, 15, kGroupOff));
  image[kResponse] = static_cast<std::uint8_t>(InRangeOr(r.DecodeResponse, 0, 2, 0));
  image[kPreSend] = static_cast<std::uint8_t>(r.PreSendDelay);
  image[kFirstDigit] = static_cast<std::uint8_t>(InRangeOr(r.FirstDigitDelay, 0, 250, 0));
  image[kReset] = static_cast<std::uint8_t>(r.ResetTime);
  const std::string id = PadOwnId(TrimFixed(r.OwnID));
  // PadOwnId guarantees three decimal digits, so each byte holds the value 0..9, not an ASCII
  // character.
  for (std::size_t i = 0; i < kDtmfOwnIdChars; ++i)
    image[kOwnId + i] = static_cast<std::uint8_t>(id[i] - '0');
  image[kSideTone] = static_cast<std::uint8_t>(r.SideTone);
  image[kPostSend] = static_cast<std::uint8_t>(r.PostSendDelay);
  image[kPause] = static_cast<std::uint8_t>(r.PauseTime);
  for (int field : kCodeOrder) {
    const CodeSlot slot = SlotOf(field);
    const auto& bytes = packed[static_cast<std::size_t>(field)];
    // The length byte comes from Length, which the checks above kept within capacity.
    image[slot.length] = static_cast<std::uint8_t>(DtmfCodeField(r, field).Length);
    // Only ceil(Length / 2) bytes are copied, so slot bytes past the code keep what the image
    // held.
    std::copy(bytes.begin(), bytes.end(),
              image.bytes.begin() + static_cast<std::ptrdiff_t>(slot.data));
  }
  return {};
}

void GetCommDataByDTMF(const RadioImage& image, const ModelIdentity& identity, DTMFRecord& dtmf) {
  (void)identity;
  // Works on a copy assigned at the end; ANIEnable, SendTimeIndex and PTTIDMode are never touched
  // and keep the caller's values.
  DTMFRecord r = dtmf;
  r.SeparatorCode = static_cast<std::int16_t>(InRangeOr(image[kSeparator], 10, 15, 14));
  r.GroupCode = static_cast<std::int16_t>(InRangeOr(image[kGroup], 10, 15, kGroupOff));
  r.DecodeResponse = static_cast<std::int16_t>(InRangeOr(image[kResponse], 0, 2, 0));
  // Timings are taken raw, 0..255, without the range checks applied to the neighbouring fields.
  r.PreSendDelay = image[kPreSend];
  r.FirstDigitDelay = static_cast<std::int16_t>(InRangeOr(image[kFirstDigit], 0, 250, 0));
  r.ResetTime = image[kReset];
  r.OwnID.clear();
  for (std::size_t i = 0; i < kDtmfOwnIdChars; ++i) {
    const std::uint8_t d = image[kOwnId + i];
    // One byte above 9, such as an erased 0xFF, discards the digits already read and yields "000".
    if (d > 9) {
      r.OwnID = "000";
      break;
    }
    r.OwnID += static_cast<char>('0' + d);
  }
  r.SideTone = image[kSideTone];
  r.PostSendDelay = image[kPostSend];
  r.PauseTime = image[kPause];
  for (int field : kCodeOrder) {
    const CodeSlot slot = SlotOf(field);
    const std::size_t max = DtmfFieldCapacity(field);
    std::size_t n = image[slot.length];
    // A length beyond capacity, such as 255 from an erased slot, reads as an empty code.
    if (n > max) n = 0;
    DtmfCode& code = DtmfCodeField(r, field);
    code.Length = static_cast<std::int16_t>(n);
    // The span covers the whole slot, 12 bytes for 24 digits or 7 for 14, but only n digits are
    // decoded.
    code.Code = UnpackDtmfDigits(image.span(slot.data, (max + 1) / 2), n);
    // A NUL follows codes shorter than their capacity, restoring the fixed-width form; a
    // full-length code gets none.
    if (n < max) code.Code += '\0';
  }
  dtmf = std::move(r);
}

// ---- data-file block -----------------------------------------------------------------------

std::string PackDtmfFileBlock(const DTMFRecord& r) {
  std::string bytes;
  // The field layout comes from the kDtmfRows table that Unpack and Same also use.
  bytes.reserve(kDtmfFileSize);
  filepack::Writer out(bytes);
  rows::Pack(out, r, kDtmfRows);
  return bytes;
}

DTMFRecord UnpackDtmfFileBlock(std::string_view bytes) {
  // Starts from a default-constructed record before rows::Unpack fills it.
  DTMFRecord r;
  filepack::Reader in(bytes);
  rows::Unpack(in, r, kDtmfRows);
  return r;
}

// Compares over the same kDtmfRows table that lays out the file block.
bool SameValues(const DTMFRecord& a, const DTMFRecord& b) { return rows::Same(a, b, kDtmfRows); }

}  // namespace tr716
