/*
 * Converts between a RadioDataSet and a radio image through tables of per-block encoders and
 * decoders. Small wrappers fit each block codec to one signature so a BlockCodecs table can hold
 * them, and DefaultBlockCodecs gives the standard table. Encoding runs the unconditional encoders
 * first and the guarded ones only if all of those succeeded. Decoding runs every decoder in table
 * order, then DecodeAll adds the embedded identity read from the same image.
 */
#include "image/encode_all.h"

#include "image/workspace.h"
#include "model/channel_codec.h"
#include "model/embedded_info.h"
#include "model/option_codec.h"
#include "signalling/comm_book.h"
#include "signalling/dtmf.h"
#include "signalling/five_tone_codec.h"
#include "signalling/signalling_defaults.h"
#include "signalling/two_tone.h"

namespace tr716 {

namespace {

// The block codecs take the records they encode; these fit them to the data set.
Status EncodeScan(RadioDataSet& d, const ModelIdentity& id, RadioImage& image) {
  return SetCommDataByScan(d.Scan, id, image);
}
Status EncodeAlert(RadioDataSet& d, const ModelIdentity& id, RadioImage& image) {
  return SetCommDataByAlert(d.Alert, id, image);
}
Status EncodeChannels(RadioDataSet& d, const ModelIdentity& id, RadioImage& image) {
  return SetCommDataByFrequency(d.Channels, id, image);
}
Status EncodeOption(RadioDataSet& d, const ModelIdentity& id, RadioImage& image) {
  // The option block also carries four values the data set keeps outside its option record;
  // OptionExtrasOf gathers them for the encoder.
  return SetCommDataByOption(d.Option, OptionExtrasOf(d), id, image);
}
Status EncodeFiveTone(RadioDataSet& d, const ModelIdentity& id, RadioImage& image) {
  return SetCommDataBy5Tone(d.FiveTone, d.DecodeTime, id, image);
}
Status EncodeTwoTone(RadioDataSet& d, const ModelIdentity& id, RadioImage& image) {
  return SetCommDataBy2Tone(d.TwoTone, id, image);
}
Status EncodeDtmf(RadioDataSet& d, const ModelIdentity& id, RadioImage& image) {
  return SetCommDataByDTMF(d.Dtmf, id, image);
}
Status EncodeBook(RadioDataSet& d, const ModelIdentity& id, RadioImage& image) {
  return SetCommDataByDTMFCommuBook(d.CommBook, id, image);
}

void DecodeChannels(const RadioImage& image, const ModelIdentity& id, RadioDataSet& d) {
  GetCommDataByFrequency(image, id, d.Channels);
}
void DecodeScan(const RadioImage& image, const ModelIdentity& id, RadioDataSet& d) {
  GetCommDataByScan(image, id, d.Scan);
}
void DecodeAlert(const RadioImage& image, const ModelIdentity& id, RadioDataSet& d) {
  GetCommDataByAlert(image, id, d.Alert);
}
void DecodeOption(const RadioImage& image, const ModelIdentity& id, RadioDataSet& d) {
  // The decoder fills these separately, and StoreOptionExtras puts them back in their fields, the
  // reverse of OptionExtrasOf.
  OptionBlockExtras extras;
  GetCommDataByOption(image, id, d.Option, extras);
  StoreOptionExtras(extras, d);
}
void DecodeFiveTone(const RadioImage& image, const ModelIdentity& id, RadioDataSet& d) {
  GetCommDataBy5Tone(image, id, d.FiveTone, d.DecodeTime);
}
void DecodeTwoTone(const RadioImage& image, const ModelIdentity& id, RadioDataSet& d) {
  GetCommDataBy2Tone(image, id, d.TwoTone);
}
void DecodeDtmf(const RadioImage& image, const ModelIdentity& id, RadioDataSet& d) {
  GetCommDataByDTMF(image, id, d.Dtmf);
}
void DecodeBook(const RadioImage& image, const ModelIdentity& id, RadioDataSet& d) {
  GetCommDataByDTMFCommuBook(image, id, d.CommBook);
}

}  // namespace

// MonitorLock and BandSwitchUnlock sit on the data set itself; the ANI switch and send time come
// from its DTMF record.
OptionBlockExtras OptionExtrasOf(const RadioDataSet& d) {
  return {d.MonitorLock, d.BandSwitchUnlock, d.Dtmf.ANIEnable, d.Dtmf.SendTimeIndex};
}

void StoreOptionExtras(const OptionBlockExtras& extras, RadioDataSet& d) {
  d.MonitorLock = extras.MonitorLock;
  d.BandSwitchUnlock = extras.BandSwitchUnlock;
  d.Dtmf.ANIEnable = extras.AniEnable;
  d.Dtmf.SendTimeIndex = extras.SendTimeIndex;
}

const BlockCodecs& DefaultBlockCodecs() {
  // Order on the write path: scan, alert, channels, then option, 5-tone, 2-tone, DTMF, book.
  // Read path: channels, scan, alert, (the embedded identity, see DecodeAll), option, 5-tone,
  // 2-tone, DTMF, book.
  static const BlockCodecs codecs{
      {EncodeScan, EncodeAlert, EncodeChannels},
      {EncodeOption, EncodeFiveTone, EncodeTwoTone, EncodeDtmf, EncodeBook},
      {DecodeChannels, DecodeScan, DecodeAlert, DecodeOption, DecodeFiveTone, DecodeTwoTone,
       DecodeDtmf, DecodeBook}};
  return codecs;
}

Status EncodeAll(RadioDataSet& data, const ModelIdentity& identity, RadioImage& image,
                 const BlockCodecs& codecs) {
  // A default Status means success, so first stays ok until some encoder fails.
  Status first;
  for (BlockEncoder encode : codecs.unconditional) {
    Status s = encode(data, identity, image);
    // Every unconditional encoder runs even after a failure, and only the first error is kept: if
    // alert and channels both fail, the alert error is returned.
    if (first.ok() && !s.ok()) first = std::move(s);
  }
  // After any failure above, no guarded encoder runs.
  if (!first.ok()) return first;
  for (BlockEncoder encode : codecs.guarded) {
    // The guarded encoders stop at the first failure and return it, leaving the later blocks of
    // the image unwritten.
    if (Status s = encode(data, identity, image); !s.ok()) return s;
  }
  return {};
}

Result<RadioImage> EncodeImage(RadioDataSet& data, const ModelIdentity& identity,
                               const BlockCodecs& codecs) {
  RadioImage image;
  // The image starts from the defaults, so any byte no encoder writes keeps its default; on
  // failure the partial image is discarded and only the error is returned.
  FillImageDefaults(image);
  if (Status s = EncodeAll(data, identity, image, codecs); !s.ok()) return s.error();
  return image;
}

void DecodeImage(const RadioImage& image, const ModelIdentity& identity, RadioDataSet& data,
                 const BlockCodecs& codecs) {
  for (BlockDecoder decode : codecs.decoders) decode(image, identity, data);
}

void DecodeAll(Workspace& ws, const BlockCodecs& codecs) {
  DecodeImage(ws.Image, ws.Identity, ws.Data, codecs);
  // The identity area is no block of the data set; its decoder reads only those bytes and
  // never meets the others.
  ws.Embedded = DecodeEmbeddedInfo(ws.Image, ws.Embedded);
  // Set on every decode, marking the embedded identity as taken from the image just decoded.
  ws.EmbeddedFromRadio = true;
}

// Resets every block to its defaults except BandCode and the channel list, which keep their
// current values.
void ResetDataSet(Workspace& ws) {
  RadioDataSet& d = ws.Data;
  // DTMF, 2-tone, 5-tone (with its byte), options with their two bits, scan, alert, book.
  d.Dtmf = DefaultDTMFRecord();
  d.TwoTone = DefaultTwoToneRecord();
  d.FiveTone = DefaultFiveToneRecord();
  d.DecodeTime = 2;
  d.Option = OptionRecord{};
  d.MonitorLock = 0;
  d.BandSwitchUnlock = 0;
  d.Scan = ScanRecord{};
  d.Alert = AlertRecord{};
  for (std::size_t i = 0; i < d.CommBook.size(); ++i)
    d.CommBook[i] = CommBookEntry{static_cast<std::int16_t>(i), {}, {}};
}

}  // namespace tr716
