// Writes the model templates at build time: Init/TR-716_<band>.dat with its channel file for
// every band code that has a row of its own, the fallback TR-716_3.dat among them. Each
// starts with the default settings, the VFO in the middle of the band and eight named
// channels 25 kHz apart, all where the radio may both receive and transmit.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "files/data_file.h"
#include "files/new_data_set.h"
#include "image/encode_all.h"
#include "image/workspace.h"
#include "model/channel_list.h"
#include "model/model_identity.h"
#include "model/value_encodings.h"

namespace {

using namespace tr716;

constexpr int kNamedChannels = 8;
constexpr Frequency kChannelSpacing = Frequency::FromUnits(2500);  // 25 kHz

// The middle of the range the radio may receive and transmit in, counted from the upper
// limit rounded to a whole MHz as for the VFO of a new data set: 445 MHz for 400..489.995,
// 145 MHz for a 144..145.9975 transmit band.
Frequency MiddleOfBand(const ModelIdentity& id) {
  const Frequency low = std::max(id.RxLow, id.TxLow);
  const Frequency high = std::min(id.RxHigh, id.TxHigh);
  const auto wholeHigh = static_cast<std::int64_t>(std::nearbyint(high.MHz()));
  return Frequency::FromUnits((wholeHigh * Frequency::kUnitsPerMHz + low.Units()) / 2);
}

bool WriteTemplate(const std::filesystem::path& dataDir, std::int16_t band,
                   const std::filesystem::path& file) {
  Workspace ws;
  ws.Paths.DataDir = dataDir;
  ws.Identity.SetBand(band);
  ResetDataSet(ws);
  const Frequency middle = MiddleOfBand(ws.Identity);

  ChannelRecord vfo = DefaultChannel(ws.Identity);
  vfo.RxFreq = middle;
  ws.Data.Channels.clear();
  for (int n = 1; n <= kNamedChannels; ++n) {
    ChannelRecord c = DefaultChannel(ws.Identity);
    c.ChannelNo = static_cast<std::int16_t>(n);
    c.ScanSkip = 0;
    c.RxFreq = middle + Frequency::FromUnits((n - 1) * kChannelSpacing.Units());
    c.Name = "CH " + std::to_string(n);
    ws.Data.Channels.push_back(c);
  }
  ws.Data.Channels.push_back(vfo);

  ws.DataFileName = file.string();
  const Status r = SaveDataFile(ws);
  if (!r) std::fprintf(stderr, "tr716_make_templates: %s\n", r.error().OneLine().c_str());
  return r.ok();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tr716_make_templates DATA_FOLDER\n");
    return 2;
  }
  const std::filesystem::path dataDir = argv[1];
  Workspace probe;
  probe.Paths.DataDir = dataDir;
  std::error_code ec;
  std::filesystem::create_directories(probe.Paths.InitDir(), ec);
  if (ec) {
    std::fprintf(stderr, "tr716_make_templates: cannot create %s: %s\n",
                 probe.Paths.InitDir().string().c_str(), ec.message().c_str());
    return 1;
  }
  bool ok = true;
  for (std::int16_t band : ListedBandCodes()) {
    probe.Identity.SetBand(band);
    ok = WriteTemplate(dataDir, band, ModelTemplatePath(probe)) && ok;
  }
  // The fallback carries the settings of band 3; it is the band-3 template unless the model
  // name differs from the fallback's.
  if (!std::filesystem::exists(FallbackTemplatePath(probe)))
    ok = WriteTemplate(dataDir, 3, FallbackTemplatePath(probe)) && ok;
  return ok ? 0 : 1;
}
