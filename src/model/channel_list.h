#pragma once
// The channel list (the channels that exist, as ChannelRecord entries keyed by ChannelNo)
// and the operations the grid, the clipboard and the channel dialog use on it.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "model/channel_record.h"
#include "model/option_records.h"

namespace tr716 {

struct ModelIdentity;

// Item texts of StepIndex.
inline constexpr std::array<std::string_view, 10> kStepNames = {
    "2.5K", "5K", "6.25K", "8.33K", "10K", "12.5K", "20K", "25K", "30K", "50K"};

// A record with that ChannelNo, InUse 0, RxFreq "FFFFFFFFF", TxOffset "000000000", empty
// Name, ChannelCode "00000", every other field 0.
ChannelRecord BlankChannel(int number);

// True if an entry has that number, whatever its InUse.
bool ChannelExists(const std::vector<ChannelRecord>& channels, int number);
// True if the entry with that number exists and has InUse 1.
bool ChannelInUse(const std::vector<ChannelRecord>& channels, int number);

// The grid's clipboard commands (Edit > Cut, Copy, Paste, Delete).
enum class ChannelEdit { Cut, Copy, Paste, Delete };

// The grid's operations; each does nothing while readOnly is true.
// Removes the first entry with that number; later entries move down.
void DeleteChannel(std::vector<ChannelRecord>& channels, int number, bool readOnly);
// Clipboard := the entry if it exists with InUse 1; otherwise the clipboard's InUse := 0.
void CopyChannel(const std::vector<ChannelRecord>& channels, ChannelRecord& clipboard, int number,
                 bool readOnly);
// As CopyChannel, then the entry is deleted if it was copied.
void CutChannel(std::vector<ChannelRecord>& channels, ChannelRecord& clipboard, int number,
                bool readOnly);
// An empty clipboard (InUse not 1) deletes the entry. Otherwise the entry with that number is
// replaced by the clipboard record renumbered, or the record is appended at the end when
// there is none (numbers outside 1..203, and a list already holding 203 entries, take none).
void PasteChannel(std::vector<ChannelRecord>& channels, const ChannelRecord& clipboard, int number,
                  bool readOnly);

// number itself if it is a numbered channel (1..200) with an entry; else the ChannelNo of the
// last numbered-channel entry in list order; 0 if there is none.
std::int16_t NearestChannelRef(const std::vector<ChannelRecord>& channels, int number);
// After the channel dialog's OK: AlarmChannel and the two priority channels of the scan
// record follow NearestChannelRef; a reference of 0 (none) stays 0.
void FixChannelRefs(const std::vector<ChannelRecord>& channels, ScanRecord& scan,
                    AlertRecord& alert);

// The single channel of a new data set: the VFO in the middle of the receive band.
ChannelRecord DefaultChannel(const ModelIdentity& id);

}  // namespace tr716
