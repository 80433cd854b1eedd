/*
 * Scans a data set for settings that contradict each other and turns each one into a translated
 * Finding line, then formats those findings as message-box text. CheckDataSet walks the channels
 * in use in number order. For each one it checks for duplicates, the transmit band, signalling
 * entries and PTT-ID codes. It then checks the scan, alarm and ANI settings that point at channels
 * or codes. FindingsMessage and FindingsQuestion build the head line and bullets from the
 * resulting vector. The three helpers at the top treat an index outside its list as empty, so a
 * bad reference is reported instead of being read out of range.
 */
#include "files/data_set_check.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "i18n/language.h"
#include "image/data_set.h"
#include "image/workspace.h"
#include "model/channel_list.h"
#include "model/channel_lists.h"
#include "model/channel_rules.h"
#include "model/value_encodings.h"

namespace tr716 {

namespace {

// A DTMF memory counts as empty when the index is outside CodeMemory or when its Length is zero or
// negative.
bool DtmfMemoryEmpty(const RadioDataSet& data, int index) {
  return index < 0 || index >= static_cast<int>(data.Dtmf.CodeMemory.size()) ||
         data.Dtmf.CodeMemory[static_cast<std::size_t>(index)].Length <= 0;
}
// A 2-tone call-list entry is empty when the index is out of range or its Empty field is nonzero;
// any nonzero value counts, not just 1.
bool TwoToneEmpty(const RadioDataSet& data, int entry) {
  return entry < 0 || entry >= static_cast<int>(data.TwoTone.CallList.size()) ||
         data.TwoTone.CallList[static_cast<std::size_t>(entry)].Empty != 0;
}
// Same rule as TwoToneEmpty, applied to the 5-tone call list.
bool FiveToneEmpty(const RadioDataSet& data, int entry) {
  return entry < 0 || entry >= static_cast<int>(data.FiveTone.CallList.size()) ||
         data.FiveTone.CallList[static_cast<std::size_t>(entry)].Empty != 0;
}

}  // namespace

std::vector<Finding> CheckDataSet(const RadioDataSet& data, const ModelIdentity& identity,
                                  const FeatureFlags& flags, const TextLookup& text) {
  std::vector<Finding> findings;
  // The catalog's channel text, filled with the grid's row label for that number; every finding
  // names its channel this way.
  const auto channelName = [&](int no) {
    return FillText(LangText(text, texts::kCheckChannel), ChannelRowLabel(no));
  };
  const auto add = [&](FindingKind kind, int channelNo, std::string line) {
    findings.push_back({kind, channelNo, std::move(line)});
  };

  // Two channels the radio cannot tell apart: receive, transmit and both tones equal.
  using Key = std::tuple<std::string, std::string, int, int, int, int, int, int, int, int>;
  // Maps each distinct frequency-and-tone key to the first channel number that used it, so a later
  // duplicate can name the earlier channel.
  std::map<Key, int> seen;
  // Only channels whose InUse is exactly 1 are checked.
  std::vector<const ChannelRecord*> inUse;
  for (const ChannelRecord& ch : data.Channels)
    if (ch.InUse == 1) inUse.push_back(&ch);
  // Sorting by ChannelNo makes findings come out in channel order, and makes the lower number the
  // one a duplicate is reported against, whatever order Channels is stored in.
  std::sort(inUse.begin(), inUse.end(), [](const ChannelRecord* a, const ChannelRecord* b) {
    return a->ChannelNo < b->ChannelNo;
  });

  for (const ChannelRecord* c : inUse) {
    const ChannelRecord& ch = *c;
    const std::string name = channelName(ch.ChannelNo);
    const auto tx = TransmitFrequency(ch);
    const auto rx = ch.RxFreq.Value();
    // A receive frequency that does not decode falls back to its trimmed record text, so two
    // channels with the same raw digits still match. A transmit-inhibited channel uses "-" as its
    // transmit side, so its offset plays no part. A transmit frequency that does not decode gives
    // an empty string.
    const Key key{rx ? rx->Text() : TrimFixed(ch.RxFreq.Record()),
                  ch.TxInhibit ? std::string("-") : (tx ? tx->Text() : ""),
                  ch.RxToneMode,
                  ch.RxCtcss,
                  ch.RxDcs,
                  ch.RxDcsInvert,
                  ch.TxToneMode,
                  ch.TxCtcss,
                  ch.TxDcs,
                  ch.TxDcsInvert};
    // VFO is a tuning slot, not a channel a user picks: it may repeat any channel.
    if (ch.ChannelNo != kChannelVFO) {
      // emplace keeps the existing entry on a repeat, so fresh is false and at->second is the
      // earlier, lower-numbered channel. For example, if channels 3 and 9 both receive and
      // transmit on 400.12500 MHz with no tones, 3 is stored and 9 gets a finding naming 3.
      if (const auto [at, fresh] = seen.emplace(key, ch.ChannelNo); !fresh)
        add(FindingKind::DuplicateChannel, ch.ChannelNo,
            FillText(LangText(text, texts::kCheckDuplicate), name, channelName(at->second)));
    }
    // Runs for every channel in use, VFO included; the helper's reason text goes into the finding.
    if (const auto problem = TransmitBandProblem(ch, identity, text))
      add(FindingKind::TransmitOutsideBand, ch.ChannelNo,
          FillText(LangText(text, texts::kCheckOutsideBand), name, problem->reason));

    // SignalType 1, 2 and 3 select DTMF, 2-tone and 5-tone; any other value skips these checks.
    if (ch.SignalType >= 1 && ch.SignalType <= 3) {
      const bool present = ch.SignalType == 1   ? flags.ShowDtmf != 0
                           : ch.SignalType == 2 ? flags.Show2Tone != 0
                                                : flags.Show5Tone != 0;
      const bool empty = ch.SignalType == 1   ? DtmfMemoryEmpty(data, ch.DtmfCode)
                         : ch.SignalType == 2 ? TwoToneEmpty(data, ch.TwoToneEntry)
                                              : FiveToneEmpty(data, ch.FiveToneEntry);
      // A missing feature takes precedence: an empty entry is only reported when the model has
      // that signalling.
      if (!present)
        add(FindingKind::MissingFeature, ch.ChannelNo,
            FillText(LangText(text, texts::kCheckMissing), name, ChannelSignallingText(ch)));
      else if (empty)
        add(FindingKind::EmptyEntry, ch.ChannelNo,
            FillText(LangText(text, texts::kCheckEmptyEntry), name, ChannelSignallingText(ch)));
    }
    // One non-empty code, begin or end, is enough; the finding needs both to be empty.
    const bool dtmfCodes = data.Dtmf.PTTIDBeginCode.Length > 0 || data.Dtmf.PTTIDEndCode.Length > 0;
    if (ch.DtmfPttId != 0 && !dtmfCodes)
      add(FindingKind::PttIdWithoutCode, ch.ChannelNo,
          FillText(LangText(text, texts::kCheckPttId), name, "DTMF"));
    const bool fiveToneCodes =
        data.FiveTone.PTTIDBegin.Length > 0 || data.FiveTone.PTTIDEnd.Length > 0;
    if (ch.FiveTonePttId != 0 && !fiveToneCodes)
      add(FindingKind::PttIdWithoutCode, ch.ChannelNo,
          FillText(LangText(text, texts::kCheckPttId), name, "5-tone"));
  }

  // Radio-wide settings that name a channel.
  const auto channelRef = [&](const CatalogText& what, int channelNo) {
    // A reference passes only when it is a numbered channel in 1..kNumberedChannels that is in
    // use. Zero, negative, too large or unused all give a radio-wide finding with channelNo 0.
    if (channelNo >= 1 && channelNo <= kNumberedChannels && ChannelInUse(data.Channels, channelNo))
      return;
    add(FindingKind::EmptyChannel, 0,
        FillText(LangText(text, texts::kCheckEmptyChannel), LangText(text, what),
                 ChannelRowLabel(channelNo)));
  };
  const ScanRecord& scan = data.Scan;
  // PriorityMode 1 checks channel 1, mode 2 checks channel 2, mode 3 checks both, and any other
  // mode checks neither.
  if (scan.PriorityMode == 1 || scan.PriorityMode == 3)
    channelRef(texts::kPriority1Channel, scan.PriorityChannel1);
  if (scan.PriorityMode == 2 || scan.PriorityMode == 3)
    channelRef(texts::kPriority2Channel, scan.PriorityChannel2);
  // The alarm goes out on its assigned channel (Channel Select 0) unless it is local only.
  const AlertRecord& alert = data.Alert;
  // AlarmMode 0 means no alarm, so its channel is not checked.
  if (alert.AlarmMode != 0 && alert.AlarmChannelSelect == 0)
    channelRef(texts::kAlarmChannel, alert.AlarmChannel);
  // For AlarmIdType 1 the index names a DTMF memory and is shown one-based, so AlarmIdCode 0 reads
  // "DTMF M1". For type 2 it names a 5-tone call entry and is shown as stored.
  if (alert.AlarmIdType == 1 && DtmfMemoryEmpty(data, alert.AlarmIdCode))
    add(FindingKind::EmptyEntry, 0,
        FillText(LangText(text, texts::kCheckEmptyEntry), LangText(text, texts::kCheckAlarmId),
                 "DTMF M" + std::to_string(alert.AlarmIdCode + 1)));
  if (alert.AlarmIdType == 2 && FiveToneEmpty(data, alert.AlarmIdCode))
    add(FindingKind::EmptyEntry, 0,
        FillText(LangText(text, texts::kCheckEmptyEntry), LangText(text, texts::kCheckAlarmId),
                 "5tone " + std::to_string(alert.AlarmIdCode)));
  // The own ID is trimmed first, so an ID made only of padding counts as empty.
  if (data.Dtmf.ANIEnable != 0 && TrimFixed(data.Dtmf.OwnID).empty())
    add(FindingKind::AniWithoutOwnId, 0, LangText(text, texts::kCheckAni));
  return findings;
}

std::string FindingsQuestion(std::size_t findings, const TextLookup& text) {
  return FillText(LangText(text, texts::kCheckQuestion), std::to_string(findings));
}

std::string FindingsMessage(const std::vector<Finding>& findings, const TextLookup& text,
                            bool asQuestion, std::size_t shown) {
  // No findings gives an empty string, not a head line with a zero count.
  if (findings.empty()) return {};
  std::string lines;
  // With 25 findings and shown 20, bullets 1 to 20 are listed and one more bullet reads "... (5)".
  for (std::size_t i = 0; i < findings.size() && i < shown; ++i)
    lines += "\n\u2022 " + findings[i].text;
  if (findings.size() > shown)
    lines += "\n\u2022 ... (" + std::to_string(findings.size() - shown) + ")";
  std::string head = FindingsQuestion(findings.size(), text);
  // Without the question, the head is cut at its last " — ", keeping only the count part; a
  // translation with no such dash keeps the whole question.
  if (!asQuestion)
    if (const auto dash = head.rfind(" \u2014 "); dash != std::string::npos) head.resize(dash);
  return head + "\n" + lines;
}

}  // namespace tr716
