#include "files/new_data_set.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "files/data_file.h"
#include "image/encode_all.h"
#include "image/workspace.h"
#include "model/channel_list.h"
#include "model/embedded_info.h"

namespace tr716 {

namespace {

// Reads a template pair as the new saved copy, keeping the current band. False when the
// template cannot be read whole; the workspace is then untouched.
bool ReadTemplate(Workspace& ws, const std::filesystem::path& path, RadioDataSet& out) {
  if (!ReadDataFilePair(path, out, ShortChannelFile::StopSilently)) return false;
  out.BandCode = ws.Identity.BandCode;
  return !ws.FactoryMode || LoadTestDataBeside(ws, path).ok();
}

bool LoadModelTemplate(Workspace& ws, const std::filesystem::path& path, bool initialising) {
  RadioDataSet data;
  if (!ReadTemplate(ws, path, data)) return false;
  if (ws.Setup.FactoryFres == 0 && !initialising) {
    // A dealer's template brings its settings and its VFO; the memory channels only when the
    // installation asks for them.
    const auto vfo =
        std::find_if(data.Channels.begin(), data.Channels.end(),
                     [](const ChannelRecord& c) { return c.ChannelNo == kChannelVFO; });
    if (vfo == data.Channels.end()) {
      data.Channels.clear();
    } else {
      ChannelRecord keep = *vfo;
      data.Channels.assign(1, keep);
    }
  }
  ws.Saved = std::move(data);
  InstallSavedCopy(ws);
  return true;
}

bool LoadFallbackTemplate(Workspace& ws, const std::filesystem::path& path) {
  RadioDataSet data;
  if (!ReadTemplate(ws, path, data)) return false;
  ws.Saved = std::move(data);
  InstallSavedCopy(ws);
  ws.Data.Channels.assign(1, DefaultChannel(ws.Identity));
  CommitSavedCopy(ws);
  return true;
}

}  // namespace

std::filesystem::path ModelTemplatePath(const Workspace& ws) {
  return ws.Paths.InitDir() /
         (ws.Identity.ModelName + "_" + std::to_string(ws.Identity.BandCode) + ".dat");
}

std::filesystem::path FallbackTemplatePath(const Workspace& ws) {
  return ws.Paths.InitDir() / kFallbackTemplateName;
}

void NewDataSet(Workspace& ws, bool initialising) {
  ws.RadioKilled = false;
  ws.RadioStunned = false;
  ws.ChannelClipboardFilled = {};
  ws.NeverSaved = true;
  ws.DataFileName = "new.dat";
  ws.BookFileName = "new.cb";
  ResetDataSet(ws);
  ws.Data.BandCode = ws.Identity.BandCode;
  ws.Data.Channels.assign(1, DefaultChannel(ws.Identity));

  std::error_code ec;
  const auto model = ModelTemplatePath(ws);
  const bool loaded = std::filesystem::is_regular_file(model, ec)
                          ? LoadModelTemplate(ws, model, initialising)
                          : LoadFallbackTemplate(ws, FallbackTemplatePath(ws));
  if (!loaded) CommitSavedCopy(ws);
}

void StartDataSet(Workspace& ws) {
  NewDataSet(ws);
  ws.ChannelClipboardFilled = {};
  // A radio's dates are written ISO style so that they sort and read the same in every locale.
  ws.Embedded = StartEmbeddedInfoToday();
  ws.EmbeddedFromRadio = false;
  ws.TestData = {};
  ws.TestDataFileCopy = {};
  ws.TestDataKnown = ws.TestDataFileCopyKnown = false;  // zeros are no radio's calibration
}

}  // namespace tr716
