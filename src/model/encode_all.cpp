#include "model/encode_all.h"

#include "signalling/signalling_defaults.h"
#include "model/channel_codec.h"
#include "model/embedded_info.h"
#include "model/option_codec.h"
#include "model/workspace.h"
#include "signalling/dtmf.h"
#include "signalling/two_tone.h"

namespace tr716 {

namespace {

// The signalling codecs take the records, the identity and the image; these run them in the
// workspace, where a refused record clears EncodeOk and is shown with its detail on the same
// line (the command-line tool prints the text as it is).
template <Status (*Encode)(const RadioDataSet&, const ModelIdentity&, RadioImage&)>
void RunEncoder(Workspace& ws) {
  if (Status s = Encode(ws.Data, ws.Identity, ws.Image); !s) {
    ws.EncodeOk = false;
    ws.Prompts->Tell(s.error().OneLine());
  }
}
template <void (*Decode)(const RadioImage&, const ModelIdentity&, RadioDataSet&)>
void RunDecoder(Workspace& ws) {
  Decode(ws.Image, ws.Identity, ws.Data);
}

}  // namespace

const BlockCodecs& DefaultBlockCodecs() {
  // Order on the write path: SetCommDataByScan, SetCommDataByAlert, SetCommDataByFrequency,
  // then SetCommDataByOption, SetCommDataBy5Tone, SetCommDataBy2Tone, SetCommDataByDTMF,
  // SetCommDataByDTMFCommuBook. Read path: GetCommDataByFrequency, GetCommDataByScan,
  // GetCommDataByAlert, the embedded identity, GetCommDataByOption, GetCommDataBy5Tone,
  // GetCommDataBy2Tone, GetCommDataByDTMF, GetCommDataByDTMFCommuBook.
  static const BlockCodecs codecs{
      {SetCommDataByScan, SetCommDataByAlert, SetCommDataByFrequency},
      {SetCommDataByOption, RunEncoder<SetCommDataBy2Tone>, RunEncoder<SetCommDataByDTMF>},
      {GetCommDataByFrequency, GetCommDataByScan, GetCommDataByAlert, GetCommDataByEmbedded,
       GetCommDataByOption, RunDecoder<GetCommDataBy2Tone>, RunDecoder<GetCommDataByDTMF>}};
  return codecs;
}

void EncodeAll(Workspace& ws, const BlockCodecs& codecs) {
  for (BlockCodec encode : codecs.unconditional) encode(ws);
  for (BlockCodec encode : codecs.guarded) {
    if (!ws.EncodeOk) break;
    encode(ws);
  }
}

void DecodeAll(Workspace& ws, const BlockCodecs& codecs) {
  for (BlockCodec decode : codecs.decoders) decode(ws);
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
