// A radio's memory as untrusted input (a read brings whatever the radio holds). Input: the
// image, padded with 0xFF or cut to 16384 bytes. Whatever decodes must encode again (a
// write of data just read never fails), and decoding that image gives the same records.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "files/data_set_json.h"
#include "fuzz_check.h"
#include "model/encode_all.h"
#include "model/radio_image.h"
#include "model/workspace.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tr716;
  Workspace ws;
  ResetDataSet(ws);
  ws.Image.bytes.fill(0xFF);
  std::copy_n(data, std::min(size, kImageSize), ws.Image.bytes.begin());
  DecodeAll(ws);
  const auto decoded = DataSetToJson(ws);

  ws.Image = RadioImage{};
  FillImageDefaults(ws.Image);
  ws.EncodeOk = true;
  EncodeAll(ws);
  FUZZ_CHECK(ws.EncodeOk);
  DecodeAll(ws);
  FUZZ_CHECK(DataSetToJson(ws) == decoded);
  return 0;
}
