/*
 * Moves 2-tone settings between TwoToneRecord and fixed byte offsets of the radio image, and
 * converts typed frequencies into the stored tenths of a Hz and timer counts. The editor changes
 * the record through CommitCallCell for call-list cells and StorePairTones on OK.
 * SetCommDataBy2Tone then writes the record into the image, and GetCommDataBy2Tone reads it back.
 * For channels, TwoToneRefChanges previews exactly what FixTwoToneRefs applies, because both pick
 * the target through ValidTwoToneEntry with the same record.
 */
#include "signalling/two_tone.h"

#include <algorithm>
#include <cmath>

#include "base/record_packing.h"
#include "model/channel_record.h"
#include "model/radio_image.h"
#include "model/value_encodings.h"
#include "signalling/signalling_fields.h"

namespace tr716 {

namespace {

// The two-byte fields sit two bytes apart from 768. The single-byte settings fill 776..783, and
// ToneA..ToneD follow from 784 at steps of two.
constexpr std::size_t kFirstTone = 768, kSecondTone = 770, kFirstCount = 772, kSecondCount = 774,
                      kResponse = 776, kSetting0 = 777, kSetting1 = 778, kSetting2 = 779,
                      kSetting3 = 780, kReset = 781, kSideTone = 782, kPair = 783, kToneA = 784;
// Four bytes cover the 32 call entries, eight entries per byte.
constexpr std::size_t kBitmap = 896;
// Entry k starts at 2816 + 16k. For entry 31 that is 3312, with its name in 3320..3326; byte 3327
// is never written.
constexpr std::size_t kEntries = 2816, kEntrySize = 16, kNameAt = 8;
// The clock that both count formulas divide. For example, 9,600,000 / (16 x 2000) = 300.
constexpr double kCountClock = 9600000.0;

// Any `which` other than 0..2, including a negative one, selects ToneD.
std::uint16_t ToneOfAbcd(const TwoToneRecord& r, int which) {
  switch (which) {
    case 0: return r.ToneA;
    case 1: return r.ToneB;
    case 2: return r.ToneC;
    default: return r.ToneD;
  }
}
// Same mapping as ToneOfAbcd, but returns a pointer to the field so the caller can write it.
std::uint16_t* ToneFieldOf(TwoToneRecord& r, int which) {
  switch (which) {
    case 0: return &r.ToneA;
    case 1: return &r.ToneB;
    case 2: return &r.ToneC;
    default: return &r.ToneD;
  }
}

// Low byte first. The helpers with HighLow in their name put the high byte first and are used only
// for ToneA..ToneD.
void PutLowHigh(RadioImage& image, std::size_t at, std::uint16_t v) {
  image[at] = static_cast<std::uint8_t>(v & 0xFF);
  image[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void PutHighLow(RadioImage& image, std::size_t at, std::uint16_t v) {
  image[at] = static_cast<std::uint8_t>(v >> 8);
  image[at + 1] = static_cast<std::uint8_t>(v & 0xFF);
}
std::uint16_t LowHigh(const RadioImage& image, std::size_t at) {
  return static_cast<std::uint16_t>(image[at] | image[at + 1] << 8);
}
std::uint16_t HighLow(const RadioImage& image, std::size_t at) {
  return static_cast<std::uint16_t>(image[at] << 8 | image[at + 1]);
}

// Only Empty == 0 counts as in use; every other value, not only 1, counts as free.
bool InUse(const TwoToneCall& call) { return call.Empty == 0; }

}  // namespace

// ---- frequencies and counts ----------------------------------------------------------------

std::uint16_t ToneTenths(double hz) {
  // 321.75 Hz is exactly 3217.5 tenths and rounds to 3218, the even neighbour. This holds only
  // while the rounding mode is the default.
  const double v = std::nearbyint(hz * 10.0);  // the default rounding mode takes halves to even
  // The clamp turns negative input into 0 and anything above 6553.5 Hz into 65535.
  return static_cast<std::uint16_t>(std::clamp(v, 0.0, 65535.0));
}

std::uint16_t CallToneCount(double hz) {
  // The negated comparison also catches NaN, so zero, negative and NaN input all give count 0, the
  // value that means no tone.
  if (!(hz > 0)) return 0;
  // The integer part is kept. For example, 288 Hz gives 9,600,000 / 4608 = 2083.33, stored as
  // 2083.
  return static_cast<std::uint16_t>(
      std::clamp(std::floor(kCountClock / (16.0 * hz)), 0.0, 65535.0));
}

std::uint16_t PairToneCount(double hz) {
  if (!(hz > 0)) return 0;
  // Divides by 2 x Hz, so the pair's counts are eight times the call list's. For example, 2000 Hz
  // gives 2400 here and 300 as a call tone.
  return static_cast<std::uint16_t>(std::clamp(std::floor(kCountClock / (2.0 * hz)), 0.0, 65535.0));
}

std::string ToneShown(std::uint16_t tenths) {
  // Integer division splits off the last digit: 3217 shows as "321.7" and 0 as "0.0".
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::string LimitToneField(std::string_view text) {
  // A text that does not parse counts as 288 before clamping, and "5000" becomes 3116.
  const double hz =
      std::clamp(NumberFromText(text).value_or(kCallToneLow), kCallToneLow, kCallToneHigh);
  return NumberText(hz);
}

double ToneFieldOnOk(std::string_view text) {
  // Unlike LimitToneField, the fallback here is 2000 Hz, not the lower limit.
  return std::clamp(NumberFromText(text).value_or(2000.0), kPairToneLow, kPairToneHigh);
}

std::uint16_t ShownSettingsTone(std::uint16_t tenths, int which) {
  static constexpr std::uint16_t kDefaults[] = {3217, 9281, 6265, 20438};
  // The high byte is 0 or 255 when tenths is below 256 or at least 65280. For example, 100 with
  // which 2 shows 6265.
  const int high = tenths >> 8;
  // `which` is clamped, so an index outside 0..3 takes the default of the nearest field.
  return high == 0 || high == 255 ? kDefaults[std::clamp(which, 0, 3)] : tenths;
}

// ---- pairs ---------------------------------------------------------------------------------

const std::vector<TonePair>& TonePairs() {
  // Positions 0..11 are two-tone pairs, and 12..14 are long tones with second = -1.
  static const std::vector<TonePair> pairs = {
      {"A-B", 0, 1}, {"A-C", 0, 2}, {"A-D", 0, 3},     {"B-A", 1, 0},     {"B-C", 1, 2},
      {"B-D", 1, 3}, {"C-A", 2, 0}, {"C-B", 2, 1},     {"C-D", 2, 3},     {"D-A", 3, 0},
      {"D-B", 3, 1}, {"D-C", 3, 2}, {"Long A", 0, -1}, {"Long B", 1, -1}, {"Long C", 2, -1}};
  return pairs;
}

const TonePair& TonePairAt(int position) {
  const auto& pairs = TonePairs();
  // A position outside 0..14 yields the "A-B" entry.
  return pairs[position >= 0 && position < static_cast<int>(pairs.size())
                   ? static_cast<std::size_t>(position)
                   : 0];
}

void StorePairTones(TwoToneRecord& r, int pairIndex, const double (&hz)[4]) {
  const TonePair& pair = TonePairAt(pairIndex);
  // The index is taken back from the entry actually used, so an out-of-range pairIndex stores 0
  // rather than the argument.
  r.PairIndex = static_cast<std::uint8_t>(&pair - TonePairs().data());
  const double f1 = hz[pair.first];
  // A long tone has no second frequency. A second tone given as 0 Hz or less is likewise stored as
  // tone 0 with count 0.
  const double f2 = pair.second >= 0 ? hz[pair.second] : 0.0;
  r.FirstTone = ToneTenths(f1);
  // The pair uses the two-divisor count. For example, 1000 Hz gives FirstTone 10000 and FirstCount
  // 4800.
  r.FirstCount = PairToneCount(f1);
  if (f2 > 0) {
    r.SecondTone = ToneTenths(f2);
    r.SecondCount = PairToneCount(f2);
  } else {
    r.SecondTone = 0;
    r.SecondCount = 0;
  }
  // All four tones are stored from `hz` whatever pair was chosen.
  for (int i = 0; i < 4; ++i) *ToneFieldOf(r, i) = ToneTenths(hz[i]);
}

// ---- call list cells -----------------------------------------------------------------------

CellCommit CallRowTexts(const TwoToneCall& call) {
  CellCommit row;
  // An entry in use but with Count1 0 still shows three empty cells, and its name is hidden too.
  if (InUse(call) && call.Count1 != 0) {
    row.tone1 = ToneShown(call.Tone1);
    if (call.Count2 != 0) row.tone2 = ToneShown(call.Tone2);
    row.name = TrimFixed(call.Name);
  }
  return row;
}

CellCommit CommitCallCell(TwoToneCall& call, int column, std::string_view text,
                          std::string_view before) {
  // An unchanged text or a column outside 1..3 returns the current row with `changed` left false.
  if (text == before || column < 1 || column > 3) return CallRowTexts(call);
  if (column == 3) {
    // The name column takes any text; nothing here limits it to frequencies.
    call.Name = TrimFixed(text);
  } else if (text.empty()) {
    if (column == 1) {
      // Resets the whole entry to its defaults: Empty 1, all counts and tones 0, and no name.
      call = TwoToneCall{};
    } else {
      call.Count2 = 0;
      call.Tone2 = 0;
    }
  } else if (const auto hz = NumberFromText(text)) {
    // Out-of-range input is clamped, not rejected. For example, "100" becomes 288 Hz, stored as
    // tenths 2880 and count 2083.
    const double f = std::clamp(*hz, kCallToneLow, kCallToneHigh);
    if (column == 1) {
      // Only a tone-1 entry marks the entry in use. A tone 2 typed into an unused entry is stored,
      // but the row stays empty.
      call.Empty = 0;
      call.Count1 = CallToneCount(f);
      call.Tone1 = ToneTenths(f);
    } else {
      call.Count2 = CallToneCount(f);
      call.Tone2 = ToneTenths(f);
    }
  } else {
    return CallRowTexts(call);  // not a number: the cell shows its value again
  }
  // The row is rebuilt from the stored values, so a clamped entry shows what was kept: "5000"
  // shows "3116.0".
  CellCommit row = CallRowTexts(call);
  row.changed = true;
  return row;
}

// ---- validity and references ---------------------------------------------------------------

int ValidTwoToneEntry(const TwoToneRecord& r, int n) {
  // n is kept only when it is in range and in use. Otherwise the lowest entry in use wins, or 0
  // even though entry 0 is then free.
  if (n >= 0 && n < static_cast<int>(kTwoToneCalls) &&
      InUse(r.CallList[static_cast<std::size_t>(n)]))
    return n;
  for (std::size_t k = 0; k < kTwoToneCalls; ++k)
    if (InUse(r.CallList[k])) return static_cast<int>(k);
  return 0;
}

std::vector<int> TwoToneEntriesInUse(const TwoToneRecord& r) {
  std::vector<int> numbers;
  for (std::size_t k = 0; k < kTwoToneCalls; ++k)
    if (InUse(r.CallList[k])) numbers.push_back(static_cast<int>(k));
  return numbers;
}

std::vector<ToneRefChange> TwoToneRefChanges(const std::vector<ChannelRecord>& channels,
                                             const TwoToneRecord& r) {
  std::vector<ToneRefChange> changes;
  // Computed once: when nothing is in use, every 2-tone channel ends up on entry 0.
  const bool anyInUse = !TwoToneEntriesInUse(r).empty();
  for (const ChannelRecord& c : channels) {
    if (c.SignalType != 2) continue;
    const int to = ValidTwoToneEntry(r, c.TwoToneEntry);
    // A channel is listed when its entry would move, or, when no entry is in use, in every case
    // with `to` 0. This includes a channel already on 0.
    if (to != c.TwoToneEntry || !anyInUse)
      changes.push_back({c.ChannelNo, c.TwoToneEntry, to, !anyInUse});
  }
  // std::sort is not stable, so channels sharing a number come out in an unspecified order.
  std::sort(changes.begin(), changes.end(), [](const ToneRefChange& a, const ToneRefChange& b) {
    return a.channelNo < b.channelNo;
  });
  return changes;
}

void FixTwoToneRefs(std::vector<ChannelRecord>& channels, const TwoToneRecord& r) {
  // Uses the same ValidTwoToneEntry call as TwoToneRefChanges, so the entries written here match
  // the `to` values it reports.
  for (ChannelRecord& c : channels)
    if (c.SignalType == 2)
      c.TwoToneEntry = static_cast<std::int16_t>(ValidTwoToneEntry(r, c.TwoToneEntry));
}

// ---- codec ---------------------------------------------------------------------------------

Status SetCommDataBy2Tone(const TwoToneRecord& r, const ModelIdentity& identity,
                          RadioImage& image) {
  (void)identity;
  // The identity is ignored; the layout is the same for every model.
  PutLowHigh(image, kFirstTone, r.FirstTone);
  PutLowHigh(image, kSecondTone, r.SecondTone);
  PutLowHigh(image, kFirstCount, r.FirstCount);
  PutLowHigh(image, kSecondCount, r.SecondCount);
  image[kResponse] = r.DecodeResponse;
  image[kSetting0] = r.Setting0;
  image[kSetting1] = r.Setting1;
  image[kSetting2] = r.Setting2;
  image[kSetting3] = r.Setting3;
  image[kReset] = r.ResetTime;
  image[kSideTone] = r.SideTone;
  // PairIndex is written as held. Decoding maps any value above 14 back to 0.
  image[kPair] = r.PairIndex;
  for (int i = 0; i < 4; ++i)
    PutHighLow(image, kToneA + 2 * static_cast<std::size_t>(i), ToneOfAbcd(r, i));

  for (std::size_t k = 0; k < kTwoToneCalls; ++k) {
    const TwoToneCall& call = r.CallList[k];
    // Only the entry's own bit is changed; the other seven bits of the byte keep what the image
    // already held.
    std::uint8_t& bits = image[kBitmap + k / 8];
    const auto bit = static_cast<std::uint8_t>(1u << (k % 8));
    // A set bit means not in use, the reverse of InUse.
    bits = static_cast<std::uint8_t>(InUse(call) ? bits & ~bit : bits | bit);
    const std::size_t p = kEntries + kEntrySize * k;
    PutLowHigh(image, p, call.Count1);
    PutLowHigh(image, p + 2, call.Count2);
    PutLowHigh(image, p + 4, call.Tone1);
    PutLowHigh(image, p + 6, call.Tone2);
    std::string name = TrimFixed(call.Name);
    const bool none = name.empty();
    // The name is padded with blanks to seven bytes, or cut at seven. An empty name instead writes
    // seven 0x00 bytes.
    name.resize(kTwoToneNameChars, ' ');
    for (std::size_t i = 0; i < kTwoToneNameChars; ++i)
      image[p + kNameAt + i] = none ? 0x00 : static_cast<std::uint8_t>(name[i]);
  }
  return {};
}

void GetCommDataBy2Tone(const RadioImage& image, const ModelIdentity& identity,
                        TwoToneRecord& twoTone) {
  (void)identity;
  // Decoding goes into a local record, so `twoTone` is replaced in one step after every field is
  // read.
  TwoToneRecord r;
  r.FirstTone = LowHigh(image, kFirstTone);
  r.SecondTone = LowHigh(image, kSecondTone);
  r.FirstCount = LowHigh(image, kFirstCount);
  r.SecondCount = LowHigh(image, kSecondCount);
  r.DecodeResponse = image[kResponse];
  r.Setting0 = image[kSetting0];
  r.Setting1 = image[kSetting1];
  r.Setting2 = image[kSetting2];
  r.Setting3 = image[kSetting3];
  r.ResetTime = image[kReset];
  r.SideTone = image[kSideTone];
  // Positions above 14 fall outside the fifteen pairs and read as 0.
  r.PairIndex = image[kPair] > 14 ? 0 : image[kPair];
  for (int i = 0; i < 4; ++i)
    *ToneFieldOf(r, i) = HighLow(image, kToneA + 2 * static_cast<std::size_t>(i));

  for (std::size_t k = 0; k < kTwoToneCalls; ++k) {
    TwoToneCall& call = r.CallList[k];
    // The entry's bit is copied straight into Empty: a set bit gives 1, not in use.
    call.Empty = static_cast<std::int16_t>((image[kBitmap + k / 8] >> (k % 8)) & 1);
    const std::size_t p = kEntries + kEntrySize * k;
    call.Count1 = LowHigh(image, p);
    call.Count2 = LowHigh(image, p + 2);
    call.Tone1 = LowHigh(image, p + 4);
    call.Tone2 = LowHigh(image, p + 6);
    call.Name.clear();
    for (std::size_t i = 0; i < kTwoToneNameChars; ++i) {
      const std::uint8_t b = image[p + kNameAt + i];
      // A 0x00 or 0xFF byte ends the name with one '\0' appended. A seven-byte name with neither
      // gets no terminator, and blank padding is kept.
      if (b == 0x00 || b == 0xFF) {
        call.Name += '\0';
        break;
      }
      call.Name += static_cast<char>(b);
    }
  }
  twoTone = std::move(r);
}

// ---- data-file block -----------------------------------------------------------------------

std::string PackTwoToneFileBlock(const TwoToneRecord& r) {
  std::string bytes;
  // The buffer is reserved at the block size; rows::Pack writes the fields listed in kTwoToneRows.
  bytes.reserve(kTwoToneFileSize);
  filepack::Writer out(bytes);
  rows::Pack(out, r, kTwoToneRows);
  return bytes;
}

TwoToneRecord UnpackTwoToneFileBlock(std::string_view bytes) {
  TwoToneRecord r;
  filepack::Reader in(bytes);
  // Reads the same field table the pack uses, so the pack and unpack orders match.
  rows::Unpack(in, r, kTwoToneRows);
  return r;
}

bool SameValues(const TwoToneRecord& a, const TwoToneRecord& b) {
  return rows::Same(a, b, kTwoToneRows);
}

}  // namespace tr716
