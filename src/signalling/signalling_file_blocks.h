#pragma once
// The DTMF and 2-tone records as the data file lays them out (527 and 568 bytes). Any bytes
// of that size read and written again give the same bytes, so files written while these
// blocks were kept as plain bytes open unchanged.
#include <string>
#include <string_view>

#include "signalling/dtmf_record.h"
#include "signalling/two_tone_record.h"

namespace tr716 {

std::string PackDtmfFileBlock(const DTMFRecord& record);
DTMFRecord UnpackDtmfFileBlock(std::string_view bytes);
std::string PackTwoToneFileBlock(const TwoToneRecord& record);
TwoToneRecord UnpackTwoToneFileBlock(std::string_view bytes);

}  // namespace tr716
