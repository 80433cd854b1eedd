#pragma once
// The rules of one channel as the channel dialog edits it: which fields it offers, how the
// transmit frequency, direction and offset follow one another, and what OK does with the
// channel list. The dialog shows and collects; these decide.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// ---- values the radio never holds ---------------------------------------------------------

// A field of a channel that no read of a radio gives, and why. Every way a channel comes in
// (CSV import, JSON apply, the encoder) asks these rules rather than keeping its own.
struct ChannelValueProblem {
  std::string field;  // the record's field name ("TxOffset", "RxDcsHigh")
  std::string reason;
  bool operator==(const ChannelValueProblem&) const = default;
};

// A channel that may transmit (not inhibited) with a shift ("-" or "+") must land inside the
// transmit band; a channel without a shift transmits on its receive frequency, which the
// receive band already bounds.
std::optional<ChannelValueProblem> TransmitBandProblem(const ChannelRecord& channel,
                                                       const ModelIdentity& identity);

// TransmitBandProblem, and what a decode never produces: a DCS high flag that disagrees with
// its code (set exactly for codes 0o400 and above), a CTCSS index beyond the tone table.
std::optional<ChannelValueProblem> ChannelValuesProblem(const ChannelRecord& channel,
                                                        const ModelIdentity& identity);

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
