#include "signalling/signalling_defaults.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "base/record_packing.h"

namespace tr716 {

namespace {

// Field widths inside the records, in file order.
constexpr std::size_t kFiveToneOwnIdChars = 6, kFiveToneInfoCodes = 8, kInfoCodeChars = 12,
                      kFiveToneCalls = 100, kCallCodeChars = 40, kNameChars = 7;
constexpr std::uint8_t kDefaultToneDuration = 7;  // 70 ms

template <class Record, std::size_t N>
Record FromBytes(const std::string& bytes) {
  Record record;
  std::copy_n(bytes.begin(), std::min(bytes.size(), N), record.FileBytes.begin());
  return record;
}

// One 5-tone call: Empty, a spare byte, standard, length, tone length, code, name.
void PutFiveToneCall(filepack::Writer& out, std::int16_t empty) {
  out.Int16(empty);
  out.Byte(0);
  out.Byte(0);  // standard
  out.Byte(0);  // length
  out.Byte(kDefaultToneDuration);
  out.Text("", kCallCodeChars);
  out.Text("", kNameChars);
}

}  // namespace

DTMFRecord DefaultDTMFRecord() { return DTMFRecord{}; }

TwoToneRecord DefaultTwoToneRecord() {
  TwoToneRecord record;
  // Entry 0 in use: 321.7 Hz and 928.1 Hz with the counts the radio has always shipped with.
  TwoToneCall& first = record.CallList[0];
  first.Empty = 0;
  first.Count1 = 14920;
  first.Count2 = 5172;
  first.Tone1 = 3217;
  first.Tone2 = 9281;
  return record;
}

FiveToneRecord DefaultFiveToneRecord() {
  std::string bytes;
  filepack::Writer out(bytes);
  out.Byte(0);  // KeptByte
  out.Byte(0);  // DecodeResponse
  out.Byte(0);  // Standard
  out.Byte(0);  // OwnIDLength
  out.Byte(kDefaultToneDuration);
  out.Text("", kFiveToneOwnIdChars);
  out.Byte(0);   // ResetTime
  out.Byte(20);  // PreSendDelay
  out.Byte(20);  // PostSendDelay
  out.Byte(10);  // PauseTime
  out.Int16(20);  // FirstDigitDelay
  out.Int16(20);  // PauseCodeTime
  out.Int16(0);   // PauseCode: off
  out.Int16(0);   // SideTone
  out.Int16(13);  // ANISeparator "D"
  for (std::size_t i = 0; i < kFiveToneInfoCodes; ++i) {
    out.Byte(0);  // Function
    out.Byte(0);  // Response
    out.Byte(0);  // Length
    out.Text("", kInfoCodeChars);
    out.Text("", kNameChars);
  }
  PutFiveToneCall(out, 0);  // PTT-ID begin
  PutFiveToneCall(out, 0);  // PTT-ID end
  for (std::size_t k = 0; k < kFiveToneCalls; ++k) PutFiveToneCall(out, 1);
  return FromBytes<FiveToneRecord, kFiveToneFileSize>(bytes);
}

}  // namespace tr716
