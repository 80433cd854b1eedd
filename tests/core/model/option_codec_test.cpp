/*
 * Checks the option, scan and alert codecs byte by byte against a radio image. Each case fills a
 * RadioDataSet, encodes it through the fixture's Encode and checks single image bytes. It then
 * clears the fields and reads them back through Decode, so a pass proves the round trip. Encode
 * first paints 512..1023 with 0x77, so a byte the encoder skips still reads 0x77 while a written
 * zero reads 0. Other cases cover text padding and cut-off, range errors that leave the block
 * untouched, the defaults of a new data set, and an encode stopped by a failing channel.
 */
#include "model/option_codec.h"

#include <gtest/gtest.h>

#include <functional>

#include "common/image_bytes.h"
#include "image/encode_all.h"
#include "model/channel_codec.h"
#include "model/channel_list.h"
#include "prompt_recorder.h"

namespace tr716 {
namespace {

using testing::At;
using testing::Bytes;
using testing::ModelFixture;
using namespace std::string_literals;

// Runs the option codec on the fixture workspace's Data and Image; Decode reads whatever Encode,
// or a test writing bytes by hand, left in ws.Image.
class OptionCodec : public ModelFixture {
 protected:
  // Encodes the options into an image whose option area holds 0x77, so that untouched bytes
  // show.
  Status Encode() {
    // The paint covers the option bytes at 544, the password at 528 and the power-on text at 992,
    // so all three show any byte the encoder skips.
    std::fill(ws.Image.bytes.begin() + 512, ws.Image.bytes.begin() + 1024, 0x77);
    // OptionExtrasOf gathers the values kept outside OptionRecord that this block also stores,
    // such as MonitorLock and the DTMF ANI bit checked below.
    return SetCommDataByOption(ws.Data.Option, OptionExtrasOf(ws.Data), ws.Identity, ws.Image);
  }
  void Decode() {
    OptionBlockExtras extras;
    // The extras are decoded into a fresh OptionBlockExtras and reach ws.Data only through
    // StoreOptionExtras; without that step MonitorLock, BandSwitchUnlock and the DTMF fields would
    // keep their old values.
    GetCommDataByOption(ws.Image, ws.Identity, ws.Data.Option, extras);
    StoreOptionExtras(extras, ws.Data);
  }
};

// Bit-packed bytes show how flags share a byte: MonitorLock, BandSwitchUnlock and TailElimination
// together give 0xC2 at 560, OptionList14 alone gives 0x01 there and ANIEnable gives 0x04; the
// three keys together give 0x0B at 563.
TEST_F(OptionCodec, FieldBytesAndBits) {
  struct Case {
    const char* what;
    std::function<void(RadioDataSet&)> set;
    std::vector<std::pair<std::size_t, std::uint8_t>> bytes;
  };
  const std::vector<Case> cases = {
      {"all zero", [](auto&) {}, {{544, 0}, {560, 0x00}, {563, 0x00}, {568, 0}}},
      {"lock, unlock, tail",
       [](auto& d) {
         d.MonitorLock = 1;
         d.BandSwitchUnlock = 1;
         d.Option.TailElimination = 1;
       },
       {{560, 0xC2}}},
      {"list 14", [](auto& d) { d.Option.OptionList14 = 1; }, {{560, 0x01}}},
      {"keys",
       [](auto& d) {
         d.Option.FunctionKeys = 1;
         d.Option.InternalFunctionKeys = 1;
         d.Option.InitKey = 1;
       },
       {{563, 0x0B}}},
      {"lists",
       [](auto& d) {
         auto& o = d.Option;
         o.OptionList0 = 2;
         o.OptionList1 = 1;
         o.OptionChannel = 201;
         o.OptionList3 = 20;
         o.OptionList5 = 2;
         o.OptionList18 = 1;
         o.OptionList7 = 4;
         o.OptionList8 = 31;
         o.OptionList9 = 3;
         o.OptionList10 = 30;
         o.OptionList11 = 3;
         o.OptionList12 = 1;
         o.OptionList15 = 2;
         o.OptionList16 = 2;
         o.OptionList17 = 1;
       },
       {{544, 2},
        {545, 1},
        {546, 201},
        {547, 20},
        {549, 2},
        {550, 1},
        {551, 4},
        {552, 31},
        {555, 3},
        {556, 30},
        {558, 3},
        {559, 1},
        {561, 2},
        {564, 2},
        {565, 1}}},
      {"ANI and send time",
       [](auto& d) {
         d.Dtmf.ANIEnable = 1;
         d.Dtmf.SendTimeIndex = 5;
       },
       {{560, 0x04}, {562, 5}}},
      {"password on", [](auto& d) { d.Option.PasswordOn = 1; }, {{568, 1}}},
      {"password on, low byte", [](auto& d) { d.Option.PasswordOn = -1; }, {{568, 0xFF}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a default data set, so fields set by an earlier case cannot leak into
    // its bytes.
    ws.Data = RadioDataSet{};
    c.set(ws.Data);
    ASSERT_TRUE(Encode().ok());
    // Streaming the offset names the failing byte, since one case checks several.
    for (const auto& [offset, value] : c.bytes) EXPECT_EQ(ws.Image[offset], value) << offset;
    // Written as zero: the spare bytes. ANI and the send time come from the DTMF record. Not
    // written: 548, 566, 567.
    for (std::size_t offset : {553, 554, 557}) EXPECT_EQ(ws.Image[offset], 0) << offset;
    // Checked for every case, whether ANIEnable is 0 or 1, so the bit is always written from the
    // DTMF record.
    EXPECT_EQ(ws.Image[560] & 0x04, ws.Data.Dtmf.ANIEnable << 2);
    EXPECT_EQ(ws.Image[562], ws.Data.Dtmf.SendTimeIndex);
    // 534 is the byte right after the six-byte password at 528 and 999 the byte right after the
    // seven-byte text at 992, so neither field may spill over.
    for (std::size_t offset : {548, 566, 567, 534, 999})
      EXPECT_EQ(ws.Image[offset], 0x77) << offset;

    // Every decoded field is cleared first, so a match after Decode can only come from the image;
    // SendTimeIndex is set to 3 so that its check depends on the decoder writing it.
    const RadioDataSet expected = ws.Data;
    ws.Data.Option = OptionRecord{};
    ws.Data.MonitorLock = ws.Data.BandSwitchUnlock = 0;
    ws.Data.Dtmf = DTMFRecord{};
    ws.Data.Dtmf.SendTimeIndex = 3;
    Decode();
    OptionRecord o = expected.Option;
    // PasswordOn is stored as one byte, so -1 comes back as 255; the expected record keeps only
    // its low byte.
    o.PasswordOn = static_cast<std::int16_t>(o.PasswordOn & 0xFF);
    EXPECT_EQ(ws.Data.Option, o);
    EXPECT_EQ(ws.Data.MonitorLock, expected.MonitorLock);
    EXPECT_EQ(ws.Data.BandSwitchUnlock, expected.BandSwitchUnlock);
    EXPECT_EQ(ws.Data.Dtmf.ANIEnable, expected.Dtmf.ANIEnable);
    EXPECT_EQ(ws.Data.Dtmf.SendTimeIndex, expected.Dtmf.SendTimeIndex);
  }
}

// Decoding bytes the encoder never writes: a 5 at 550 reads as OptionList18 0, while a 1 reads as
// 1 below, and 0xFF in the flag bytes 560 and 563 sets each flag to 1. OptionList4, 6 and 13 have
// no byte in the block, so Decode leaves them as they were.
TEST_F(OptionCodec, DecodingOddBytes) {
  ASSERT_TRUE(Encode().ok());
  ws.Data.Option.OptionList4 = 25;  // kept in the data file only
  ws.Data.Option.OptionList6 = 2;
  ws.Data.Option.OptionList13 = 1;
  ws.Image[550] = 5;
  ws.Image[560] = 0xFF;
  ws.Image[563] = 0xFF;
  Decode();
  const OptionRecord& o = ws.Data.Option;
  EXPECT_EQ(o.OptionList18, 0);
  EXPECT_EQ(o.OptionList14, 1);
  EXPECT_EQ(o.TailElimination, 1);
  EXPECT_EQ(ws.Data.MonitorLock, 1);
  EXPECT_EQ(ws.Data.BandSwitchUnlock, 1);
  // Each key is a single flag, so all three set give a sum of 3.
  EXPECT_EQ(o.FunctionKeys + o.InternalFunctionKeys + o.InitKey, 3);
  EXPECT_EQ(o.OptionList4, 25);
  EXPECT_EQ(o.OptionList6, 2);
  EXPECT_EQ(o.OptionList13, 1);
  ws.Image[550] = 1;
  Decode();
  EXPECT_EQ(ws.Data.Option.OptionList18, 1);
}

// The text takes seven bytes at 992 and the password six at 528. Shorter values are padded with
// zeros, longer ones cut, and trailing blanks are dropped while a blank before the NUL stays.
// Decoding returns the bytes up to the first zero and adds one NUL when the field was not full, so
// "Hi" comes back as "Hi\0" but "Welcome" has no NUL.
TEST_F(OptionCodec, PowerOnTextAndPassword) {
  struct Case {
    std::string text;
    Bytes stored;
    std::string decoded;
  };
  const Case texts[] = {
      {"Hi", {0x48, 0x69, 0, 0, 0, 0, 0}, "Hi\0"s},
      {"Welcome", {'W', 'e', 'l', 'c', 'o', 'm', 'e'}, "Welcome"},
      {"Welcome!", {'W', 'e', 'l', 'c', 'o', 'm', 'e'}, "Welcome"},
      {"Hi  ", {0x48, 0x69, 0, 0, 0, 0, 0}, "Hi\0"s},
      {"Hi \0"s, {0x48, 0x69, 0x20, 0, 0, 0, 0}, "Hi \0"s},  // a blank inside the value stays
      {"", {0, 0, 0, 0, 0, 0, 0}, "\0"s},
      {"\xE9t\xE9", {0xE9, 't', 0xE9, 0, 0, 0, 0}, "\xE9t\xE9\0"s},
  };
  for (const Case& c : texts) {
    ws.Data.Option.PowerOnText = c.text;
    ASSERT_TRUE(Encode().ok());
    // The byte 0xE9 case shows that bytes outside ASCII are stored unchanged, with no conversion.
    EXPECT_EQ(At(ws.Image, 992, 7), c.stored) << c.text;
    Decode();
    EXPECT_EQ(ws.Data.Option.PowerOnText, c.decoded) << c.text;
  }
  const Case passwords[] = {
      {"123456", {'1', '2', '3', '4', '5', '6'}, "123456"},
      {"12", {'1', '2', 0, 0, 0, 0}, "12\0"s},
      {"\0"s, {0, 0, 0, 0, 0, 0}, "\0"s},
  };
  for (const Case& c : passwords) {
    ws.Data.Option.PowerOnPassword = c.text;
    ASSERT_TRUE(Encode().ok());
    EXPECT_EQ(At(ws.Image, 528, 6), c.stored) << c.text;
    Decode();
    EXPECT_EQ(ws.Data.Option.PowerOnPassword, c.decoded) << c.text;
  }
  // 0xFF ends a text as 0x00 does.
  const Bytes radio{0xFF, 'A', 'B', 0, 0, 0, 0};
  // 0xFF in the first text byte gives an empty text, so "AB" after it is ignored; in the password
  // it cuts the value after "42", which again comes back with one NUL.
  std::copy(radio.begin(), radio.end(), ws.Image.bytes.begin() + 992);
  const Bytes pin{'4', '2', 0xFF, '9', '9', '9'};
  std::copy(pin.begin(), pin.end(), ws.Image.bytes.begin() + 528);
  Decode();
  EXPECT_EQ(ws.Data.Option.PowerOnText, "\0"s);
  EXPECT_EQ(ws.Data.Option.PowerOnPassword, "42\0"s);
}

// Each case puts one value outside its field's range. The encoder must fail with
// SetCommDataByOptionError, naming the field, the value and the range, and write nothing into
// 528..568 or 992..998.
TEST_F(OptionCodec, ValuesThatDoNotFitStopTheEncoderAndSayWhy) {
  const std::vector<std::pair<std::function<void(RadioDataSet&)>, const char*>> cases = {
      {[](auto& d) { d.Option.OptionList0 = 256; }, "OptionList0 256 is outside 0..255"},
      {[](auto& d) { d.Option.OptionChannel = -1; }, "OptionChannel -1 is outside 0..255"},
      {[](auto& d) { d.Option.OptionList14 = 2; }, "OptionList14 2 is outside 0..1"},
      {[](auto& d) { d.Option.InitKey = -1; }, "InitKey -1 is outside 0..1"},
      {[](auto& d) { d.Option.TailElimination = 3; }, "TailElimination 3 is outside 0..1"},
      {[](auto& d) { d.MonitorLock = 2; }, "MonitorLock 2 is outside 0..1"},
      {[](auto& d) { d.BandSwitchUnlock = 255; }, "BandSwitchUnlock 255 is outside 0..1"},
      {[](auto& d) { d.Option.OptionList17 = 1000; }, "OptionList17 1000 is outside 0..255"},
  };
  for (const auto& [spoil, detail] : cases) {
    SCOPED_TRACE(detail);
    ws.Data = RadioDataSet{};
    spoil(ws.Data);
    const Status status = Encode();
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error(), MakeError("SetCommDataByOptionError", detail));
    EXPECT_EQ(At(ws.Image, 528, 41), Bytes(41, 0x77));  // the block is left as it was
    EXPECT_EQ(At(ws.Image, 992, 7), Bytes(7, 0x77));
  }
  // Range errors come back in the Status only; no prompt is shown through ws.Prompts.
  EXPECT_TRUE(prompts.asked.empty());
}

TEST_F(OptionCodec, ScanAndAlertBytes) {
  ScanRecord& s = ws.Data.Scan;
  // The last four scan fields are stored one lower, with 0 wrapping to 0xFF: 1, 0, 255, 200 become
  // 0x00, 0xFF, 254, 199 at 954..957.
  s = ScanRecord{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 0, 255, 200};
  AlertRecord& a = ws.Data.Alert;
  a = AlertRecord{3, 2, 99, 10, 20, 30, 1, 0, 255, 1, 254, 5};
  const ScanRecord scan = s;
  const AlertRecord alert = a;
  // The paint shows the alert bytes that are skipped, 935 and 941, as 0x77.
  std::fill(ws.Image.bytes.begin() + 928, ws.Image.bytes.begin() + 960, 0x77);
  ASSERT_TRUE(SetCommDataByScan(ws.Data.Scan, ws.Identity, ws.Image).ok());
  ASSERT_TRUE(SetCommDataByAlert(ws.Data.Alert, ws.Identity, ws.Image).ok());
  EXPECT_EQ(At(ws.Image, 944, 14), (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0x00, 0xFF, 254, 199}));
  // The twelve alert fields fill 928..940 with 935 skipped; the field at 936 is stored one lower,
  // so 0 becomes 0xFF, while 255 at 937 is stored as it is.
  EXPECT_EQ(At(ws.Image, 928, 13), (Bytes{3, 2, 99, 10, 20, 30, 1, 0x77, 0xFF, 255, 1, 254, 5}));
  EXPECT_EQ(ws.Image[941], 0x77);
  s = ScanRecord{};
  a = AlertRecord{};
  GetCommDataByScan(ws.Image, ws.Identity, ws.Data.Scan);
  GetCommDataByAlert(ws.Image, ws.Identity, ws.Data.Alert);
  // Clearing the records before decoding proves both decoders add back the one they subtracted.
  EXPECT_EQ(s, scan);
  EXPECT_EQ(a, alert);

  ws.Image[936] = 199;  // emergency channel 200
  ws.Image[957] = 0;    // priority channel 1
  GetCommDataByScan(ws.Image, ws.Identity, ws.Data.Scan);
  GetCommDataByAlert(ws.Image, ws.Identity, ws.Data.Alert);
  EXPECT_EQ(a.AlarmChannel, 200);
  EXPECT_EQ(s.PriorityChannel2, 1);
}

// ResetDataSet overrides the fields set just before it, and EncodeImage writes the defaults with
// one default channel: "Welcome" as the text, an all-zero password and every option byte zero
// except the send time.
TEST_F(OptionCodec, NewDataSetEncodesItsDefaults) {
  ws.Data.Scan.ScanMode = 3;
  ws.Data.Option.PowerOnText = "x";
  ws.Data.Alert.AlarmChannel = 4;
  ResetDataSet(ws);
  ws.Data.Channels = {DefaultChannel(ws.Identity)};
  const Result<RadioImage> image = EncodeImage(ws.Data, ws.Identity);
  ASSERT_TRUE(image.ok());
  ws.Image = *image;
  EXPECT_EQ(At(ws.Image, 944, 14), (Bytes{0, 0, 0, 5, 5, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(At(ws.Image, 928, 13), (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0, 0, 1, 5}));
  EXPECT_EQ(At(ws.Image, 992, 7), (Bytes{'W', 'e', 'l', 'c', 'o', 'm', 'e'}));
  EXPECT_EQ(At(ws.Image, 528, 6), Bytes(6, 0));
  Bytes options(25, 0);
  options[562 - 544] = 1;  // DTMF send time 50 ms
  EXPECT_EQ(At(ws.Image, 544, 25), options);
  EXPECT_EQ(At(ws.Image, 704, 4), (Bytes{0x04, 0x45, 0x00, 0x00}));  // the VFO at 445 MHz

  // A fresh workspace decodes the image with DecodeAll; matching records and the one channel show
  // that the encoder and decoder agree on the defaults.
  Workspace decoded;
  decoded.Image = ws.Image;
  DecodeAll(decoded);
  EXPECT_EQ(decoded.Data.Option, ws.Data.Option);
  EXPECT_EQ(decoded.Data.Scan, ws.Data.Scan);
  EXPECT_EQ(decoded.Data.Alert, ws.Data.Alert);
  ASSERT_EQ(decoded.Data.Channels.size(), 1u);
  EXPECT_EQ(decoded.Data.Channels[0].RxFreq.Record(), "044500000");
}

// A channel numbered 300 and in use makes EncodeAll fail with SetCommDataByFrequencyError. By then
// the scan byte 947 already holds 9, while the power-on text at 992 still reads zero, so the
// option encoder never ran.
TEST_F(OptionCodec, FailedChannelsKeepTheOptionEncoderFromRunning) {
  ChannelRecord bad = BlankChannel(300);
  bad.InUse = 1;
  ws.Data.Channels = {bad};
  ws.Data.Scan.LookBackTimeA = 9;
  FillImageDefaults(ws.Image);
  const Status status = EncodeAll(ws.Data, ws.Identity, ws.Image);
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().text, "SetCommDataByFrequencyError");
  EXPECT_EQ(ws.Image[947], 9);                   // scan written before
  EXPECT_EQ(At(ws.Image, 992, 7), Bytes(7, 0));  // no power-on text
  // EncodeImage gives no image at all, only the first error.
  const Result<RadioImage> image = EncodeImage(ws.Data, ws.Identity);
  ASSERT_FALSE(image.ok());
  // Both entry points report the same first error.
  EXPECT_EQ(image.error(), status.error());
  EXPECT_TRUE(prompts.asked.empty());
}

}  // namespace
}  // namespace tr716
