#include "signalling/five_tone_file.h"

#include "signalling/signalling_records.h"

namespace tr716 {

namespace {

constexpr std::size_t kInfoCodeFileSize = 3 + kInfoCodeChars + kFiveToneNameChars;
constexpr std::size_t kCallFileSize = 6 + kCallCodeChars + kFiveToneNameChars;
static_assert(5 + kOwnIdChars + 4 + 10 + kFiveToneInfoCodes * kInfoCodeFileSize +
                  (2 + kFiveToneCalls) * kCallFileSize ==
              kFiveToneFileSize);

void PackCall(filepack::Writer& out, const FiveToneCall& c) {
  out.Int16(c.Empty);
  out.Byte(c.Spare);
  out.Byte(c.Standard);
  out.Byte(c.Length);
  out.Byte(c.Duration);
  out.Text(c.Code, kCallCodeChars);
  out.Text(c.Name, kFiveToneNameChars);
}

void UnpackCall(filepack::Reader& in, FiveToneCall& c) {
  c.Empty = in.Int16();
  c.Spare = in.Byte();
  c.Standard = in.Byte();
  c.Length = in.Byte();
  c.Duration = in.Byte();
  c.Code = in.Text(kCallCodeChars);
  c.Name = in.Text(kFiveToneNameChars);
}

}  // namespace

void PackFiveToneRecord(filepack::Writer& out, const FiveToneRecord& r) {
  out.Byte(r.KeptByte);
  out.Byte(r.DecodeResponse);
  out.Byte(r.Standard);
  out.Byte(r.OwnIDLength);
  out.Byte(r.ToneDuration);
  out.Text(r.OwnID, kOwnIdChars);
  out.Byte(r.ResetTime);
  out.Byte(r.PreSendDelay);
  out.Byte(r.PostSendDelay);
  out.Byte(r.PauseTime);
  out.Int16(r.FirstDigitDelay);
  out.Int16(r.PauseCodeTime);
  out.Int16(r.PauseCode);
  out.Int16(r.SideTone);
  out.Int16(r.ANISeparator);
  for (const InfoCode& i : r.InfoCodes) {
    out.Byte(i.Function);
    out.Byte(i.Response);
    out.Byte(i.Length);
    out.Text(i.Code, kInfoCodeChars);
    out.Text(i.Name, kFiveToneNameChars);
  }
  PackCall(out, r.PTTIDBegin);
  PackCall(out, r.PTTIDEnd);
  for (const FiveToneCall& c : r.CallList) PackCall(out, c);
}

void UnpackFiveToneRecord(filepack::Reader& in, FiveToneRecord& r) {
  r.KeptByte = in.Byte();
  r.DecodeResponse = in.Byte();
  r.Standard = in.Byte();
  r.OwnIDLength = in.Byte();
  r.ToneDuration = in.Byte();
  r.OwnID = in.Text(kOwnIdChars);
  r.ResetTime = in.Byte();
  r.PreSendDelay = in.Byte();
  r.PostSendDelay = in.Byte();
  r.PauseTime = in.Byte();
  r.FirstDigitDelay = in.Int16();
  r.PauseCodeTime = in.Int16();
  r.PauseCode = in.Int16();
  r.SideTone = in.Int16();
  r.ANISeparator = in.Int16();
  for (InfoCode& i : r.InfoCodes) {
    i.Function = in.Byte();
    i.Response = in.Byte();
    i.Length = in.Byte();
    i.Code = in.Text(kInfoCodeChars);
    i.Name = in.Text(kFiveToneNameChars);
  }
  UnpackCall(in, r.PTTIDBegin);
  UnpackCall(in, r.PTTIDEnd);
  for (FiveToneCall& c : r.CallList) UnpackCall(in, c);
}

}  // namespace tr716
