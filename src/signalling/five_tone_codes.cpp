/*
 * Converts 5-tone codes between the forms the editor types, stores and shows. Repeat is where
 * equal neighbours become "E", and the wrappers around it differ only in the positions they leave
 * alone or the character they start after; Mid5ToneNoE reads the "E"s back as digits. IsANICode
 * decides which form a code has, and NormalizeCode uses it to choose between the two repeat rules.
 * When the own ID changes, CarryOwnId rewrites codes into a plain form, and SetFiveToneOwnId then
 * stores only the changed ones again through StoreCallCode or NormalizeCode.
 */
#include "signalling/five_tone_codes.h"

#include <algorithm>

#include "model/value_encodings.h"

namespace tr716 {

namespace {

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}
bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// "E1", "E2", "E6": codes whose tail is not an own ID to rewrite.
bool IsPrefixedSpecial(std::string_view s) {
  return StartsWith(s, "E1") || StartsWith(s, "E2") || StartsWith(s, "E6");
}

bool IsSeparator(char c) { return c >= 'A' && c <= 'F'; }

// -1 marks anything other than 0-9 and upper-case A-F; RenderCallListCode ends a message at the
// first pair holding such a character.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Positions (from 1) from `keepFrom` on are copied; so are those listed in `keep`.
std::string Repeat(std::string_view s, std::size_t keepFrom,
                   std::initializer_list<std::size_t> keep) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    const std::size_t pos = i + 1;
    const bool copy =
        i == 0 || pos >= keepFrom || std::find(keep.begin(), keep.end(), pos) != keep.end();
    // out.back() is the character written last, which may already be an "E", so a run alternates:
    // "111" gives "1E1" and 11223 gives 1E2E3. Position 1 is always copied, so out is never empty
    // when back() is read.
    out += !copy && s[i] == out.back() ? 'E' : s[i];
  }
  return out;
}

}  // namespace

std::string AddRepeatTones(std::string_view s) {
  // In "E1", 5 called digits and "E", the message pairs begin at position 9; a keepFrom of size()
  // + 1 leaves no position alone.
  return Repeat(s, StartsWith(s, "E1") ? 9 : s.size() + 1, {});
}

std::string AddRepeatTonesAfter(std::string_view s, char c) {
  // The prefix makes the first character of s compare against c, e.g. "12345" after '1' gives
  // "E2345"; the prefix itself is copied as it is and cut off again.
  const std::string joined = std::string(1, c) + std::string(s);
  return AddRepeatTones(joined).substr(1);
}

std::string AddRepeatTonesANI(std::string_view s) {
  // In an 11-character ANI, position 6 is the separator (or the 'S' of "SelfID") and position 7
  // the character after it; both are copied unchanged. The 10- and 12-character forms take the
  // plain rule.
  if (s.size() == 11) return Repeat(s, s.size() + 1, {6, 7});
  return Repeat(s, s.size() + 1, {});
}

bool IsANICode(std::string_view s, std::string_view id) {
  if (s.size() < 10 || IsPrefixedSpecial(s)) return false;
  // Five called digits and "SelfID" make 11 characters; a 12th must be a separator at position 6.
  if (EndsWith(s, kSelfId)) {
    if (s.size() == 11) return true;
    return s.size() == 12 && IsSeparator(s[5]);
  }
  // The three accepted tails are the ID as typed, repeat-toned alone, and repeat-toned after the
  // character before it: called "54321" with ID "12345" is stored "54321E2345", whose tail "E2345"
  // matches only the third.
  if (id.size() != 5) return false;
  const std::string_view last = s.substr(s.size() - 5);
  const char before = s[s.size() - 6];
  if (last != id && last != AddRepeatTones(id) && last != AddRepeatTonesAfter(id, before))
    return false;
  if (s.size() == 10) return true;
  return s.size() == 11 && IsSeparator(s[5]);
}

std::string NormalizeCode(std::string_view s, std::string_view id) {
  return IsANICode(s, id) ? AddRepeatTonesANI(s) : AddRepeatTones(s);
}

std::string Mid5ToneNoE(std::string_view s, int rStart, int rLen) {
  // Each "E" becomes the character just before it as written, so an "E" after an "E" stays.
  std::string resolved(s);
  for (std::size_t i = 1; i < resolved.size(); ++i)
    if (s[i] == 'E') resolved[i] = s[i - 1];
  // A start below 1 or past the end gives an empty string; a length that runs past the end is cut
  // by substr.
  if (rStart < 1 || rLen <= 0 || static_cast<std::size_t>(rStart) > resolved.size()) return {};
  return resolved.substr(static_cast<std::size_t>(rStart - 1), static_cast<std::size_t>(rLen));
}

std::string ShownCode(const std::string& code, int length) {
  std::string s = TrimFixed(code);
  // A negative length shows as an empty text; a shorter code is filled with "E" up to the length,
  // and a longer one is cut.
  const std::size_t n = length > 0 ? static_cast<std::size_t>(length) : 0;
  if (s.size() < n) s.append(n - s.size(), 'E');
  s.resize(n);
  return s;
}

CallListText RenderCallListCode(const FiveToneCall& entry, std::string_view ownId,
                                std::string_view messageLabel) {
  // Entries not in use render as kind None with empty texts.
  if (entry.Empty != 0) return {};
  const std::string code = TrimFixed(entry.Code);
  if (code.size() > 1) {
    if (StartsWith(code, "E1") && code.size() >= 8) {
      std::string message;
      // Each hex pair hi, lo from position 9 on gives the byte hi * 16 + lo; the loop stops at the
      // first pair with a non-hex character and drops an odd last digit.
      for (std::size_t i = 8; i + 1 < code.size(); i += 2) {
        const int hi = HexValue(code[i]), lo = HexValue(code[i + 1]);
        if (hi < 0 || lo < 0) break;
        message += static_cast<char>(hi << 4 | lo);
      }
      // Positions 3..7 are the called digits, with repeat tones resolved.
      const std::string called = Mid5ToneNoE(code, 3, 5);
      return {SpecialKind::DataMessage,
              called + std::string(kMessageGap, ' ') + std::string(messageLabel) + message, called,
              message};
    }
    if (StartsWith(code, "E6") && code.size() >= 6) return {SpecialKind::PttId, {}, {}, {}};
    // An "E1" code shorter than 8 or an "E6" shorter than 6 falls through to here, but IsANICode
    // refuses both prefixes, so it shows as a plain code.
    if (IsANICode(code, ownId)) {
      std::string shown = Mid5ToneNoE(code, 1, 5);
      const bool self = EndsWith(code, kSelfId);
      // Only the 12-character "SelfID" form and the 11-character own-ID form hold a separator at
      // position 6, and it is appended to the called digits.
      if ((self && code.size() == 12) || (!self && code.size() == 11)) shown += code[5];
      return {SpecialKind::Ani, shown, {}, {}};
    }
  }
  // The stored Length, not the trimmed size, sets the shown width.
  return {SpecialKind::None, ShownCode(entry.Code, entry.Length), {}, {}};
}

std::string CarryOwnId(std::string_view code, std::string_view previousId, std::string_view newId) {
  std::string s = TrimFixed(code);
  // Without an own ID there is nothing to carry: the codes wait for the next one.
  if (s.size() <= 1 || newId.empty()) return s;
  // This prefix test runs before the "SelfID" test, so an "E2"/"E6" code takes newId whatever
  // follows the prefix.
  if (StartsWith(s, "E2") || StartsWith(s, "E6")) return s.substr(0, 2) + std::string(newId);
  // A code still holding "SelfID" follows whatever the own ID is when it is stored.
  if (EndsWith(s, kSelfId) || !IsANICode(s, previousId)) return s;
  // The result carries no repeat tones: the called digits resolved, the separator kept and newId
  // as given.
  const std::string called = Mid5ToneNoE(s, 1, 5);
  // ANI codes without "SelfID" are 10 or 11 long, so 11 means there is a separator at position 6.
  if (s.size() == 11) return called + s[5] + std::string(newId);
  return called + std::string(newId);
}

void CarryOwnIdIntoCodes(FiveToneRecord& record, std::string_view previousId,
                         std::string_view newId) {
  const auto carry = [&](FiveToneCall& e) {
    const std::string code = TrimFixed(e.Code);
    if (code.size() <= 1) return;
    const std::string carried = CarryOwnId(code, previousId, newId);
    // The comparison is on trimmed text, so a code that would only lose its padding is left as it
    // was, with its Length.
    if (carried == code) return;
    e.Code = carried;
    e.Length = static_cast<std::uint8_t>(std::min(carried.size(), kCallCodeChars));
  };
  // Every call list entry is carried, whether in use or not.
  for (FiveToneCall& e : record.CallList) carry(e);
  carry(record.PTTIDBegin);
  carry(record.PTTIDEnd);
}

void SetFiveToneOwnId(FiveToneRecord& record, std::string_view newId) {
  const std::string previous = TrimFixed(record.OwnID);
  // The copy taken before carrying lets the loops below find the codes that changed.
  const FiveToneRecord before = record;
  CarryOwnIdIntoCodes(record, previous, newId);
  record.OwnID = std::string(newId);
  record.OwnIDLength = static_cast<std::uint8_t>(newId.size());
  // Only the codes that took the new ID are brought into their stored form; the others stay
  // byte for byte.
  for (std::size_t i = 0; i < record.CallList.size(); ++i) {
    FiveToneCall& e = record.CallList[i];
    // A changed entry that is not in use keeps the raw carried form.
    if (e.Empty != 0 || e.Code == before.CallList[i].Code) continue;
    std::string code = StoreCallCode(e.Code, newId);
    if (code.size() > kCallCodeChars) code.resize(kCallCodeChars);
    e.Code = code;
    e.Length = static_cast<std::uint8_t>(code.size());
  }
  // The pairs hold pointers, so writing through code changes the record itself.
  for (auto [code, old] : {std::pair{&record.PTTIDBegin, &before.PTTIDBegin},
                           std::pair{&record.PTTIDEnd, &before.PTTIDEnd}}) {
    if (code->Code == old->Code) continue;
    // PTT-ID codes are stored with NormalizeCode and cut to 24 digits; StoreCallCode is not used
    // for them.
    code->Code = NormalizeCode(code->Code, newId).substr(0, kPttIdCodeDigits);
    code->Length = static_cast<std::uint8_t>(code->Code.size());
  }
}

std::string StoreCallCode(std::string_view code, std::string_view ownId) {
  std::string s = TrimFixed(code);
  if (s.size() > 2 && !ownId.empty()) {  // without an own ID the codes stay as they are
    // An "E2"/"E6" code never passes IsANICode, so at most one of the two rewrites applies.
    if (StartsWith(s, "E2") || StartsWith(s, "E6")) s = s.substr(0, 2) + std::string(ownId);
    // Example: "12345ASelfID" with ID "67890" becomes "12345A67890", which NormalizeCode then
    // treats as an 11-character ANI.
    if (IsANICode(s, ownId)) {
      if (EndsWith(s, kSelfId))
        s = s.substr(0, s.size() - kSelfId.size()) + std::string(ownId);
      else
        s = s.substr(0, s.size() - 5) + std::string(ownId);
    }
  }
  return NormalizeCode(s, ownId);
}

InfoCodeCheck CheckInfoCodes(const std::array<InfoCode, kFiveToneInfoCodes>& codes) {
  InfoCodeCheck check;
  // Only the first Length characters of a code take part in the comparison.
  const auto digits = [](const InfoCode& c) { return TrimFixed(c.Code).substr(0, c.Length); };
  const auto guarded = [](const InfoCode& c) {
    return c.Function == kKillFunction || c.Function == kStunFunction ||
           c.Function == kWakenFunction;
  };
  bool killOrStun = false, waken = false;
  for (const InfoCode& c : codes) {
    killOrStun = killOrStun || c.Function == kKillFunction || c.Function == kStunFunction;
    waken = waken || c.Function == kWakenFunction;
  }
  check.killWithoutWaken = killOrStun && !waken;
  // Two codes of the same function never count against each other; a code of any other function
  // does when its digits match.
  for (const InfoCode& a : codes) {
    if (!guarded(a)) continue;
    for (const InfoCode& b : codes)
      if (b.Function != a.Function && digits(a) == digits(b)) check.sharedDigits = true;
  }
  return check;
}

Result<SpecialCall> ComposeSpecialCall(const SpecialCallInput& in) {
  const bool callList = in.target == SpecialTarget::CallList;
  const std::size_t capacity = callList ? kCallCodeChars : kPttIdCodeDigits;
  // Only a PTT-ID call needs no called code; a called code longer than 5 characters is not refused
  // here.
  if (in.kind != SpecialCallKind::PttId && in.called.size() < 5)
    return MakeError(kCalledCodeTooShort,
                     "called code \"" + in.called + "\" has fewer than 5 digits");
  // The call list gets "SelfID" so that StoreCallCode can put the own ID in later; the PTT-ID
  // fields take the box's text now.
  const std::string id = callList ? std::string(kSelfId) : in.ownId;
  std::string composed;
  SpecialCall out;
  switch (in.kind) {
    case SpecialCallKind::Ani:
      composed = in.called + (in.separator ? std::string(1, in.separator) : std::string()) + id;
      out.code = NormalizeCode(composed, in.ownId);
      break;
    case SpecialCallKind::PttId:
      composed = "E6" + id;
      out.code = NormalizeCode(composed, in.ownId);
      break;
    case SpecialCallKind::DataMessage: {
      std::string pairs;
      for (char ch : in.message) pairs += ByteToHex2(static_cast<std::uint8_t>(ch));
      // A message of n characters makes 8 + 2n digits: 16 characters fit the call list's 40, and 8
      // fit a PTT-ID slot's 24.
      composed = "E1" + in.called + "E" + pairs;
      out.code = AddRepeatTones(composed);
      break;
    }
  }
  // The call list keeps the composed length until the own ID is put in; the PTT-ID fields
  // and data messages count what is stored.
  out.length = static_cast<int>(
      callList && in.kind != SpecialCallKind::DataMessage ? composed.size() : out.code.size());
  const std::size_t digits = out.code.size();
  // Repeat tones keep the length, so the normalized code is as long as the composed one.
  if (digits > capacity)
    return MakeError(kSpecialCallTooLong, "the code has " + std::to_string(digits) +
                                              " digits, the slot holds " +
                                              std::to_string(capacity));
  return out;
}

}  // namespace tr716
