#pragma once
// The block codecs run in one fixed order. Encoders that can fail clear EncodeOk and show
// their own "…Error" message; once it is false the later encoders do not run.
#include <vector>

namespace tr716 {

struct Workspace;
using BlockCodec = void (*)(Workspace&);

struct BlockCodecs {
  std::vector<BlockCodec> unconditional;  // scan, alert, channels: always run
  std::vector<BlockCodec> guarded;        // option, 5-tone, 2-tone, DTMF, book: only while EncodeOk
  std::vector<BlockCodec> decoders;       // every decoder, in read order; none stops another
};

// The TR-716's codecs in their order.
const BlockCodecs& DefaultBlockCodecs();

// Runs the encoders into ws.Image. The caller sets EncodeOk to true and fills the image
// first; afterwards EncodeOk tells whether the image may be sent.
void EncodeAll(Workspace& ws, const BlockCodecs& codecs = DefaultBlockCodecs());
// Runs every decoder over ws.Image into ws.Data.
void DecodeAll(Workspace& ws, const BlockCodecs& codecs = DefaultBlockCodecs());
// Every record of the working data set to its defaults; the channel list is left alone.
void ResetDataSet(Workspace& ws);

}  // namespace tr716
