/*
 * Builds the simulated radio's memory. DemoDataSet fills a freshly reset workspace with twelve
 * demonstration channels around the middle of the band, the model's default channel and five
 * contacts. MemoryForDataSet encodes any data set and then overwrites the first sixteen bytes, the
 * embedded information and the password bytes. The two file loaders either take a raw image as it
 * stands or encode a data file's records through MemoryForDataSet.
 */
#include "sim/sim_memory.h"

#include <cmath>

#include "base/atomic_file.h"
#include "files/data_file.h"
#include "image/encode_all.h"
#include "image/workspace.h"
#include "link/frames.h"
#include "model/channel_list.h"
#include "model/value_encodings.h"

namespace tr716::sim {

namespace {

struct DemoChannel {
  const char* name;
  // Added to the band's middle, rounded to whole MHz.
  double offsetFromMid;         // MHz from the middle of the band
  std::int16_t txTone, rxTone;  // 0 none, 1 CTCSS, 2 DCS
  std::int16_t ctcss;           // tone list index
  std::int16_t dcs;             // DCS code number
  std::int16_t power;           // 0..2
  std::int16_t bandwidth;       // 0 25 kHz, 2 12.5 kHz
  double repeaterShift;         // MHz, 0 for simplex; the radio transmits below
};

constexpr DemoChannel kDemoChannels[] = {
    {"Base", 0.0125, 1, 1, 8, 0, 2, 2, 0},      {"Gate", 0.0375, 1, 1, 12, 0, 1, 2, 0},
    {"Yard", 0.0625, 1, 0, 15, 0, 1, 2, 0},     {"Dock 1", 0.1125, 2, 2, 0, 23, 2, 2, 0},
    {"Dock 2", 0.1375, 2, 2, 0, 114, 2, 2, 0},  {"Office", 0.2500, 1, 1, 20, 0, 0, 2, 0},
    {"Site A", 0.5000, 1, 1, 24, 0, 2, 0, 5.0}, {"Site B", 0.5250, 1, 1, 26, 0, 2, 0, 5.0},
    {"Events", 0.7500, 0, 0, 0, 0, 1, 2, 0},    {"Night", 0.7750, 1, 1, 30, 0, 0, 2, 0},
    {"Maint", 1.0125, 2, 2, 0, 205, 1, 2, 0},   {"Simplex", 1.2500, 0, 0, 0, 0, 2, 0, 0},
};

struct DemoContact {
  const char* code;
  const char* name;
};
constexpr DemoContact kDemoContacts[] = {
    {"101", "Office"}, {"102", "Gate"}, {"201", "Driver1"}, {"202", "Driver2"}, {"900", "All"},
};

// Cuts the text to `width` and appends one NUL when it is shorter. For example, "Gate" at width 7
// becomes "Gate" plus a NUL, five characters in all.
std::string Fixed(std::string_view text, std::size_t width) {
  std::string v(text.substr(0, width));
  if (v.size() < width) v.push_back('\0');
  return v;
}

// Factory adjustment bytes as a radio leaves the factory with them.
constexpr std::uint8_t kFactoryBytes[16] = {0x5A, 0xA5, 0x80, 0xC8, 0xB4, 0x8C, 0x50, 0x64,
                                            0x5A, 0x3C, 0x40, 0x28, 0x24, 0x18, 0x00, 0x01};

}  // namespace

RadioDataSet DemoDataSet(std::int16_t bandCode) {
  Workspace ws;
  ws.Identity.SetBand(bandCode);
  ResetDataSet(ws);
  RadioDataSet& d = ws.Data;
  d.BandCode = bandCode;
  // Rounded to a whole MHz. For a 400..480 MHz band the middle is 440, so "Base" lands on
  // 440.0125.
  const double mid = std::nearbyint((ws.Identity.RxLow.MHz() + ws.Identity.RxHigh.MHz()) / 2);
  std::int16_t number = 1;
  for (const DemoChannel& c : kDemoChannels) {
    // Channels are numbered from 1 in table order. The model's default channel is appended after
    // the twelve.
    ChannelRecord ch = BlankChannel(number++);
    ch.InUse = 1;
    ch.ScanSkip = 0;
    const double rx = mid + c.offsetFromMid;
    // A frequency that FromMHz rejects becomes a default-constructed Frequency, with no error
    // raised.
    ch.RxFreq = Frequency::FromMHz(rx).value_or(Frequency{});
    ch.TxOffset = Frequency::FromMHz(c.repeaterShift).value_or(Frequency{});
    // Only the two "Site" channels have a shift (5.0 MHz), so only they get OffsetDir 1.
    ch.OffsetDir = c.repeaterShift > 0 ? 1 : 0;
    ch.Name = Fixed(c.name, 7);
    ch.StepIndex = 4;  // "12.5K" in the step list of a UHF band (no 2.5K item there)
    ch.Bandwidth = c.bandwidth;
    ch.TxPower = c.power;
    ch.TxToneMode = c.txTone;
    ch.RxToneMode = c.rxTone;
    ch.TxCtcss = ch.RxCtcss = c.ctcss;
    ch.TxDcs = ch.RxDcs = c.dcs;
    ch.ChannelCode = "00000";
    d.Channels.push_back(ch);
  }
  d.Channels.push_back(DefaultChannel(ws.Identity));
  for (std::size_t i = 0; i < std::size(kDemoContacts); ++i) {
    // The contacts fill the first five slots of the book, in table order.
    d.CommBook[i].code = Fixed(kDemoContacts[i].code, 5);
    d.CommBook[i].name = Fixed(kDemoContacts[i].name, 7);
  }
  d.Option.PowerOnText = "Demo";
  return d;
}

EmbeddedInfo DemoEmbeddedInfo(std::uint8_t bandByte) {
  EmbeddedInfo e = StartEmbeddedInfo(2024, 3, 18, "2024-03-18");
  e.BandByte = bandByte;
  e.AreaCode = "0755";
  e.SerialNumber = EmbeddedFixedField("2024031800000716", 16);
  e.DealerCode = EmbeddedFixedField("DEMO-DEALER", 16);
  e.StockDate = EmbeddedFixedField("2024-04-02", 16);
  e.SellDate = EmbeddedFixedField("2024-04-15", 16);
  e.Seller = EmbeddedFixedField("Demo Radio Shop", 16);
  e.MaintenanceNote = EmbeddedFixedField("Simulated radio for training; no service history.", 96);
  return e;
}

Result<RadioImage> MemoryForDataSet(const RadioDataSet& data, const RadioIdentity& identity) {
  ModelIdentity model;
  model.SetBand(data.BandCode);
  RadioDataSet written = data;  // the encoder sorts the book of what it writes
  Result<RadioImage> image = EncodeImage(written, model);
  if (!image) return image.error();
  RadioImage memory = std::move(image).value();
  // Written after encoding, so these sixteen bytes replace whatever the encoder put there.
  for (std::size_t i = 0; i < 16; ++i) memory[i] = kFactoryBytes[i];
  // The embedded information follows `identity.band`, which can differ from `data.BandCode` used
  // for encoding.
  StoreEmbeddedInfo(DemoEmbeddedInfo(identity.band), memory);
  // Set after encoding, so any password in the data set does not reach the memory.
  for (std::size_t i = 12; i < 16; ++i) memory[kPasswordBlock + i] = 0xFF;  // no password
  return memory;
}

RadioImage DemoMemory(const RadioIdentity& identity) {
  // The demonstration records are made to fit their bytes.
  return *MemoryForDataSet(DemoDataSet(identity.band), identity);
}

Result<RadioImage> MemoryFromImageFile(const std::filesystem::path& file) {
  // Reading at most one byte past an image's size is enough to detect a file that is too long.
  const Result<std::string> read = ReadWholeFile(file, kImageSize + 1);
  if (!read) return read.error();
  const std::string& bytes = *read;
  // Both short and long files are refused, and the error names the size found.
  if (bytes.size() != kImageSize)
    return MakeError("file error.", file.string() + ": an image holds 16384 bytes, this file " +
                                        std::to_string(bytes.size()));
  RadioImage memory;
  for (std::size_t i = 0; i < kImageSize; ++i) memory[i] = static_cast<std::uint8_t>(bytes[i]);
  return memory;
}

Result<RadioImage> MemoryFromDataFile(const std::filesystem::path& file,
                                      const RadioIdentity& identity) {
  RadioDataSet data;
  // A data file's records are encoded with this runner's identity, just as the demonstration
  // records are.
  const Status read = ReadDataFilePair(file, data);
  if (!read) return read.error();
  return MemoryForDataSet(data, identity);
}

}  // namespace tr716::sim
