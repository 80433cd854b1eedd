#include "signalling/signalling_defaults.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "base/record_packing.h"

namespace tr716 {

namespace {

// Field widths inside the records, in file order.
constexpr std::size_t kDtmfMemories = 16, kDtmfCodeChars = 24, kDtmfKillChars = 14,
                      kDtmfOwnIdChars = 3;
constexpr std::size_t kTwoToneSettingBytes = 24, kTwoToneEntries = 32, kTwoToneNameChars = 7;

template <class Record, std::size_t N>
Record FromBytes(const std::string& bytes) {
  Record record;
  std::copy_n(bytes.begin(), std::min(bytes.size(), N), record.FileBytes.begin());
  return record;
}

}  // namespace

DTMFRecord DefaultDTMFRecord() {
  std::string bytes;
  filepack::Writer out(bytes);
  for (std::size_t m = 0; m < kDtmfMemories; ++m) {  // M1..M16: code, length
    out.Text("", kDtmfCodeChars);
    out.Int16(0);
  }
  for (int i = 0; i < 2; ++i) {  // PTT-ID begin and end codes
    out.Text("", kDtmfCodeChars);
    out.Int16(0);
  }
  for (int i = 0; i < 2; ++i) {  // remote kill and stun codes
    out.Text("", kDtmfKillChars);
    out.Int16(0);
  }
  out.Int16(0);   // ANIEnable
  out.Int16(1);   // SendTimeIndex: 50 ms
  out.Int16(3);   // PTTIDMode
  out.Text("000", kDtmfOwnIdChars);
  out.Int16(14);  // SeparatorCode "*"
  out.Int16(10);  // GroupCode "A"
  out.Int16(0);   // DecodeResponse
  out.Int16(20);  // FirstDigitDelay
  out.Int16(20);  // PreSendDelay
  out.Int16(0);   // ResetTime
  out.Int16(20);  // PostSendDelay
  out.Int16(10);  // PauseTime
  out.Int16(0);   // SideTone
  return FromBytes<DTMFRecord, kDtmfFileSize>(bytes);
}

TwoToneRecord DefaultTwoToneRecord() {
  std::string bytes(kTwoToneSettingBytes, '\0');
  filepack::Writer out(bytes);
  for (std::size_t k = 0; k < kTwoToneEntries; ++k) {
    if (k == 0) {
      // In use: counts 14920 and 5172, tones 321.7 Hz and 928.1 Hz, each high byte first.
      out.Int16(0);
      for (std::uint8_t b : {58, 72, 20, 52, 12, 145, 36, 65}) out.Byte(b);
    } else {
      out.Int16(1);
      for (int i = 0; i < 8; ++i) out.Byte(0);
    }
    out.Text("", kTwoToneNameChars);
  }
  return FromBytes<TwoToneRecord, kTwoToneFileSize>(bytes);
}

FiveToneRecord DefaultFiveToneRecord() {
  // The record's own defaults are those of a new data set.
  return FiveToneRecord{};
}

}  // namespace tr716
