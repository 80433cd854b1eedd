#pragma once
// The 5-tone block of the radio image and its two codecs.
//
//   800 KeptByte  801 DecodeResponse  802 Standard  803 OwnIDLength  804 ToneDuration
//   805..809 OwnID, one decimal digit value per byte, 0 from OwnIDLength on  (810 not written)
//   811 PreSendDelay  812 PostSendDelay  813 PauseTime  814 ResetTime  815 FirstDigitDelay
//   816 SideTone  817 ANISeparator  818 PauseCode  819 PauseCodeTime  820 DecodeTime
//   864, 880  PTT-ID begin, end: call layout without name, 16 bytes (at most 24 digits)
//   912..924  in-use bitmap: entry k is bit k%8 of byte 912 + k/8; 0 in use, 1 empty
//   1280 + 32i   info code i+1:  +0 Function  +1 Response  +2 Length  +3..14 one digit per
//                byte  +16..22 Name
//   3328 + 32k   call list entry k
// Call layout at P: +1 Standard  +2 Length  +3 Duration  +4..23 digits, two per byte, high
// nibble first, an odd length completed with E  +24..30 Name (blanks after it, seven 0x00
// when empty). Bytes not named here keep what the image held.
#include <cstdint>

#include "base/result.h"

namespace tr716 {

struct FiveToneRecord;
struct ModelIdentity;
struct RadioImage;

// Writes the record and DecodeTime into the image. Everything is checked before the first
// byte is written, so a refused record leaves the image as it was: a length beyond its slot
// (PTT-ID 24, call 40, info code 12 digits), a digit that is not hexadecimal (own ID: not
// decimal), a 16-bit field outside 0..255 or a name longer than 7 characters give
// "SetCommDataBy5ToneError" with the entry and field in the detail. A tone length outside
// 3..10 is written as 7.
Status SetCommDataBy5Tone(const FiveToneRecord& fiveTone, std::uint8_t decodeTime,
                          const ModelIdentity& identity, RadioImage& image);

// Reads the block into the record and DecodeTime. Never fails: tone lengths outside 3..10
// become 7, erased (0xFF) info code headers 0, lengths beyond a slot 0.
void GetCommDataBy5Tone(const RadioImage& image, const ModelIdentity& identity,
                        FiveToneRecord& fiveTone, std::uint8_t& decodeTime);

}  // namespace tr716
