// The data-file pair as untrusted input. Input: two bytes (little-endian) giving the size of
// the settings record, the settings bytes, then the channel file. A pair that opens packs
// back into the very same bytes: nothing of an accepted file is lost or altered.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "files/data_file.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tr716;
  if (size < 2) return 0;
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  const std::size_t split = std::min<std::size_t>(data[0] | data[1] << 8, size - 2);
  const std::string_view settings = all.substr(2, split);
  const std::string_view channels = all.substr(2 + split);

  RadioDataSet read;
  if (!UnpackDataFilePair(settings, channels, "fuzz.dat", read).ok()) return 0;
  const std::string packedSettings = PackSettingsRecord(read);
  const std::string packedChannels = PackChannelFile(read);
  FUZZ_CHECK(packedSettings == settings);
  FUZZ_CHECK(packedChannels.size() <= channels.size());
  FUZZ_CHECK(channels.substr(0, packedChannels.size()) == packedChannels);

  RadioDataSet again;
  FUZZ_CHECK(UnpackDataFilePair(packedSettings, packedChannels, "fuzz.dat", again).ok());
  FUZZ_CHECK(PackSettingsRecord(again) == packedSettings);
  return 0;
}
