/*
 * Decides the field rules of one channel for the channel dialog and the import paths.
 * ApplyChannelRules copies the record and corrects it step by step, recording a ChannelCorrection
 * with its translated reason before each change; TransmitOutsideBand supplies the last step.
 * RefusesChannel, TransmitBandProblem and ChannelValuesProblem reuse those corrections to accept
 * or refuse a record as given, and ActionOnOk picks the list operation for the dialog's OK. The
 * small helpers convert display items, offsets and DCS high bits for the dialog and the rules.
 */
#include "model/channel_rules.h"

#include <tuple>

#include "model/channel_list.h"
#include "model/channel_lists.h"
#include "model/model_identity.h"
#include "model/value_encodings.h"

namespace tr716 {

namespace {
constexpr int kDisplayValueWithoutItem = 3;
constexpr std::size_t kPttIdCodeDigits = 5;
constexpr int kDcsHighCodes = 0400;
}  // namespace

std::optional<int> DisplayItemOfValue(int extraDisplay) {
  // Values 0..2 map to themselves and values from 4 up shift down one: 5 gives item 4, and
  // DisplayValueOfItem(4) gives 5 back.
  if (extraDisplay < kDisplayValueWithoutItem) return extraDisplay;
  if (extraDisplay == kDisplayValueWithoutItem) return std::nullopt;
  return extraDisplay - 1;
}

int DisplayValueOfItem(int item) { return item < kDisplayValueWithoutItem ? item : item + 1; }

Frequency TransmitFromOffset(Frequency rx, std::optional<Frequency> offset, int direction) {
  if (!offset) return rx;
  switch (direction) {
    // Example: rx 145.000 MHz, offset 0.600 MHz and direction 1 give 144.400 MHz.
    case 1: return rx - *offset;
    case 2: return rx + *offset;
    default: return rx;
  }
}

OffsetAndDirection OffsetFromTransmit(Frequency rx, Frequency tx) {
  const Frequency diff = tx - rx;
  // Inverse of TransmitFromOffset: rx 145.000 and tx 144.400 give a diff of -0.600, so direction 1
  // and offset 0.600.
  const int direction = diff < Frequency{} ? 1 : diff > Frequency{} ? 2 : 0;
  return {direction, diff.Magnitude()};
}

int DecodingToneMode(int rxToneMode, int txToneMode, bool reverse) {
  return reverse ? txToneMode : rxToneMode;
}

std::vector<int> OfferedSquelchModes(int decodingToneMode, bool signalling) {
  if (decodingToneMode > 0)
    return signalling ? std::vector<int>{0, 1, 2, 3, 4} : std::vector<int>{0, 1};
  return signalling ? std::vector<int>{0, 2} : std::vector<int>{0};
}

bool HasPttIdCode(int channelNo) { return channelNo >= 1 && channelNo <= kNumberedChannels; }

std::string PadPttIdCode(std::string_view code) {
  std::string padded(code);
  // Longer codes are left whole; only shorter ones are filled.
  if (padded.size() < kPttIdCodeDigits) padded.append(kPttIdCodeDigits - padded.size(), '0');
  return padded;
}

// 0400 is an octal literal, 256: code 0o377 gives 0, 0o400 gives 1.
std::int16_t DcsHighBit(int code) { return code >= kDcsHighCodes ? 1 : 0; }

void SetDcsHighBits(ChannelRecord& channel) {
  channel.TxDcsHigh = DcsHighBit(channel.TxDcs);
  channel.RxDcsHigh = DcsHighBit(channel.RxDcs);
}

namespace {

// The transmit-band rule: the corrected offset, and the reason, when the shifted transmit
// frequency lies outside the band.
std::optional<std::pair<Frequency, std::string>> TransmitOutsideBand(const ChannelRecord& channel,
                                                                     const ModelIdentity& identity,
                                                                     const TextLookup& text) {
  // Only a channel allowed to transmit with a real shift is held to the transmit band.
  if (channel.TxInhibit != 0 || (channel.OffsetDir != 1 && channel.OffsetDir != 2))
    return std::nullopt;
  const auto rx = channel.RxFreq.Value();
  const auto offset = channel.TxOffset.Value();
  if (!rx || !offset) return std::nullopt;
  const Frequency tx = TransmitFromOffset(*rx, offset, channel.OffsetDir);
  if (tx >= identity.TxLow && tx <= identity.TxHigh) return std::nullopt;
  // The offset becomes the distance from rx to the band edge on the side tx overshot: rx 480,
  // offset 15 "+" and a TxHigh of 490 give tx 495 and a corrected offset of 10.
  const Frequency edge = tx < identity.TxLow ? identity.TxLow : identity.TxHigh;
  return std::pair{(edge - *rx).Magnitude(), FillText(LangText(text, texts::kRuleTransmitOutside),
                                                      tx.Text(1), identity.BandText)};
}

}  // namespace

RuledChannel ApplyChannelRules(const ChannelRecord& channel, const ModelIdentity& identity,
                               const TextLookup& text) {
  // The corrections work on out.channel, a copy, so the caller's record stays as given.
  RuledChannel out{channel, {}};
  ChannelRecord& c = out.channel;
  const auto correct = [&](std::string field, CorrectionKind kind, std::string reason) {
    out.corrections.push_back({std::move(field), kind, std::move(reason)});
  };

  // The code is held by value and the flag by pointer into the copy, so the reason can quote the
  // old flag before it is overwritten.
  for (const auto& [code, high, name] : {std::tuple{c.TxDcs, &c.TxDcsHigh, "TxDcsHigh"},
                                         std::tuple{c.RxDcs, &c.RxDcsHigh, "RxDcsHigh"}}) {
    if (*high == DcsHighBit(code)) continue;
    correct(name, CorrectionKind::Derived,
            FillText(LangText(text, texts::kRuleDcsHighFlag), std::to_string(*high),
                     std::to_string(code)));
    *high = DcsHighBit(code);
  }

  const int tones = static_cast<int>(CtcssTones().size());
  for (const auto& [index, name] :
       {std::pair{&c.TxCtcss, "TxCtcss"}, std::pair{&c.RxCtcss, "RxCtcss"}}) {
    // A negative index becomes 0 and one past the table becomes the last index: with 51 tones, 60
    // becomes 50.
    if (*index >= 0 && *index < tones) continue;
    correct(name, CorrectionKind::OutOfTable,
            FillText(LangText(text, texts::kRuleBeyondToneTable), std::to_string(*index),
                     std::to_string(tones - 1)));
    *index = static_cast<std::int16_t>(*index < 0 ? 0 : tones - 1);
  }

  if (const auto rx = c.RxFreq.Value()) {
    CheckedFrequency checked = CheckRxFreq(identity, *rx);
    if (checked.problem)
      correct("RxFreq", CorrectionKind::OutOfBand,
              FillText(LangText(text, texts::kRuleReceiveOutside), rx->Text(3),
                       LimitsText(identity.RxLow, identity.RxHigh)));
    else if (checked.value != *rx)
      correct(
          "RxFreq", CorrectionKind::OffGrid,
          FillText(LangText(text, texts::kRuleReceiveOffGrid), rx->Text(3), checked.value.Text(3)));
    // The value from CheckRxFreq is stored whether or not a correction was recorded, so the
    // transmit rule below sees the checked receive frequency.
    c.RxFreq = checked.value;
  }

  if (const auto outside = TransmitOutsideBand(c, identity, text)) {
    correct("TxOffset", CorrectionKind::OutOfBand, outside->second);
    c.TxOffset = outside->first;
  }
  return out;
}

bool RefusesChannel(const ChannelCorrection& correction) {
  return correction.kind != CorrectionKind::OffGrid;
}

std::optional<ChannelValueProblem> TransmitBandProblem(const ChannelRecord& channel,
                                                       const ModelIdentity& identity,
                                                       const TextLookup& text) {
  if (const auto outside = TransmitOutsideBand(channel, identity, text))
    return ChannelValueProblem{"TxOffset", outside->second};
  return std::nullopt;
}

std::optional<ChannelValueProblem> ChannelValuesProblem(const ChannelRecord& channel,
                                                        const ModelIdentity& identity,
                                                        ReceiveBand receive,
                                                        const TextLookup& text) {
  for (const ChannelCorrection& c : ApplyChannelRules(channel, identity, text).corrections) {
    // Transmit corrections are skipped because they were computed on the checked receive
    // frequency; TransmitBandProblem at the end rechecks the unchanged channel.
    if (!RefusesChannel(c) || c.field == "TxOffset") continue;
    // With AsTheRadioHoldsIt an out-of-band receive frequency is let through; off-grid ones were
    // already skipped above.
    if (c.field == "RxFreq" && receive == ReceiveBand::AsTheRadioHoldsIt) continue;
    return ChannelValueProblem{c.field, c.reason};
  }
  return TransmitBandProblem(channel, identity, text);
}

ChannelOkAction ActionOnOk(const std::vector<ChannelRecord>& channels, int channelNo,
                           std::string_view rxText) {
  // Blank text and text that is no number both count as no receive frequency.
  if (TrimFixed(rxText).empty() || !NumberFromText(rxText))
    return channelNo == kChannelVFO ? ChannelOkAction::RefuseEmptyVfo : ChannelOkAction::Delete;
  return ChannelExists(channels, channelNo) ? ChannelOkAction::Modify : ChannelOkAction::Add;
}

}  // namespace tr716
