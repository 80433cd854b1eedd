#pragma once
// What a dealer wants to know before writing a data set into radios: contradictions among its
// records that the encoders accept but the radio would only show by misbehaving. Each finding
// names the channel or setting in the program's language.
//
//   duplicate channel       two channels in use with the same frequencies and tones
//   transmit outside band   a channel that may transmit, shifted out of the transmit band
//   empty channel           priority channel 1/2 (while priority scan uses it) or the alarm's
//                           assigned channel names a channel that is empty
//   PTT-ID without code     a channel sends DTMF or 5-tone PTT-ID, but both codes are empty
//   ANI without own ID      DTMF ANI is on, the own ID is empty
//   empty entry             a channel's signalling or the alarm's ID names an empty DTMF memory
//                           or call-list entry
//   missing feature         a channel's signalling type the model lacks (its feature flags)
#include <string>
#include <vector>

#include "i18n/texts.h"

namespace tr716 {

struct RadioDataSet;
struct ModelIdentity;
struct FeatureFlags;

enum class FindingKind {
  DuplicateChannel,
  TransmitOutsideBand,
  EmptyChannel,
  PttIdWithoutCode,
  AniWithoutOwnId,
  EmptyEntry,
  MissingFeature,
};

struct Finding {
  FindingKind kind;
  int channelNo = 0;  // the channel it is about (1..203); 0 for a radio-wide setting
  std::string text;   // one line in the program's language
};

// Findings in channel order, radio-wide settings after the channels.
std::vector<Finding> CheckDataSet(const RadioDataSet& data, const ModelIdentity& identity,
                                  const FeatureFlags& flags, const TextLookup& text);

// The write question's head line: "3 things to look at — write anyway?".
std::string FindingsQuestion(std::size_t findings, const TextLookup& text);

// The findings as a message box shows them: the head line (with its question, or without it
// for Program > Check), then one bullet a finding, at most `shown`, the rest counted. "" when
// nothing was found.
inline constexpr std::size_t kFindingsShown = 20;
std::string FindingsMessage(const std::vector<Finding>& findings, const TextLookup& text,
                            bool asQuestion, std::size_t shown = kFindingsShown);

}  // namespace tr716
