#include "model/encode_all.h"

#include "model/channel_codec.h"
#include "model/embedded_info.h"
#include "model/option_codec.h"
#include "model/workspace.h"
#include "signalling/comm_book.h"
#include "signalling/dtmf.h"
#include "signalling/five_tone_codec.h"
#include "signalling/signalling_defaults.h"
#include "signalling/two_tone.h"

namespace tr716 {

const BlockCodecs& DefaultBlockCodecs() {
  // Order on the write path: SetCommDataByScan, SetCommDataByAlert, SetCommDataByFrequency,
  // then SetCommDataByOption, SetCommDataBy5Tone, SetCommDataBy2Tone, SetCommDataByDTMF,
  // SetCommDataByDTMFCommuBook. Read path: GetCommDataByFrequency, GetCommDataByScan,
  // GetCommDataByAlert, (the embedded identity, see DecodeAll), GetCommDataByOption,
  // GetCommDataBy5Tone, GetCommDataBy2Tone, GetCommDataByDTMF, GetCommDataByDTMFCommuBook.
  static const BlockCodecs codecs{
      {ReadOnly<SetCommDataByScan>, ReadOnly<SetCommDataByAlert>, ReadOnly<SetCommDataByFrequency>},
      {ReadOnly<SetCommDataByOption>, ReadOnly<SetCommDataBy5Tone>, ReadOnly<SetCommDataBy2Tone>,
       ReadOnly<SetCommDataByDTMF>, SetCommDataByDTMFCommuBook},
      {GetCommDataByFrequency, GetCommDataByScan, GetCommDataByAlert, GetCommDataByOption,
       GetCommDataBy5Tone, GetCommDataBy2Tone, GetCommDataByDTMF, GetCommDataByDTMFCommuBook}};
  return codecs;
}

Status EncodeAll(RadioDataSet& data, const ModelIdentity& identity, RadioImage& image,
                 const BlockCodecs& codecs) {
  Status first;
  for (BlockEncoder encode : codecs.unconditional) {
    Status s = encode(data, identity, image);
    if (first.ok() && !s.ok()) first = std::move(s);
  }
  if (!first.ok()) return first;
  for (BlockEncoder encode : codecs.guarded) {
    if (Status s = encode(data, identity, image); !s.ok()) return s;
  }
  return {};
}

Result<RadioImage> EncodeImage(RadioDataSet& data, const ModelIdentity& identity,
                               const BlockCodecs& codecs) {
  RadioImage image;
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
  GetCommDataByEmbedded(ws);
}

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
