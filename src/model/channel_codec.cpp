#include "model/channel_codec.h"

#include <algorithm>
#include <array>
#include <string>

#include "model/channel_list.h"
#include "model/value_encodings.h"
#include "model/workspace.h"

namespace tr716 {

namespace chmap {
std::optional<SlotPlace> SlotOf(int index) {
  if (index >= 0 && index < kNumberedChannels)
    return SlotPlace{kNumberedRecords + kRecordSize * static_cast<std::size_t>(index),
                     kCodes + kCodeSize * static_cast<std::size_t>(index), true};
  if (index == kSlotPA) return SlotPlace{kPA, std::nullopt, true};
  if (index == kSlotPB) return SlotPlace{kPB, std::nullopt, true};
  if (index == kSlotVFO) return SlotPlace{kVFO, std::nullopt, false};
  return std::nullopt;
}
}  // namespace chmap

namespace {

// One 32-byte channel record from k:
//
//   k+0..3   RxFreq    packed decimal, 100 Hz units; FF FF FF FF = none
//   k+4..7   TxOffset  packed decimal
//   k+8      StepIndex
//   k+9      bit 7: 0 | 6: PttIdDecode | 5: TxDcsHigh | 4: TxDcsInvert | 3-2: Bandwidth
//            | 1: Reverse | 0: TxInhibit
//   k+10     bit 7: Talkaround | 6: Compander | 5: RxDcsHigh | 4: RxDcsInvert | 3-2: TxPower
//            | 1-0: OffsetDir stored as 0 (off), 2 ("-"), 3 ("+")
//   k+11     bits 7-4: DtmfCode | 3-2: RxToneMode | 1-0: TxToneMode
//   k+12     TxCtcss          k+13  RxCtcss
//   k+14     TxDcs bits 0..7  k+15  RxDcs bits 0..7 (bit 8 is TxDcsHigh / RxDcsHigh)
//   k+16     SignalType       k+17  TwoToneEntry     k+18  FiveToneEntry
//   k+19..25 Name, blank-padded; seven 0x00 when empty
//   k+26     BusyLock         k+27  Spare6
//   k+28     bits 7-4: FiveTonePttId | 3-0: DtmfPttId
//   k+29     SquelchMode      k+30  Scrambler        k+31  not written
constexpr std::size_t kRxFreq = 0, kTxOffset = 4, kName = 19, kNameSize = 7;
constexpr std::size_t kWrittenBytes = 31;

enum class Kind {
  Plain,      // the value in its bits
  OffsetDir,  // 0 -> 0, n -> n + 1; read back o -> o - 1
  Power,      // a stored 3 reads as 2
  DcsLow,     // bits 0..7 of a 9-bit code; bit 8 is the field named by `high`
};

struct Field {
  std::size_t offset;
  int shift, width;
  std::int16_t ChannelRecord::*field;
  Kind kind = Kind::Plain;
  std::int16_t ChannelRecord::*high = nullptr;
};

using R = ChannelRecord;
// Read in this order: the DCS high bits come before the low bytes that need them.
constexpr Field kFields[] = {
    {8, 0, 8, &R::StepIndex},
    {9, 0, 1, &R::TxInhibit},
    {9, 1, 1, &R::Reverse},
    {9, 2, 2, &R::Bandwidth},
    {9, 4, 1, &R::TxDcsInvert},
    {9, 5, 1, &R::TxDcsHigh},
    {9, 6, 1, &R::PttIdDecode},
    {10, 0, 2, &R::OffsetDir, Kind::OffsetDir},
    {10, 2, 2, &R::TxPower, Kind::Power},
    {10, 4, 1, &R::RxDcsInvert},
    {10, 5, 1, &R::RxDcsHigh},
    {10, 6, 1, &R::Compander},
    {10, 7, 1, &R::Talkaround},
    {11, 0, 2, &R::TxToneMode},
    {11, 2, 2, &R::RxToneMode},
    {11, 4, 4, &R::DtmfCode},
    {12, 0, 8, &R::TxCtcss},
    {13, 0, 8, &R::RxCtcss},
    {14, 0, 8, &R::TxDcs, Kind::DcsLow, &R::TxDcsHigh},
    {15, 0, 8, &R::RxDcs, Kind::DcsLow, &R::RxDcsHigh},
    {16, 0, 8, &R::SignalType},
    {17, 0, 8, &R::TwoToneEntry},
    {18, 0, 8, &R::FiveToneEntry},
    {26, 0, 8, &R::BusyLock},
    {27, 0, 8, &R::Spare6},
    {28, 0, 4, &R::DtmfPttId},
    {28, 4, 4, &R::FiveTonePttId},
    {29, 0, 8, &R::SquelchMode},
    {30, 0, 8, &R::Scrambler},
};

constexpr int kDcsCodes = 512;  // 9-bit DCS code numbers

struct EncodedChannel {
  std::array<std::uint8_t, chmap::kRecordSize> record{};
  std::array<std::uint8_t, chmap::kCodeSize> code{};
};

bool IsDecimal(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The four frequency bytes of a record form that the decoder will read back as the same
// frequency (or as none): decimal digits, or the no-frequency mark.
std::optional<std::array<std::uint8_t, 4>> FrequencyBytes(std::string_view recordForm) {
  const auto bytes = FreqToImage(recordForm);
  if (!bytes) return std::nullopt;
  const std::string back = FreqFromImage(*bytes);
  if (back != "FFFFFFFF" && !IsDecimal(back)) return std::nullopt;
  return bytes;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Builds the bytes of one channel; false when a field does not fit. The DCS high bits of
// the record are brought up to date on the way, as the radio reads them from the codes.
bool EncodeChannel(Workspace& ws, ChannelRecord& ch, int index, EncodedChannel& out) {
  const auto rx = FrequencyBytes(ch.RxFreq);
  if (!rx) return false;
  std::copy(rx->begin(), rx->end(), out.record.begin() + kRxFreq);

  const std::string offset = TrimFixed(ch.TxOffset);
  if (offset.size() != 9 || !IsDecimal(offset)) return false;
  const auto off = FreqToImage(offset);
  std::copy(off->begin(), off->end(), out.record.begin() + kTxOffset);

  if (ch.TxDcs < 0 || ch.TxDcs >= kDcsCodes || ch.RxDcs < 0 || ch.RxDcs >= kDcsCodes) return false;
  ch.TxDcsHigh = static_cast<std::int16_t>(ch.TxDcs / 256);
  ch.RxDcsHigh = static_cast<std::int16_t>(ch.RxDcs / 256);

  for (const Field& f : kFields) {
    int v = ch.*f.field;
    switch (f.kind) {
      case Kind::OffsetDir: v = v <= 0 ? 0 : v + 1; break;
      case Kind::DcsLow: v %= 256; break;
      case Kind::Plain:
      case Kind::Power: break;
    }
    if (v < 0 || v >= (1 << f.width)) return false;
    out.record[f.offset] = static_cast<std::uint8_t>(out.record[f.offset] | (v << f.shift));
  }

  std::string name = TrimFixed(ch.Name);
  if (name.size() > kNameSize) {
    name.resize(kNameSize);
    ws.Prompts->Tell("Name is too long!");
  }
  // An empty name is seven 0x00; a shorter one is padded with blanks.
  const std::uint8_t pad = name.empty() ? 0x00 : 0x20;
  for (std::size_t i = 0; i < kNameSize; ++i)
    out.record[kName + i] = i < name.size() ? static_cast<std::uint8_t>(name[i]) : pad;

  if (index < kNumberedChannels) {
    std::string code = TrimFixed(ch.ChannelCode);
    while (code.size() < chmap::kCodeSize) code += '0';
    for (std::size_t i = 0; i < chmap::kCodeSize; ++i) {
      const int digit = HexDigit(code[i]);
      if (digit < 0) return false;
      out.code[i] = static_cast<std::uint8_t>(digit);
    }
  }
  return true;
}

void ClearBit(RadioImage& image, std::size_t bitmap, int index) {
  image[bitmap + static_cast<std::size_t>(index / 8)] &= static_cast<std::uint8_t>(~(1u << (index % 8)));
}
bool BitSet(const RadioImage& image, std::size_t bitmap, int index) {
  return (image[bitmap + static_cast<std::size_t>(index / 8)] >> (index % 8)) & 1;
}

void DecodeChannel(const RadioImage& image, std::size_t k, ChannelRecord& ch) {
  for (const Field& f : kFields) {
    int v = (image[k + f.offset] >> f.shift) & ((1 << f.width) - 1);
    switch (f.kind) {
      case Kind::OffsetDir: v = v > 0 ? v - 1 : 0; break;
      case Kind::Power: v = v == 3 ? 2 : v; break;
      case Kind::DcsLow: v += 256 * (ch.*f.high); break;
      case Kind::Plain: break;
    }
    ch.*f.field = static_cast<std::int16_t>(v);
  }
  std::string name;
  for (std::size_t i = 0; i < kNameSize; ++i) name += static_cast<char>(image[k + kName + i]);
  name = TrimFixed(name);
  if (name.size() < kNameSize) name += '\0';
  ch.Name = name;
}

}  // namespace

void SetCommDataByFrequency(Workspace& ws) {
  RadioImage& image = ws.Image;
  for (ChannelRecord& ch : ws.Data.Channels) {
    const int index = ch.ChannelNo - 1;
    const auto slot = chmap::SlotOf(index);
    EncodedChannel bytes;
    if (!slot || !EncodeChannel(ws, ch, index, bytes)) {
      ws.EncodeOk = false;
      ws.Prompts->Tell("SetCommDataByFrequencyError");
      return;
    }
    if (slot->hasBits) {
      if (ch.InUse == 1) ClearBit(image, chmap::kEmptyBitmap, index);
      if (ch.ScanSkip == 0) ClearBit(image, chmap::kSkipBitmap, index);
    }
    std::copy_n(bytes.record.begin(), kWrittenBytes, image.bytes.begin() + slot->record);
    if (slot->code) std::copy(bytes.code.begin(), bytes.code.end(), image.bytes.begin() + *slot->code);
  }
}

void GetCommDataByFrequency(Workspace& ws) {
  const RadioImage& image = ws.Image;
  const std::vector<ChannelRecord> before = std::move(ws.Data.Channels);
  std::vector<ChannelRecord> channels;
  for (int index = 0; index < kChannelSlots; ++index) {
    const chmap::SlotPlace slot = *chmap::SlotOf(index);
    if (slot.hasBits && BitSet(image, chmap::kEmptyBitmap, index)) continue;
    const std::size_t k = slot.record;
    const std::string rx = FreqFromImage(image.span(k + kRxFreq, 4).first<4>());
    if (!IsDecimal(rx)) continue;  // covers FF FF FF FF: no frequency

    const int number = index + 1;
    const auto old = std::find_if(before.begin(), before.end(),
                                  [number](const ChannelRecord& c) { return c.ChannelNo == number; });
    ChannelRecord ch = old != before.end() ? *old : BlankChannel(number);
    ch.ChannelNo = static_cast<std::int16_t>(number);
    ch.InUse = 1;
    if (slot.hasBits) ch.ScanSkip = BitSet(image, chmap::kSkipBitmap, index) ? 1 : 0;
    ch.RxFreq = rx;
    const std::string offset = FreqFromImage(image.span(k + kTxOffset, 4).first<4>());
    ch.TxOffset = IsDecimal(offset) ? offset : std::string(kZeroFrequency);
    DecodeChannel(image, k, ch);
    if (slot.code) {
      std::string code;
      // Code bytes hold one hexadecimal digit each; anything larger reads as 0.
      for (std::size_t i = 0; i < chmap::kCodeSize; ++i) {
        const std::uint8_t b = image[*slot.code + i];
        code += ByteToHex2(b > 15 ? 0 : b)[1];
      }
      ch.ChannelCode = code;
    }
    channels.push_back(std::move(ch));
  }
  ws.Data.Channels = std::move(channels);
}

FieldRange ChannelFieldRange(std::int16_t ChannelRecord::*field) {
  if (field == &R::TxDcs || field == &R::RxDcs) return {0, kDcsCodes - 1};
  if (field == &R::TxDcsHigh || field == &R::RxDcsHigh) return kAnyInt16;
  for (const Field& f : kFields) {
    if (f.field != field) continue;
    const int top = (1 << f.width) - 1;
    // OffsetDir n is stored as n + 1, and anything up to 0 as 0.
    return f.kind == Kind::OffsetDir ? FieldRange{kAnyInt16.low, top - 1} : FieldRange{0, top};
  }
  return kAnyInt16;
}

}  // namespace tr716
