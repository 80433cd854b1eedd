#pragma once
// The forms of a 5-tone code. The radio repeats a tone with "E": a digit equal to the one
// written just before it is stored as "E" (11223 -> 1E2E3). Special calls are codes the
// radio interprets:
//   data message  "E1", 5 called digits, "E", two hexadecimal digits per message character
//   PTT-ID        "E6" and the own ID ("E6SelfID" in the call list until the own ID is known)
//   ANI           5 called digits, an optional separator "A".."F", the own ID ("SelfID")
//   own-ID code   "E2" and the own ID
// Positions in the comments below count from 1, as the codes are read aloud.
#include <array>
#include <string>
#include <string_view>

#include "base/result.h"
#include "signalling/five_tone_record.h"

namespace tr716 {

inline constexpr std::string_view kSelfId = "SelfID";

// Each character equal to the last one written becomes "E". A code beginning "E1" (a data
// message) keeps its characters from position 9 on as they are: they are message bytes.
std::string AddRepeatTones(std::string_view s);
// s as it reads when it follows the character c.
std::string AddRepeatTonesAfter(std::string_view s, char c);
// Repeat tones for an ANI code: an 11-character code keeps positions 6 and 7 (the separator
// and the first own-ID digit) as they are.
std::string AddRepeatTonesANI(std::string_view s);
// An ANI code for own ID `id`: at least 10 characters, ending in "SelfID" (11, or 12 with a
// separator "A".."F" at position 6) or in the 5-digit id in one of its repeat-tone forms (10,
// or 11 with a separator). Data message, PTT-ID and own-ID codes ("E1", "E6", "E2") never are.
bool IsANICode(std::string_view s, std::string_view id);
// The stored form of a typed or composed code.
std::string NormalizeCode(std::string_view s, std::string_view id);
// rLen characters from position rStart with each "E" read as the character written just
// before it (an "E" at the very start, or after another "E", stays "E").
std::string Mid5ToneNoE(std::string_view s, int rStart, int rLen);

enum class SpecialKind { None, DataMessage, PttId, Ani };

// What the call list shows for an entry: column 1 (the kind) and column 2 (the code as
// shown). `ownId` is the own ID box's text, `messageLabel` the text of "Message:".
struct CallListText {
  SpecialKind kind = SpecialKind::None;
  std::string code;
  // Data messages: the called digits and the message (single-byte characters), for a
  // caller that puts the label together with texts of another encoding.
  std::string called, message;
};
inline constexpr std::size_t kMessageGap = 8;  // blanks between called digits and the label
CallListText RenderCallListCode(const FiveToneCall& entry, std::string_view ownId,
                                std::string_view messageLabel);
// A PTT-ID code as its field shows it: cut to Length, or extended with "E" to it.
std::string ShownCode(const std::string& code, int length);

// A code after the own ID changed from previousId to newId: "E2"/"E6" codes take the new
// ID; an ANI code for the previous ID keeps its called digits and separator and takes the new
// ID. Codes of one character, codes still holding "SelfID" and every code when the new own ID
// is empty (none) stay as they are.
std::string CarryOwnId(std::string_view code, std::string_view previousId, std::string_view newId);
// CarryOwnId over the call list and both PTT-ID codes of a record; lengths follow the codes.
void CarryOwnIdIntoCodes(FiveToneRecord& record, std::string_view previousId,
                         std::string_view newId);
// The own ID becomes newId (5 digits) and the codes that carry it follow, stored as the editor
// stores them: what a radio numbered from the command line or the fleet dialog gets.
void SetFiveToneOwnId(FiveToneRecord& record, std::string_view newId);
// The stored form of a call list code when the editor stores its fields: "E2"/"E6" codes
// and ANI codes take ownId (in place of "SelfID" or of their last five digits; not when
// ownId is empty), then NormalizeCode.
std::string StoreCallCode(std::string_view code, std::string_view ownId);

// The two rules the info codes must keep; both can fail at once.
struct InfoCodeCheck {
  bool killWithoutWaken = false;  // a kill or stun code but no waken code ("60300")
  bool sharedDigits = false;  // a kill, stun or waken code equal to another function's ("60301")
  bool ok() const { return !killWithoutWaken && !sharedDigits; }
};
InfoCodeCheck CheckInfoCodes(const std::array<InfoCode, kFiveToneInfoCodes>& codes);

// ---- the special call composer -------------------------------------------------------------

enum class SpecialTarget { CallList = 0, PttIdBegin = 1, PttIdEnd = 2 };
enum class SpecialCallKind { DataMessage = 0, Ani = 1, PttId = 2 };

struct SpecialCallInput {
  SpecialTarget target = SpecialTarget::CallList;
  SpecialCallKind kind = SpecialCallKind::DataMessage;
  std::string called;   // 5 digits ("0".."9", "A")
  char separator = 0;   // ANI: 0 none, or 'A'..'F'
  std::string message;  // data message: "0".."9", "A".."Z"
  std::string ownId;    // the own ID box's text
};

// The stored code and its length; for the call list with "SelfID" in place of the own ID.
struct SpecialCall {
  std::string code;
  int length = 0;
};

// Error texts of the composer; the dialog shows the message the text names.
inline constexpr const char* kCalledCodeTooShort = "900C";  // "MSG" 900C
inline constexpr const char* kSpecialCallTooLong = "SpecialCallTooLong";

// Composes a special call. A called code (data message, ANI) of fewer than 5 characters, and a
// code longer than its slot (PTT-ID 24 digits, call list 40), are refused.
Result<SpecialCall> ComposeSpecialCall(const SpecialCallInput& input);

}  // namespace tr716
