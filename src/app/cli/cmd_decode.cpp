// tr716 decode IMAGE.bin [--band CODE] -o FILE.dat
#include <algorithm>

#include "base/atomic_file.h"
#include "cli_common.h"
#include "commands.h"
#include "files/data_file.h"
#include "image/encode_all.h"
#include "model/radio_image.h"

namespace tr716::cli {

int RunDecode(int argc, char** argv) {
  CLI::App app{
      "A data file from a radio's 16384-byte memory image, as a read of the radio would "
      "make it: a new data set of the band, then every block decoded.",
      "tr716 decode"};
  std::string image, out;
  std::int16_t band = kDefaultBandCode;
  app.add_option("IMAGE", image, "the image file (IMAGE.bin, 16384 bytes)")->required();
  app.add_option("--band", band, "band code the radio reports (default 49)")->check(BandInTable());
  app.add_option("-o,--output", out, "the data file to write (FILE.dat)")->required();
  if (const int status = Parse(app, argc, argv); status >= 0) return status;

  // One byte more than an image, to tell a longer file from a good one.
  const Result<std::string> read = ReadWholeFile(image, kImageSize + 1);
  if (!read) return Fail("decode", read.error().OneLine());
  const std::string& bytes = *read;
  if (bytes.size() != kImageSize)
    return Fail("decode", image + ": " + std::to_string(bytes.size()) +
                              " bytes; a radio image has " + std::to_string(kImageSize));

  Console console(band);
  Workspace& ws = console.ws;
  // A read fills the image and receives 0x0010..0x3FFF; the factory bytes stay out of it.
  FillImageDefaults(ws.Image);
  std::copy(bytes.begin() + mem::kIdentityFirst, bytes.end(),
            ws.Image.bytes.begin() + mem::kIdentityFirst);
  ws.Identity.RadioBandCode = band;
  ws.Identity.RadioBandText = BandTextForCode(band);
  AdoptRadioBand(ws.Identity);
  DecodeAll(ws);
  CommitSavedCopy(ws);
  ws.DataFileName = out;
  if (const Status r = SaveAndTell(ws); !r) return Fail("decode", r.error().OneLine());
  return 0;
}

}  // namespace tr716::cli
