#pragma once
// The radio's whole 16 KiB configuration memory, as it travels over the cable.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace tr716 {

inline constexpr std::size_t kImageSize = 0x4000;

// Memory map of the TR-716 (both ends inclusive). The codecs keep their own byte tables
// next to their code; these are the block boundaries that the link and the fill need.
namespace mem {
inline constexpr std::size_t kTestDataFirst = 0x0000, kTestDataLast = 0x000F;  // factory bytes
inline constexpr std::size_t kIdentityFirst = 0x0010,
                             kIdentityLast = 0x00FF;  // read, never written
inline constexpr std::size_t kEmbeddedFirst = 0x0017, kEmbeddedLast = 0x00FF;  // embedded identity
inline constexpr std::size_t kEmptyBitmap = 0x0100;     // 26 bytes, one bit per slot 0..201
inline constexpr std::size_t kSkipBitmap = 0x0120;      // 26 bytes, scan-skip bit per slot
inline constexpr std::size_t kOptionPassword = 0x0210;  // 6 chars
inline constexpr std::size_t kOptionBytes = 0x0220;     // 0x220..0x238
inline constexpr std::size_t kChannelPB = 0x0260;
inline constexpr std::size_t kChannelPA = 0x0280;
inline constexpr std::size_t kChannelVFO = 0x02C0;
inline constexpr std::size_t kDtmfSettings = 0x02E0;
inline constexpr std::size_t kTwoToneSettings = 0x0300;
inline constexpr std::size_t kFiveToneSettings = 0x0320;
inline constexpr std::size_t kDtmfCodeStrings = 0x0340;
inline constexpr std::size_t kFiveToneStrings = 0x0360;
inline constexpr std::size_t kTwoToneBitmap = 0x0380;
inline constexpr std::size_t kFiveToneBitmap = 0x0390;
inline constexpr std::size_t kAlert = 0x03A0;
inline constexpr std::size_t kScan = 0x03B0;
inline constexpr std::size_t kPowerOnText = 0x03E0;
inline constexpr std::size_t kFixedFF = 0x03F0;  // 0x3F0..0x3FF
inline constexpr std::size_t kDtmfMemories = 0x0400;
inline constexpr std::size_t kFiveToneInfo = 0x0500;
inline constexpr std::size_t kChannelCodes = 0x0600;
inline constexpr std::size_t kTwoToneEntries = 0x0B00;
inline constexpr std::size_t kFiveToneEntries = 0x0D00;
inline constexpr std::size_t kBookCodes = 0x1980;
inline constexpr std::size_t kBookNames = 0x1C00;
inline constexpr std::size_t kChannels = 0x2000;  // slots 0..199, 32 bytes each
inline constexpr std::size_t kLast = 0x3FFF;
}  // namespace mem

struct RadioImage {
  std::array<std::uint8_t, kImageSize> bytes{};

  std::uint8_t& operator[](std::size_t i) { return bytes[i]; }
  std::uint8_t operator[](std::size_t i) const { return bytes[i]; }
  std::span<std::uint8_t> span(std::size_t first, std::size_t count) {
    return std::span<std::uint8_t>(bytes).subspan(first, count);
  }
  std::span<const std::uint8_t> span(std::size_t first, std::size_t count) const {
    return std::span<const std::uint8_t>(bytes).subspan(first, count);
  }
};

// The default fill that starts every read and every write. Bytes 0x000..0x00F (the
// factory adjustment bytes) are left alone.
void FillImageDefaults(RadioImage& image);

}  // namespace tr716
