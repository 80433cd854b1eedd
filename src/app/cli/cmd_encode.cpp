// tr716 encode FILE.dat -o IMAGE.bin
#include "base/atomic_file.h"
#include "cli_common.h"
#include "commands.h"
#include "files/data_file.h"
#include "image/encode_all.h"
#include "model/radio_image.h"

namespace tr716::cli {

// Opens the data file, encodes the whole image from its data and identity, and writes the bytes to
// the output. Each of the three steps ends the command through Fail with its one-line reason.
int RunEncode(int argc, char** argv) {
  CLI::App app{
      "The radio's 16384-byte memory image of a data file, as a write would send it: "
      "the default fill, then every block encoded. Bytes 0..15 (the radio's factory "
      "adjustment) are 0. When an encoder refuses the data, no image is written.",
      "tr716 encode"};
  std::string file, out;
  app.add_option("FILE", file, "the data file to encode (FILE.dat)")->required();
  app.add_option("-o,--output", out, "the image file to write (IMAGE.bin)")->required();
  if (const int status = Parse(app, argc, argv); status >= 0) return status;

  Console console;
  Workspace& ws = console.ws;
  if (const Status r = OpenDataFile(ws, file); !r) return Fail("encode", r.error().OneLine());
  // An encoder refusal comes back as the error of this Result, and the command returns before the
  // output path is written at all.
  const Result<RadioImage> image = EncodeImage(ws.Data, ws.Identity);
  if (!image) return Fail("encode", image.error().OneLine());
  // The image bytes are written as one span in a single call.
  if (const Status r = WriteFileAtomically(out, std::span<const std::uint8_t>(image->bytes)); !r)
    return Fail("encode", r.error().OneLine());
  return 0;
}

}  // namespace tr716::cli
