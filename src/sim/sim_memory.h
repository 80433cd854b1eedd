#pragma once
// What a simulated radio holds when it is switched on: a demonstration configuration built
// from records through the block encoders, or a configuration taken from a data file.
#include <filesystem>
#include <string>

#include "base/result.h"
#include "model/embedded_info.h"
#include "model/radio_image.h"
#include "sim/sim_radio.h"

namespace tr716 {
struct RadioDataSet;
}

namespace tr716::sim {

// The records of the demonstration: a dozen named channels with tones around the middle of
// the band, a few communication-book contacts, the radio-wide defaults.
RadioDataSet DemoDataSet(std::int16_t bandCode);
// The identity area of the demonstration radio (serial number, dates, dealer).
EmbeddedInfo DemoEmbeddedInfo(std::uint8_t bandByte);

// A radio's whole memory for a data set: factory bytes, identity area and the encoded
// configuration. Fails (with the encoder's message) when the records do not fit their bytes.
Result<RadioImage> MemoryForDataSet(const RadioDataSet& data, const RadioIdentity& identity);
// The demonstration radio's memory.
RadioImage DemoMemory(const RadioIdentity& identity);
// Memory from a 16384-byte image file, or from a data file pair (name.dat).
Result<RadioImage> MemoryFromImageFile(const std::filesystem::path& file);
Result<RadioImage> MemoryFromDataFile(const std::filesystem::path& file,
                                      const RadioIdentity& identity);

}  // namespace tr716::sim
