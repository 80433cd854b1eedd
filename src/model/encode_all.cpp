#include "model/encode_all.h"

#include "signalling/signalling_defaults.h"
#include "model/channel_codec.h"
#include "model/embedded_info.h"
#include "model/option_codec.h"
#include "model/workspace.h"
#include "signalling/five_tone_codec.h"

namespace tr716 {

namespace {

// The 5-tone codec takes its parts of the workspace and returns its error.
void SetCommDataBy5Tone(Workspace& ws) {
  if (Status s = SetCommDataBy5Tone(ws.Data, ws.Identity, ws.Image); !s) {
    ws.EncodeOk = false;
    ws.Prompts->Tell(s.error().OneLine());
  }
}
void GetCommDataBy5Tone(Workspace& ws) { GetCommDataBy5Tone(ws.Image, ws.Identity, ws.Data); }

}  // namespace

const BlockCodecs& DefaultBlockCodecs() {
  // Order on the write path: SetCommDataByScan, SetCommDataByAlert, SetCommDataByFrequency,
  // then SetCommDataByOption, SetCommDataBy5Tone, SetCommDataBy2Tone, SetCommDataByDTMF,
  // SetCommDataByDTMFCommuBook. Read path: GetCommDataByFrequency, GetCommDataByScan,
  // GetCommDataByAlert, the embedded identity, GetCommDataByOption, GetCommDataBy5Tone,
  // GetCommDataBy2Tone, GetCommDataByDTMF, GetCommDataByDTMFCommuBook.
  static const BlockCodecs codecs{
      {SetCommDataByScan, SetCommDataByAlert, SetCommDataByFrequency},
      {SetCommDataByOption, SetCommDataBy5Tone},
      {GetCommDataByFrequency, GetCommDataByScan, GetCommDataByAlert,
       GetCommDataByEmbedded, GetCommDataByOption, GetCommDataBy5Tone}};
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
