#pragma once
// The block codecs run in one fixed order. An encoder returns what went wrong instead of
// showing it; the encoders that can fail stop the run at the first error, and the caller
// decides how to show it.
#include <vector>

#include "base/result.h"
#include "image/data_set.h"
#include "model/model_identity.h"
#include "model/option_codec.h"
#include "model/radio_image.h"

namespace tr716 {

struct Workspace;

// An encoder may put the data set into the form the radio keeps (the book encoder sorts
// the book); the others only read it.
using BlockEncoder = Status (*)(RadioDataSet& data, const ModelIdentity& identity,
                                RadioImage& image);
using BlockDecoder = void (*)(const RadioImage& image, const ModelIdentity& identity,
                              RadioDataSet& data);

struct BlockCodecs {
  // Scan, alert, channels: always run.
  std::vector<BlockEncoder> unconditional;
  // Option, 5-tone, 2-tone, DTMF, book: only while every encoder before went well.
  std::vector<BlockEncoder> guarded;
  // Every decoder, in read order; none stops another.
  std::vector<BlockDecoder> decoders;
};

// The option block's bytes that hold data-set bits and DTMF settings beside the option record.
OptionBlockExtras OptionExtrasOf(const RadioDataSet& data);
void StoreOptionExtras(const OptionBlockExtras& extras, RadioDataSet& data);

// The TR-716's codecs in their order.
const BlockCodecs& DefaultBlockCodecs();

// Runs the encoders into an image the caller has filled: every unconditional one, then the
// guarded ones while no encoder has failed. The first error is returned; bytes already
// written stay in the image. The data set's book comes out sorted, as the radio keeps it.
Status EncodeAll(RadioDataSet& data, const ModelIdentity& identity, RadioImage& image,
                 const BlockCodecs& codecs = DefaultBlockCodecs());

// The image a write sends: the default fill, then every encoder in order. The first error
// stops it; bytes 0..15 (the radio's factory adjustment) are 0. The book as EncodeAll.
Result<RadioImage> EncodeImage(RadioDataSet& data, const ModelIdentity& identity,
                               const BlockCodecs& codecs = DefaultBlockCodecs());

// Runs every decoder over an image into a data set.
void DecodeImage(const RadioImage& image, const ModelIdentity& identity, RadioDataSet& data,
                 const BlockCodecs& codecs = DefaultBlockCodecs());
// The read path: every decoder over ws.Image into ws.Data, and the radio's embedded identity
// into ws.Embedded.
void DecodeAll(Workspace& ws, const BlockCodecs& codecs = DefaultBlockCodecs());

// Every record of the working data set to its defaults; the channel list is left alone.
void ResetDataSet(Workspace& ws);

}  // namespace tr716
