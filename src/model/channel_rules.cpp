#include "model/channel_rules.h"

#include "model/channel_list.h"
#include "model/value_encodings.h"

namespace tr716 {

namespace {
constexpr int kDisplayValueWithoutItem = 3;
constexpr std::size_t kPttIdCodeDigits = 5;
}  // namespace

std::optional<int> DisplayItemOfValue(int extraDisplay) {
  if (extraDisplay < kDisplayValueWithoutItem) return extraDisplay;
  if (extraDisplay == kDisplayValueWithoutItem) return std::nullopt;
  return extraDisplay - 1;
}

int DisplayValueOfItem(int item) { return item < kDisplayValueWithoutItem ? item : item + 1; }

Frequency TransmitFromOffset(Frequency rx, std::optional<Frequency> offset, int direction) {
  if (!offset) return rx;
  switch (direction) {
    case 1: return rx - *offset;
    case 2: return rx + *offset;
    default: return rx;
  }
}

OffsetAndDirection OffsetFromTransmit(Frequency rx, Frequency tx) {
  const Frequency diff = tx - rx;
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
  if (padded.size() < kPttIdCodeDigits) padded.append(kPttIdCodeDigits - padded.size(), '0');
  return padded;
}

ChannelOkAction ActionOnOk(const std::vector<ChannelRecord>& channels, int channelNo,
                           std::string_view rxText) {
  if (TrimFixed(rxText).empty() || !NumberFromText(rxText))
    return channelNo == kChannelVFO ? ChannelOkAction::RefuseEmptyVfo : ChannelOkAction::Delete;
  return ChannelExists(channels, channelNo) ? ChannelOkAction::Modify : ChannelOkAction::Add;
}

}  // namespace tr716
