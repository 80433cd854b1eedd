#pragma once
// The rules of one channel as the channel dialog edits it: which fields it offers, how the
// transmit frequency, direction and offset follow one another, and what OK does with the
// channel list. The dialog shows and collects; these decide.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "i18n/texts.h"
#include "model/channel_record.h"
#include "model/frequency.h"

namespace tr716 {

struct ModelIdentity;

// ---- display setting (ExtraDisplay) --------------------------------------------------------

// The display list leaves out value 3 (text 1213): item i stands for i up to 2 and for i + 1
// above. A stored 3 has no item (nullopt: the list shows its first item).
std::optional<int> DisplayItemOfValue(int extraDisplay);
int DisplayValueOfItem(int item);

// ---- transmit frequency, direction and offset ----------------------------------------------

// OffsetDir: 0 none, 1 "-", 2 "+".
// The transmit frequency that a receive frequency, an offset and a direction give: rx minus
// ("-") or plus ("+") the offset; rx itself without an offset or a direction.
Frequency TransmitFromOffset(Frequency rx, std::optional<Frequency> offset, int direction);

// The direction and offset that lead from rx to tx: "-" when tx is lower, "+" when higher,
// none when equal; the offset is the distance.
struct OffsetAndDirection {
  int direction = 0;
  Frequency offset;
  bool operator==(const OffsetAndDirection&) const = default;
};
OffsetAndDirection OffsetFromTransmit(Frequency rx, Frequency tx);

// ---- squelch modes -------------------------------------------------------------------------

// The tone mode the radio decodes with: the receive set, or the transmit set while the
// channel is reversed.
int DecodingToneMode(int rxToneMode, int txToneMode, bool reverse);
// The positions in the full squelch-mode list (texts 1784..1788) the channel may choose, in
// list order: 0 always; with a decoding tone 1, and with a signalling as well 2, 3 and 4;
// without a decoding tone but with a signalling 2.
std::vector<int> OfferedSquelchModes(int decodingToneMode, bool signalling);

// ---- PTT-ID code and the special channels --------------------------------------------------

// The numbered channels have a PTT-ID code; PA, PB and the VFO have none.
bool HasPttIdCode(int channelNo);
// A typed code padded with "0" on the right to five digits ("7" gives "70000").
std::string PadPttIdCode(std::string_view code);

// ---- DCS codes -----------------------------------------------------------------------------

// Bit 8 of a DCS code (0..511), which the record keeps apart: 1 for codes 0o400 and above.
std::int16_t DcsHighBit(int code);
// TxDcsHigh and RxDcsHigh from their codes, as the radio reads them back.
void SetDcsHighBits(ChannelRecord& channel);

// ---- the rules of one channel --------------------------------------------------------------

// Every way a channel comes in (the channel dialog, CSV import, JSON apply, the encoder) asks
// ApplyChannelRules rather than keeping rules of its own; each decides what to do with the
// corrections: the dialog takes them and says so, CSV import and JSON apply refuse the channel.
enum class CorrectionKind {
  OutOfBand,   // a frequency outside its band: moved to the band's edge
  OffGrid,     // a receive frequency off the band's step grid: moved onto it
  Derived,     // a field that follows another (a DCS high flag): set from it
  OutOfTable,  // an index beyond its table (a CTCSS tone): set to the table's last entry
};

struct ChannelCorrection {
  std::string field;  // the record's field name ("RxFreq", "TxOffset", "RxDcsHigh")
  CorrectionKind kind;
  std::string reason;  // what was wrong ("the transmit frequency 490.00000 MHz is outside …")
  bool operator==(const ChannelCorrection&) const = default;
};

struct RuledChannel {
  ChannelRecord channel;  // with every correction made
  std::vector<ChannelCorrection> corrections;
};

// The rules, in this order: the DCS high flags follow their codes (set exactly for codes 0o400
// and above); CTCSS indexes lie in the tone table; the receive frequency lies in the receive
// band and on its step grid; a channel that may transmit (not inhibited) with a shift ("-" or
// "+") lands inside the transmit band (the offset is cut to reach the band's edge). A channel
// without a receive frequency or with a field that is no frequency is left to the encoder.
// The reasons are in the language of `text` (English without one).
RuledChannel ApplyChannelRules(const ChannelRecord& channel, const ModelIdentity& identity,
                               const TextLookup& text = {});

// A correction a way in that takes channels as they are refuses the channel for: all but a
// receive frequency moved onto the step grid (files from other programs keep their exact
// frequencies).
bool RefusesChannel(const ChannelCorrection& correction);

// A field of a channel that no read of a radio gives, and why.
struct ChannelValueProblem {
  std::string field;
  std::string reason;
  bool operator==(const ChannelValueProblem&) const = default;
};

// The transmit-band rule alone, as the encoder and the check before a write ask it.
std::optional<ChannelValueProblem> TransmitBandProblem(const ChannelRecord& channel,
                                                       const ModelIdentity& identity,
                                                       const TextLookup& text = {});

// How a way in that takes channels as they are treats a receive frequency outside the band.
// A radio's memory may hold one (the decoder takes any image, and `show` then `apply` must
// give the same data set back), so JSON apply accepts it; a channel list typed elsewhere
// (CSV) is held to the band the radio accepts from its keys.
enum class ReceiveBand { Holds, AsTheRadioHoldsIt };

// The first correction ApplyChannelRules makes that RefusesChannel, on the channel as it
// stands: the transmit band is checked with the receive frequency as given, not as the rules
// would snap it, since nothing here corrects it.
std::optional<ChannelValueProblem> ChannelValuesProblem(const ChannelRecord& channel,
                                                        const ModelIdentity& identity,
                                                        ReceiveBand receive = ReceiveBand::Holds,
                                                        const TextLookup& text = {});

// ---- OK ------------------------------------------------------------------------------------

enum class ChannelOkAction {
  Delete,          // no receive frequency: the channel goes (nothing when it did not exist)
  RefuseEmptyVfo,  // the VFO cannot be without a frequency: the dialog stays open
  Modify,          // the channel exists: its record is rewritten
  Add,             // the channel is appended to the list
};
// What OK does for channel `channelNo` with the receive text the user left.
ChannelOkAction ActionOnOk(const std::vector<ChannelRecord>& channels, int channelNo,
                           std::string_view rxText);

}  // namespace tr716
