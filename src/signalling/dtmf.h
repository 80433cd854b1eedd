#pragma once
// DTMF signalling in the core: the block codec between DTMFRecord and the radio image, the
// record's data-file block, and the rules of the DTMF editor as plain functions (digit
// forms, own ID padding, keeping special call codes in step with the separator and the own
// ID, the special call forms, list positions of the editor's drop-down lists).
//
// Image block (decimal offsets):
//   736 separator   737 group (255 off)   738 decode response   739 pre-send delay
//   740 first-digit delay   741 reset time   (742 not written)   743..745 own ID, one digit
//   per byte   (746..748 not written)   749 side tone   750 post-send delay   751 pause time
//   752..758 kill digits, 759 kill length      760..766 stun digits, 767 stun length
//   832..843 PTT-ID begin digits, 844 length   848..859 PTT-ID end digits, 860 length
//   1024 + 16k .. +11 memory M(k+1) digits, 1036 + 16k its length (k = 0..15)
// Digits are packed two per byte, first digit in the high nibble; an odd count ends with a
// low nibble 0. Bytes of a slot beyond the code's digits are left alone.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "signalling/dtmf_record.h"
#include "signalling/signalling_file_blocks.h"

namespace tr716 {

struct ModelIdentity;
struct RadioImage;

// The twenty code fields of the editor, in its numbering: 0..15 the memories M1..M16,
// 16 PTT-ID begin, 17 PTT-ID end, 18 kill, 19 stun.
inline constexpr int kDtmfCodeFields = 20;
inline constexpr int kDtmfBeginField = 16, kDtmfEndField = 17, kDtmfKillField = 18,
                     kDtmfStunField = 19;
DtmfCode& DtmfCodeField(DTMFRecord& record, int field);
const DtmfCode& DtmfCodeField(const DTMFRecord& record, int field);
// 24 for the memories and PTT-ID codes, 14 for kill and stun.
std::size_t DtmfFieldCapacity(int field);

// ---- digit forms ---------------------------------------------------------------------------

// The digits of a code in stored form: the first Length characters of its value (a negative
// Length counts as 0; a Length beyond the value gives the whole value).
std::string DtmfCodeDigits(const DtmfCode& code);
// A code as the editor shows it ("12*", "#").
std::string DtmfCodeShown(const DtmfCode& code);
// What the editor stores for a shown text: Length = its length, Code = its stored form.
DtmfCode DtmfCodeFromShown(std::string_view shown);

// Stored digits ("0".."9", "A".."F"; "a".."f" taken as upper case) packed two per byte.
// An error names the first character that is not a digit.
Result<std::vector<std::uint8_t>> PackDtmfDigits(std::string_view digits);
// The first `count` digits of packed bytes, upper-case; bytes beyond ceil(count / 2) are not
// read (count is limited to what the bytes hold).
std::string UnpackDtmfDigits(std::span<const std::uint8_t> bytes, std::size_t count);

// ---- own ID and special calls --------------------------------------------------------------

// An own ID typed into the editor: a text of digits gets "0" appended at the right up to
// three characters (and is cut to three); anything else (empty included) becomes "000".
std::string PadOwnId(std::string_view text);
// The called-party code of a special call: "0" appended at the right up to three digits.
std::string PadCalledId(std::string_view text);

enum class DtmfSpecialMode { Ani, PttId };
// "Ani": called party + separator + own ID ("700*120"); "PttId": separator + own ID ("*120").
std::string DtmfSpecialCall(DtmfSpecialMode mode, std::string_view calledId, char separator,
                            std::string_view ownId);

// Shown code texts of the twenty fields. Only the memories and the PTT-ID codes follow the
// separator and the own ID; the kill and stun codes are never rewritten.
using DtmfFieldTexts = std::array<std::string, kDtmfCodeFields>;
// After the separator changed to `separator`: "dddXddd" whose last three digits are the own
// ID and whose fourth character is not a digit takes the new separator, and so does "Xddd"
// whose digits are the own ID.
void FollowSeparator(DtmfFieldTexts& fields, std::string_view ownId, char separator);
// After the own ID changed: "ddd" + separator + "ddd" and separator + "ddd" take the new ID.
void FollowOwnId(DtmfFieldTexts& fields, std::string_view ownId, char separator);
// The own ID becomes newId (3 digits); when it changed, the memories and PTT-ID codes follow
// it as the editor's codes do (FollowOwnId). Nothing else of the record changes.
void SetDtmfOwnId(DTMFRecord& record, std::string_view newId);

// True when both codes are given and equal (the radio could not tell kill from stun).
bool KillEqualsStun(std::string_view kill, std::string_view stun);

// ---- the editor's lists --------------------------------------------------------------------

// The separator and group characters of codes 10..15.
inline constexpr std::string_view kDtmfSeparatorChars = "ABCD*#";
inline constexpr int kGroupOff = 255;

// What the editor shows for a record, as list positions and texts. Building it never changes
// the record: values the lists cannot show are shown as the item the editor falls back to.
struct DtmfEditorView {
  int ani = 0, sendTime = 0, pttIdMode = 0;
  std::string ownId;
  int separator = 4, group = 0, response = 0, firstDigitDelay = 0, preSendDelay = 0, resetTime = 0,
      postSendDelay = 0, pause = 0;
  bool sideTone = false;
  DtmfFieldTexts codes;  // shown form
  bool operator==(const DtmfEditorView&) const = default;
};
DtmfEditorView DtmfViewOfRecord(const DTMFRecord& record);
// The record that OK stores from the editor's positions and texts; fields the editor does
// not show keep their values from `base`.
DTMFRecord DtmfRecordOfView(const DtmfEditorView& view, DTMFRecord base);
// Item texts of the numeric lists.
std::vector<std::string> DtmfFirstDigitItems();  // "0", "10" .. "2500"
std::vector<std::string> DtmfDelayItems();       // "10" .. "2500"
std::vector<std::string> DtmfResetItems();       // "0.0" .. "25.0"
std::vector<std::string> DtmfPauseNumbers();     // "5" .. "75" (after the "off" item)
inline constexpr int kSendTimes[] = {30, 50, 100, 200, 300, 500};

// ---- codec ------------------------------------------------------------------------------------

// Encodes the DTMF record into its block. Values the radio cannot take are refused before anything
// is written ("SetCommDataByDTMFError", detail naming the field): a code length outside its
// slot, a code digit that is not a DTMF digit, a kill or stun code shorter than its length,
// a timing outside a byte. Separator, group, decode response, first-digit delay and own ID
// are normalised the way the radio expects them (14, 255, 0, 0, "000").
Status SetCommDataByDTMF(const DTMFRecord& dtmf, const ModelIdentity& identity, RadioImage& image);
// Decodes the block into the record; ANIEnable, SendTimeIndex (the option block's) and
// PTTIDMode keep their values. Out-of-range bytes become their defaults; a length beyond its
// slot reads as an empty code.
void GetCommDataByDTMF(const RadioImage& image, const ModelIdentity& identity, DTMFRecord& dtmf);

}  // namespace tr716
