// A radio's memory as untrusted input (a read brings whatever the radio holds). Input: the
// image, padded with 0xFF or cut to 16384 bytes. Whatever decodes must encode again (a
// write of data just read fails only on a channel the channel rules refuse), and decoding that
// image gives the same records (a slot left empty may take what the default fill holds there).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "files/data_set_json.h"
#include "fuzz_check.h"
#include "image/encode_all.h"
#include "image/workspace.h"
#include "model/channel_rules.h"
#include "model/radio_image.h"
#include "signalling/comm_book.h"

namespace {
// Every "Name" text in the document without its trailing blanks.
void TrimNames(nlohmann::ordered_json& j) {
  if (j.is_object()) {
    for (auto& [key, value] : j.items()) {
      if (key == "Name" && value.is_string()) {
        std::string name = value;
        name.erase(name.find_last_not_of(' ') + 1);
        value = name;
      } else {
        TrimNames(value);
      }
    }
  } else if (j.is_array()) {
    for (auto& value : j) TrimNames(value);
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tr716;
  Workspace ws;
  ResetDataSet(ws);
  ws.Image.bytes.fill(0xFF);
  std::copy_n(data, std::min(size, kImageSize), ws.Image.bytes.begin());
  DecodeAll(ws);
  // The channel rules refuse a shift out of the transmit band, and a write names the channel;
  // kept from transmitting, such a channel encodes like the rest.
  for (ChannelRecord& c : ws.Data.Channels) {
    if (TransmitBandProblem(c, ws.Identity)) c.TxInhibit = 1;
  }
  // A write puts the book into the radio sorted by call ID, as the radio looks it up.
  SortBook(ws.Data.CommBook);
  const auto decoded = DataSetToJson(ws.Data, ws.Identity);

  ws.Image = RadioImage{};
  FillImageDefaults(ws.Image);
  const Status encoded = EncodeAll(ws.Data, ws.Identity, ws.Image);
  if (!encoded) std::fprintf(stderr, "encode: %s\n", encoded.error().OneLine().c_str());
  FUZZ_CHECK(encoded.ok());
  DecodeAll(ws);
  auto again = DataSetToJson(ws.Data, ws.Identity);
  // Every channel read comes back as it was; a slot the image left empty may come back with
  // what the default fill holds there (the VFO). A name is padded with blanks in the image,
  // so blanks at its end cannot be told from the padding.
  for (auto channel : decoded["Channels"]) {
    std::string name = channel["Name"];
    name.erase(name.find_last_not_of(' ') + 1);
    channel["Name"] = name;
    const bool back = std::find(again["Channels"].begin(), again["Channels"].end(), channel) !=
                      again["Channels"].end();
    if (!back) std::fprintf(stderr, "channel read: %s\n", channel.dump().c_str());
    FUZZ_CHECK(back);
  }
  auto rest = decoded;
  rest.erase("Channels");
  again.erase("Channels");
  // Names of the other records are padded with blanks in the image too.
  TrimNames(rest);
  TrimNames(again);
  FUZZ_CHECK(again == rest);
  return 0;
}
