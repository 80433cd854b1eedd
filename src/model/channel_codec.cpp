#include "model/channel_codec.h"

#include <algorithm>
#include <array>
#include <string>

#include "model/channel_list.h"
#include "model/channel_rules.h"
#include "model/frequency.h"
#include "model/radio_image.h"
#include "model/value_encodings.h"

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
  const char* name;
  Kind kind = Kind::Plain;
  std::int16_t ChannelRecord::*high = nullptr;
};

using R = ChannelRecord;
// Read in this order: the DCS high bits come before the low bytes that need them.
constexpr Field kFields[] = {
    {8, 0, 8, &R::StepIndex, "StepIndex"},
    {9, 0, 1, &R::TxInhibit, "TxInhibit"},
    {9, 1, 1, &R::Reverse, "Reverse"},
    {9, 2, 2, &R::Bandwidth, "Bandwidth"},
    {9, 4, 1, &R::TxDcsInvert, "TxDcsInvert"},
    {9, 5, 1, &R::TxDcsHigh, "TxDcsHigh"},
    {9, 6, 1, &R::PttIdDecode, "PttIdDecode"},
    {10, 0, 2, &R::OffsetDir, "OffsetDir", Kind::OffsetDir},
    {10, 2, 2, &R::TxPower, "TxPower", Kind::Power},
    {10, 4, 1, &R::RxDcsInvert, "RxDcsInvert"},
    {10, 5, 1, &R::RxDcsHigh, "RxDcsHigh"},
    {10, 6, 1, &R::Compander, "Compander"},
    {10, 7, 1, &R::Talkaround, "Talkaround"},
    {11, 0, 2, &R::TxToneMode, "TxToneMode"},
    {11, 2, 2, &R::RxToneMode, "RxToneMode"},
    {11, 4, 4, &R::DtmfCode, "DtmfCode"},
    {12, 0, 8, &R::TxCtcss, "TxCtcss"},
    {13, 0, 8, &R::RxCtcss, "RxCtcss"},
    {14, 0, 8, &R::TxDcs, "TxDcs", Kind::DcsLow, &R::TxDcsHigh},
    {15, 0, 8, &R::RxDcs, "RxDcs", Kind::DcsLow, &R::RxDcsHigh},
    {16, 0, 8, &R::SignalType, "SignalType"},
    {17, 0, 8, &R::TwoToneEntry, "TwoToneEntry"},
    {18, 0, 8, &R::FiveToneEntry, "FiveToneEntry"},
    {26, 0, 8, &R::BusyLock, "BusyLock"},
    {27, 0, 8, &R::Spare6, "Spare6"},
    {28, 0, 4, &R::DtmfPttId, "DtmfPttId"},
    {28, 4, 4, &R::FiveTonePttId, "FiveTonePttId"},
    {29, 0, 8, &R::SquelchMode, "SquelchMode"},
    {30, 0, 8, &R::Scrambler, "Scrambler"},
};

constexpr int kDcsCodes = 512;  // 9-bit DCS code numbers

struct EncodedChannel {
  std::array<std::uint8_t, chmap::kRecordSize> record{};
  std::array<std::uint8_t, chmap::kCodeSize> code{};
};

Error ChannelError(const ChannelRecord& ch, const std::string& what) {
  return MakeError("SetCommDataByFrequencyError", ChannelLabel(ch.ChannelNo) + ": " + what);
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The bytes of one channel; the DCS high bits follow the codes, as the radio reads them.
Result<EncodedChannel> EncodeChannel(const ChannelRecord& ch, int index) {
  EncodedChannel out;
  if (ch.RxFreq.HoldsNone()) {
    std::fill_n(out.record.begin() + kRxFreq, 4, 0xFF);
  } else {
    const auto rx = ch.RxFreq.Value();
    if (!rx)
      return ChannelError(
          ch, "receive frequency " + Quoted(TrimFixed(ch.RxFreq.Record())) + " is not a frequency");
    const auto bytes = rx->Packed();
    std::copy(bytes.begin(), bytes.end(), out.record.begin() + kRxFreq);
  }

  // The offset is always stored: a field shorter than nine digits is refused rather than
  // guessed at.
  const auto offset = ch.TxOffset.Value();
  const std::string offsetText = TrimFixed(ch.TxOffset.Record());
  if (!offset || offsetText.size() != 9)
    return ChannelError(ch, "offset " + Quoted(offsetText) + " is not nine digits");
  const auto offsetBytes = offset->Packed();
  std::copy(offsetBytes.begin(), offsetBytes.end(), out.record.begin() + kTxOffset);

  for (const auto& [name, code] : {std::pair{"TxDcs", ch.TxDcs}, std::pair{"RxDcs", ch.RxDcs}}) {
    if (code < 0 || code >= kDcsCodes)
      return ChannelError(ch,
                          std::string(name) + " " + std::to_string(code) + " is outside 0..511");
  }
  ChannelRecord r = ch;
  SetDcsHighBits(r);

  for (const Field& f : kFields) {
    int v = r.*f.field;
    switch (f.kind) {
      case Kind::OffsetDir: v = v <= 0 ? 0 : v + 1; break;
      case Kind::DcsLow: v %= 256; break;
      case Kind::Plain:
      case Kind::Power: break;
    }
    if (v < 0 || v >= (1 << f.width)) {
      const int top = f.kind == Kind::OffsetDir ? (1 << f.width) - 2 : (1 << f.width) - 1;
      return ChannelError(ch, std::string(f.name) + " " + std::to_string(r.*f.field) +
                                  " is outside 0.." + std::to_string(top));
    }
    out.record[f.offset] = static_cast<std::uint8_t>(out.record[f.offset] | (v << f.shift));
  }

  // Only the first seven characters fit; an empty name is seven 0x00, a shorter one is padded
  // with blanks.
  std::string name = TrimFixed(ch.Name);
  if (name.size() > kNameSize) name.resize(kNameSize);
  const std::uint8_t pad = name.empty() ? 0x00 : 0x20;
  for (std::size_t i = 0; i < kNameSize; ++i)
    out.record[kName + i] = i < name.size() ? static_cast<std::uint8_t>(name[i]) : pad;

  if (index < kNumberedChannels) {
    const std::string given = TrimFixed(ch.ChannelCode);
    std::string code = given;
    while (code.size() < chmap::kCodeSize) code += '0';
    for (std::size_t i = 0; i < chmap::kCodeSize; ++i) {
      const int digit = HexDigitValue(code[i]);
      if (digit < 0)
        return ChannelError(ch, "PTT-ID code " + Quoted(given) + " is not five hexadecimal digits");
      out.code[i] = static_cast<std::uint8_t>(digit);
    }
  }
  return out;
}

void ClearBit(RadioImage& image, std::size_t bitmap, int index) {
  image[bitmap + static_cast<std::size_t>(index / 8)] &=
      static_cast<std::uint8_t>(~(1u << (index % 8)));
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

std::string ChannelLabel(int channelNo) {
  switch (channelNo) {
    case kChannelPA: return "Channel PA";
    case kChannelPB: return "Channel PB";
    case kChannelVFO: return "Channel VFO";
    default:
      if (channelNo >= 1 && channelNo <= kNumberedChannels)
        return "Channel " + std::to_string(channelNo - 1);
      return "Channel number " + std::to_string(channelNo);
  }
}

Status SetCommDataByFrequency(const std::vector<ChannelRecord>& channelList,
                              const ModelIdentity& identity, RadioImage& image) {
  for (const ChannelRecord& ch : channelList) {
    const int index = ch.ChannelNo - 1;
    const auto slot = chmap::SlotOf(index);
    if (!slot) return ChannelError(ch, "the radio has no slot for it (1..203)");
    if (const auto problem = TransmitBandProblem(ch, identity))
      return ChannelError(ch, problem->reason);
    Result<EncodedChannel> bytes = EncodeChannel(ch, index);
    if (!bytes) return bytes.error();
    if (slot->hasBits) {
      if (ch.InUse == 1) ClearBit(image, chmap::kEmptyBitmap, index);
      if (ch.ScanSkip == 0) ClearBit(image, chmap::kSkipBitmap, index);
    }
    std::copy_n(bytes->record.begin(), kWrittenBytes, image.bytes.begin() + slot->record);
    if (slot->code)
      std::copy(bytes->code.begin(), bytes->code.end(), image.bytes.begin() + *slot->code);
  }
  return {};
}

void GetCommDataByFrequency(const RadioImage& image, const ModelIdentity&,
                            std::vector<ChannelRecord>& channelList) {
  const std::vector<ChannelRecord> before = std::move(channelList);
  std::vector<ChannelRecord> channels;
  for (int index = 0; index < kChannelSlots; ++index) {
    const chmap::SlotPlace slot = *chmap::SlotOf(index);
    if (slot.hasBits && BitSet(image, chmap::kEmptyBitmap, index)) continue;
    const std::size_t k = slot.record;
    const auto rx = Frequency::FromPacked(image.span(k + kRxFreq, 4).first<4>());
    if (!rx) continue;  // covers FF FF FF FF: no frequency

    const int number = index + 1;
    const auto old = std::find_if(before.begin(), before.end(), [number](const ChannelRecord& c) {
      return c.ChannelNo == number;
    });
    ChannelRecord ch = old != before.end() ? *old : BlankChannel(number);
    ch.ChannelNo = static_cast<std::int16_t>(number);
    ch.InUse = 1;
    if (slot.hasBits) ch.ScanSkip = BitSet(image, chmap::kSkipBitmap, index) ? 1 : 0;
    ch.RxFreq = *rx;
    const auto offset = Frequency::FromPacked(image.span(k + kTxOffset, 4).first<4>());
    ch.TxOffset = offset.value_or(Frequency{});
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
  channelList = std::move(channels);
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
