#pragma once
// The channel block of the image: 203 slots at fixed places, the "empty" and scan-skip
// bitmaps and the 5-digit code of each numbered channel.
//
// Slot index = ChannelNo - 1:
//   0..199  memory channels   record 0x2000 + 32*index, code 0x600 + 5*index, bitmap bits
//   200     "PA"              record 0x280, bitmap bits
//   201     "PB"              record 0x260, bitmap bits
//   202     "VFO"             record 0x2C0, always present, no bitmap bits
// Bitmaps: byte 0x100 (empty) / 0x120 (skip) + index/8, bit index%8 (bit 0 = LSB); 1 = empty
// resp. skipped. Both start as all ones from the default fill; the encoder only clears bits.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"
#include "model/channel_record.h"
#include "model/field_range.h"

namespace tr716 {

struct ModelIdentity;
struct RadioImage;
struct ChannelRecord;

namespace chmap {
inline constexpr std::size_t kRecordSize = 32;
inline constexpr std::size_t kCodeSize = 5;
inline constexpr std::size_t kEmptyBitmap = 0x100;
inline constexpr std::size_t kSkipBitmap = 0x120;
inline constexpr std::size_t kNumberedRecords = 0x2000;
inline constexpr std::size_t kCodes = 0x600;
inline constexpr std::size_t kPA = 0x280, kPB = 0x260, kVFO = 0x2C0;
inline constexpr int kSlotPA = 200, kSlotPB = 201, kSlotVFO = 202;

struct SlotPlace {
  std::size_t record;               // first of the 32 record bytes
  std::optional<std::size_t> code;  // first of the 5 code bytes (numbered channels only)
  bool hasBits;                     // empty and skip bits (not the VFO)
};
// The place of slot index 0..202; nullopt for any other index.
std::optional<SlotPlace> SlotOf(int index);
}  // namespace chmap

// How a message names a channel: "Channel 11" for ChannelNo 12 (the grid's label), "Channel
// PA", "Channel PB", "Channel VFO", "Channel number 250" for a number without a slot.
std::string ChannelLabel(int channelNo);

// Writes every channel of the list into its slot. A channel that does not fit its bytes
// (ChannelNo outside 1..203, a value too large for its bits, a receive frequency or offset
// that is not decimal, a code character that is not a hexadecimal digit) stops the encoder
// with "SetCommDataByFrequencyError" naming the channel, the field and the value; the
// channels before it stay written. A name longer than 7 characters is cut to 7.
// The DCS high bits are written from the codes, whatever the record's TxDcsHigh/RxDcsHigh say.
Status SetCommDataByFrequency(const std::vector<ChannelRecord>& channels,
                              const ModelIdentity& identity, RadioImage& image);

// Rebuilds the channel list from the image in slot order. Accepts any image: empty slots
// and slots without a decimal receive frequency are left out. Fields the image does not hold
// (spares, PTT ID, display, the codes of PA/PB/VFO, the VFO's scan skip) are kept from the
// channel of the same number in the list before, if there was one.
void GetCommDataByFrequency(const RadioImage& image, const ModelIdentity& identity,
                            std::vector<ChannelRecord>& channels);

// The values SetCommDataByFrequency accepts in a numeric field (from its field table): a
// field of n bits 0..2^n-1, the DCS codes 0..511, OffsetDir up to 2 (0 or less is "off");
// fields it does not store, or derives itself (the DCS high bits), take any 16-bit value.
FieldRange ChannelFieldRange(std::int16_t ChannelRecord::*field);

}  // namespace tr716
