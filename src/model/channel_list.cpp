/*
 * Keeps the channel list as an unsorted vector of ChannelRecord entries found by ChannelNo, with
 * grid clipboard operations that each return early when readOnly is set. Cut is built from Copy
 * and Delete. Paste overwrites the matching entry in place, appends a new one, or deletes the
 * entry when the clipboard is empty. NearestChannelRef and FixChannelRefs keep the alarm and
 * priority references of the option records pointing at a numbered channel that still exists.
 * BlankChannel and DefaultChannel build new records, the latter placing the VFO in the receive
 * band.
 */
#include "model/channel_list.h"

#include <algorithm>

#include "model/model_identity.h"
#include "model/option_records.h"
#include "model/value_encodings.h"

namespace tr716 {

namespace {
// Both overloads return the first entry with that ChannelNo in list order, or end(); the non-const
// one lets callers overwrite or erase through the iterator.
auto FindChannel(std::vector<ChannelRecord>& channels, int number) {
  return std::find_if(channels.begin(), channels.end(),
                      [number](const ChannelRecord& c) { return c.ChannelNo == number; });
}
auto FindChannel(const std::vector<ChannelRecord>& channels, int number) {
  return std::find_if(channels.begin(), channels.end(),
                      [number](const ChannelRecord& c) { return c.ChannelNo == number; });
}
// Halves to even, independent of the floating-point rounding mode.
// The nearest whole MHz, halves to even.
Frequency WholeMHz(Frequency f) {
  constexpr std::int64_t kMHz = Frequency::kUnitsPerMHz;
  std::int64_t whole = f.Units() / kMHz;
  const std::int64_t rest = f.Units() % kMHz;
  // A rest above half rounds up, and exactly half rounds up only when whole is odd: 2.5 MHz gives
  // 2 MHz, 3.5 MHz gives 4 MHz.
  if (rest > kMHz / 2 || (rest == kMHz / 2 && whole % 2 != 0)) ++whole;
  return Frequency::FromUnits(whole * kMHz);
}

bool IsNumbered(int number) { return number >= 1 && number <= kNumberedChannels; }

std::uint8_t FixRef(const std::vector<ChannelRecord>& channels, std::uint8_t ref) {
  // NearestChannelRef yields 0..200, so narrowing to one byte keeps the value.
  return ref == 0 ? 0 : static_cast<std::uint8_t>(NearestChannelRef(channels, ref));
}
}  // namespace

ChannelRecord BlankChannel(int number) {
  ChannelRecord c;
  c.ChannelNo = static_cast<std::int16_t>(number);
  c.InUse = 0;
  c.RxFreq = FrequencyField::None();
  c.TxOffset = Frequency{};
  c.Name.clear();
  c.ChannelCode = "00000";
  return c;
}

bool ChannelExists(const std::vector<ChannelRecord>& channels, int number) {
  return FindChannel(channels, number) != channels.end();
}

bool ChannelInUse(const std::vector<ChannelRecord>& channels, int number) {
  const auto it = FindChannel(channels, number);
  return it != channels.end() && it->InUse == 1;
}

void DeleteChannel(std::vector<ChannelRecord>& channels, int number, bool readOnly) {
  if (readOnly) return;
  const auto it = FindChannel(channels, number);
  if (it != channels.end()) channels.erase(it);
}

void CopyChannel(const std::vector<ChannelRecord>& channels, ChannelRecord& clipboard, int number,
                 bool readOnly) {
  if (readOnly) return;
  const auto it = FindChannel(channels, number);
  // Otherwise only InUse changes, so the old record stays behind but reads as empty to
  // PasteChannel.
  if (it != channels.end() && it->InUse == 1)
    clipboard = *it;
  else
    clipboard.InUse = 0;
}

void CutChannel(std::vector<ChannelRecord>& channels, ChannelRecord& clipboard, int number,
                bool readOnly) {
  if (readOnly) return;
  // Checked before copying because CopyChannel overwrites the clipboard either way; an entry with
  // InUse 0 is not copied and stays in the list.
  const bool copied = ChannelInUse(channels, number);
  CopyChannel(channels, clipboard, number, false);
  if (copied) DeleteChannel(channels, number, false);
}

void PasteChannel(std::vector<ChannelRecord>& channels, const ChannelRecord& clipboard, int number,
                  bool readOnly) {
  if (readOnly) return;
  if (clipboard.InUse != 1) {
    DeleteChannel(channels, number, false);
    return;
  }
  ChannelRecord pasted = clipboard;
  pasted.ChannelNo = static_cast<std::int16_t>(number);
  const auto it = FindChannel(channels, number);
  // An existing entry keeps its list position and only takes the clipboard's content.
  if (it != channels.end()) {
    *it = pasted;
    return;
  }
  // The radio has 203 slots: a number without a slot, or a list with no room left, takes
  // nothing (the encoder could not place the record).
  if (number < 1 || number > kChannelSlots) return;
  if (channels.size() >= static_cast<std::size_t>(kChannelSlots)) return;
  // New entries go to the end, so list order need not follow channel numbers.
  channels.push_back(pasted);
}

std::int16_t NearestChannelRef(const std::vector<ChannelRecord>& channels, int number) {
  if (IsNumbered(number) && ChannelExists(channels, number))
    return static_cast<std::int16_t>(number);
  // Searches from the back: for entries numbered 5, 201, 3 and a request for 9, the result is 3,
  // not the highest number.
  for (auto it = channels.rbegin(); it != channels.rend(); ++it)
    if (IsNumbered(it->ChannelNo)) return it->ChannelNo;
  return 0;
}

void FixChannelRefs(const std::vector<ChannelRecord>& channels, ScanRecord& scan,
                    AlertRecord& alert) {
  alert.AlarmChannel = FixRef(channels, alert.AlarmChannel);
  scan.PriorityChannel1 = FixRef(channels, scan.PriorityChannel1);
  scan.PriorityChannel2 = FixRef(channels, scan.PriorityChannel2);
}

ChannelRecord DefaultChannel(const ModelIdentity& id) {
  ChannelRecord c = BlankChannel(kChannelVFO);
  c.InUse = 1;
  c.ScanSkip = 1;
  // Middle of the receive band on whole MHz of the upper limit: 445.0000 MHz for 400..489.995.
  c.RxFreq = Frequency::FromUnits((WholeMHz(id.RxHigh).Units() + id.RxLow.Units()) / 2);
  c.TxOffset = Frequency{};
  c.Name = std::string(1, '\0');
  c.TxCtcss = 20;
  c.RxCtcss = 20;
  return c;
}

}  // namespace tr716
