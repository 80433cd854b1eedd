/*
 * Tests the codec that writes a list of channel records into fixed places of a radio image and
 * reads them back. The ChannelCodec fixture refills the image with its defaults before each
 * encode, so every case starts from the same bytes, and it decodes straight into the workspace's
 * channel list. The cases pin down several things: where slots, bitmap bits, field bits and code
 * bytes land; how names and codes are padded or cut; which values stop the encoder and with what
 * message; and that list order does not matter. A varied list of 203 channels and a seeded fuzz
 * over random images check that decoding and encoding round-trip.
 */
#include "model/channel_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "common/image_bytes.h"
#include "image/encode_all.h"
#include "model/channel_list.h"
#include "model/channel_rules.h"
#include "model/model_identity.h"
#include "model/option_codec.h"
#include "model/value_encodings.h"
#include "prompt_recorder.h"

namespace tr716 {
namespace {

using testing::At;
using testing::Bytes;
using testing::ModelFixture;

// Start of a slot's 32-byte record in the run at 0x2000, where the index is the channel number
// minus one. For example, RecordOf(5), for channel 6, is 0x2000 + 160 = 0x20A0.
constexpr std::size_t RecordOf(int index) { return 0x2000 + 32 * static_cast<std::size_t>(index); }

// A channel in use at "040012500". Its first eight digits are stored packed, as the bytes 04 00 12
// 50.
ChannelRecord Channel(int number) {
  ChannelRecord c = BlankChannel(number);
  c.InUse = 1;
  c.RxFreq = FrequencyField::FromRecord("040012500");
  return c;
}

class ChannelCodec : public ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    // Without this, a Decode with no Encode before it would read an empty image instead of the
    // default fill that holds the VFO.
    FillImageDefaults(ws.Image);
  }
  // Encodes the list into a freshly filled image.
  Status Encode(std::vector<ChannelRecord> channels) {
    ws.Data.Channels = std::move(channels);
    // The refill clears bytes left by an earlier case. The failure cases rely on this, because
    // they expect records the encoder never reached to read as zero.
    FillImageDefaults(ws.Image);
    return SetCommDataByFrequency(ws.Data.Channels, ws.Identity, ws.Image);
  }
  // Decodes into the existing list rather than a fresh one. Fields kept only in the channel file
  // survive for channels already in it, as FullListRoundTrip shows.
  void Decode() { GetCommDataByFrequency(ws.Image, ws.Identity, ws.Data.Channels); }
};

// The bitmap at 256 marks channels in use, and the one at 288 marks scanned channels. A cleared
// bit means yes, in byte base + index / 8 at bit index % 8. The PA and PB share byte 25 of each
// bitmap.
TEST_F(ChannelCodec, BitmapsAndPlacesOfTheSlots) {
  ChannelRecord skipped = Channel(10);
  skipped.ScanSkip = 1;
  ChannelRecord unused = Channel(12);
  unused.InUse = 0;
  ASSERT_TRUE(Encode({Channel(10), Channel(201), Channel(202), Channel(203)}).ok());
  EXPECT_EQ(ws.Image[257], 0xFD);  // index 9: bit 1 of 256 + 1
  EXPECT_EQ(ws.Image[289], 0xFD);
  EXPECT_EQ(ws.Image[281], 0xFC);  // PA (index 200) bit 0 and PB (201) bit 1 of 256 + 25
  EXPECT_EQ(ws.Image[313], 0xFC);
  // The VFO (index 202) has no bit. If it had one, bit 2 of byte 281 would be cleared too and the
  // byte would read 0xF8.
  for (std::size_t i = 256; i < 512; ++i)
    if (i != 257 && i != 289 && i != 281 && i != 313) ASSERT_EQ(ws.Image[i], 0xFF) << i;
  // The PA, PB and VFO records lie outside the run at 0x2000, yet they store the frequency the
  // same way.
  EXPECT_EQ(At(ws.Image, RecordOf(9), 4), (Bytes{0x04, 0x00, 0x12, 0x50}));
  EXPECT_EQ(At(ws.Image, 640, 4), (Bytes{0x04, 0x00, 0x12, 0x50}));  // PA
  EXPECT_EQ(At(ws.Image, 608, 4), (Bytes{0x04, 0x00, 0x12, 0x50}));  // PB
  EXPECT_EQ(At(ws.Image, 704, 4), (Bytes{0x04, 0x00, 0x12, 0x50}));  // VFO
  // Only the numbered channel has code bytes.
  for (std::size_t i = 1536; i < 2536; ++i) ASSERT_EQ(ws.Image[i], 0) << i;

  // Channel 12 is not in use, so it gets no presence bit. Its scan bit is still cleared, and its
  // record is still written.
  ASSERT_TRUE(Encode({skipped, unused}).ok());
  EXPECT_EQ(ws.Image[257], 0xFD);
  EXPECT_EQ(ws.Image[289], 0xF7);  // 10 skipped keeps its bit, 12 (bit 3) is scanned
  EXPECT_EQ(At(ws.Image, RecordOf(11), 4), (Bytes{0x04, 0x00, 0x12, 0x50}));  // written, yet empty
}

// One field set, the bytes it gives, and the field read back.
TEST_F(ChannelCodec, FieldBytesAndBits) {
  // Each case gives a change to the record, the bytes it must give, and how decoding changes the
  // expected record.
  struct Case {
    const char* what;
    std::function<void(ChannelRecord&)> set;
    std::vector<std::pair<std::size_t, std::uint8_t>> bytes;  // offset in the record, value
    std::function<void(ChannelRecord&)> expectAfterDecode;    // adjusts the expected record
  };
  const auto same = [](ChannelRecord&) {};
  // The bytes show the layout. Byte 9 packs TX inhibit (bit 0), reverse (bit 1), bandwidth (bits 2
  // to 3) and the TX DCS high bit (0x20). Byte 10 packs the offset direction (bits 0 to 1), power
  // (bits 2 to 3) and the RX DCS high bit. Bytes 14 and 15 hold the low DCS bytes: 0x1A5 gives
  // 0xA5 and 300 gives 0x2C.
  const std::vector<Case> cases = {
      {"step", [](auto& c) { c.StepIndex = 9; }, {{8, 9}}, same},
      {"tx inhibit + reverse",
       [](auto& c) {
         c.TxInhibit = 1;
         c.Reverse = 1;
       },
       {{9, 0x03}},
       same},
      {"bandwidth 12.5", [](auto& c) { c.Bandwidth = 2; }, {{9, 0x08}}, same},
      {"tx dcs 0x1A5",
       [](auto& c) { c.TxDcs = 0x1A5; },
       {{9, 0x20}, {14, 0xA5}},
       [](auto& c) { c.TxDcsHigh = 1; }},
      {"rx dcs 300 inverted",
       [](auto& c) {
         c.RxDcs = 300;
         c.RxDcsInvert = 1;
       },
       {{10, 0x30}, {15, 0x2C}},
       [](auto& c) { c.RxDcsHigh = 1; }},
      {"stale dcs high bit",
       [](auto& c) {
         c.TxDcs = 5;
         c.TxDcsHigh = 1;
       },
       {{9, 0x00}, {14, 5}},
       [](auto& c) { c.TxDcsHigh = 0; }},
      {"pttid decode + tx dcs invert",
       [](auto& c) {
         c.PttIdDecode = 1;
         c.TxDcsInvert = 1;
       },
       {{9, 0x50}},
       same},
      {"offset -", [](auto& c) { c.OffsetDir = 1; }, {{10, 0x02}}, same},
      {"offset +", [](auto& c) { c.OffsetDir = 2; }, {{10, 0x03}}, same},
      {"offset below 0 is off",
       [](auto& c) { c.OffsetDir = -4; },
       {{10, 0x00}},
       [](auto& c) { c.OffsetDir = 0; }},
      {"power 2, compander, talkaround",
       [](auto& c) {
         c.TxPower = 2;
         c.Compander = 1;
         c.Talkaround = 1;
       },
       {{10, 0xC8}},
       same},
      {"power 3 reads as 2",
       [](auto& c) { c.TxPower = 3; },
       {{10, 0x0C}},
       [](auto& c) { c.TxPower = 2; }},
      {"tone modes + dtmf code",
       [](auto& c) {
         c.TxToneMode = 1;
         c.RxToneMode = 2;
         c.DtmfCode = 15;
       },
       {{11, 0xF9}},
       same},
      {"ctcss",
       [](auto& c) {
         c.TxCtcss = 50;
         c.RxCtcss = 255;
       },
       {{12, 50}, {13, 255}},
       same},
      {"signalling",
       [](auto& c) {
         c.SignalType = 3;
         c.TwoToneEntry = 31;
         c.FiveToneEntry = 99;
       },
       {{16, 3}, {17, 31}, {18, 99}},
       same},
      {"busy lock, spare6",
       [](auto& c) {
         c.BusyLock = 2;
         c.Spare6 = 200;
       },
       {{26, 2}, {27, 200}},
       same},
      {"ptt ids",
       [](auto& c) {
         c.DtmfPttId = 3;
         c.FiveTonePttId = 2;
       },
       {{28, 0x23}},
       same},
      {"squelch, scrambler",
       [](auto& c) {
         c.SquelchMode = 4;
         c.Scrambler = 1;
       },
       {{29, 4}, {30, 1}},
       same},
      {"offset digits",
       [](auto& c) { c.TxOffset = FrequencyField::FromRecord("000500000"); },
       {{4, 0x00}, {5, 0x05}, {6, 0x00}, {7, 0x00}},
       same},
      {"offset on the 6.25 kHz grid",
       [](auto& c) { c.TxOffset = FrequencyField::FromRecord("000000625"); },
       {{7, 0x62}},
       same},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ChannelRecord ch = Channel(6);
    // A lone NUL is how a decoded empty name comes back, so the decoded record can equal the one
    // encoded.
    ch.Name = std::string(1, '\0');
    c.set(ch);
    ASSERT_TRUE(Encode({ch}).ok());
    for (const auto& [offset, value] : c.bytes)
      EXPECT_EQ(ws.Image[RecordOf(5) + offset], value) << offset;
    // The last record byte is never written by any field.
    EXPECT_EQ(ws.Image[RecordOf(5) + 31], 0x00);

    ChannelRecord expected = ch;
    c.expectAfterDecode(expected);
    Decode();
    ASSERT_EQ(ws.Data.Channels.size(), 2u);  // with the VFO of the default fill
    EXPECT_EQ(ws.Data.Channels[0], expected);
  }
  // Bits the encoder never writes: a stored offset code 1 reads as "off".
  ASSERT_TRUE(Encode({Channel(6)}).ok());
  // The encoder stores off, minus and plus as codes 0, 2 and 3, so code 1 only appears in an image
  // made elsewhere.
  ws.Image[RecordOf(5) + 10] = 0x01;
  Decode();
  EXPECT_EQ(ws.Data.Channels[0].OffsetDir, 0);
}

TEST_F(ChannelCodec, NamesAndCodes) {
  using namespace std::string_literals;
  struct Case {
    std::string name;
    Bytes stored;
    std::string decoded;
  };
  // On encode, names are padded with blanks to seven bytes, and an empty name or a lone NUL is
  // stored as zeros. On decode, trailing blanks are dropped and a NUL is added when the name is
  // shorter than seven. A byte above 0x7F passes through unchanged.
  const Case cases[] = {
      {"AB", {0x41, 0x42, 0x20, 0x20, 0x20, 0x20, 0x20}, "AB\0"s},
      {"", {0, 0, 0, 0, 0, 0, 0}, "\0"s},
      {"\0"s, {0, 0, 0, 0, 0, 0, 0}, "\0"s},
      {"AB  \0"s, {0x41, 0x42, 0x20, 0x20, 0x20, 0x20, 0x20}, "AB\0"s},
      {"Relay 7", {'R', 'e', 'l', 'a', 'y', ' ', '7'}, "Relay 7"},
      {"Caf\xE9", {'C', 'a', 'f', 0xE9, 0x20, 0x20, 0x20}, "Caf\xE9\0"s},
  };
  for (const Case& c : cases) {
    ChannelRecord ch = Channel(1);
    ch.Name = c.name;
    ASSERT_TRUE(Encode({ch}).ok());
    EXPECT_EQ(At(ws.Image, RecordOf(0) + 19, 7), c.stored) << c.name;
    Decode();
    EXPECT_EQ(ws.Data.Channels.at(0).Name, c.decoded) << c.name;
  }

  // Only seven characters fit; the rest is cut and the channel is written.
  ChannelRecord longName = Channel(1);
  longName.Name = "Too long";
  ASSERT_TRUE(Encode({longName}).ok());
  EXPECT_EQ(At(ws.Image, RecordOf(0) + 19, 7), (Bytes{'T', 'o', 'o', ' ', 'l', 'o', 'n'}));
  EXPECT_TRUE(prompts.asked.empty());

  // Codes become one digit value per byte. Hex letters are taken in either case, short codes are
  // padded with zeros, and a sixth digit is dropped.
  const std::pair<std::string, Bytes> codes[] = {{"12", {1, 2, 0, 0, 0}},
                                                 {"", {0, 0, 0, 0, 0}},
                                                 {"0AbF9", {0, 10, 11, 15, 9}},
                                                 {"123456", {1, 2, 3, 4, 5}}};
  for (const auto& [code, stored] : codes) {
    ChannelRecord ch = Channel(200);
    ch.ChannelCode = code;
    ASSERT_TRUE(Encode({ch}).ok());
    // Code bytes follow slot order from 1536, five per channel. Channel 200 is at 1536 + 995 =
    // 2531.
    EXPECT_EQ(At(ws.Image, 1536 + 5 * 199, 5), stored) << code;
  }
  ASSERT_TRUE(Encode({Channel(1)}).ok());
  const Bytes raw{0x01, 0x02, 0x10, 0xFF, 0x0F};
  std::copy(raw.begin(), raw.end(), ws.Image.bytes.begin() + 1536);
  Decode();
  // 0x10 and 0xFF become '0', and 0x0F becomes 'F'.
  EXPECT_EQ(ws.Data.Channels.at(0).ChannelCode, "1200F");  // bytes above 15 read as 0
  ws.Image[1536] = 1;
  ws.Image[1537] = 2;
  // A zero digit decodes as '0', so the code always comes back with five characters.
  ws.Image[1538] = ws.Image[1539] = ws.Image[1540] = 0;
  Decode();
  EXPECT_EQ(ws.Data.Channels.at(0).ChannelCode, "12000");
}

TEST_F(ChannelCodec, RecordsThatDoNotFitStopTheEncoderAndSayWhy) {
  struct Case {
    std::function<void(ChannelRecord&)> spoil;
    // The grid numbers a channel one below ChannelNo. The PA and VFO use names rather than
    // numbers.
    const char* detail;  // channel number 3 is the grid's channel "2"
  };
  const std::vector<Case> cases = {
      {[](auto& c) { c.ChannelNo = 0; }, "Channel number 0: the radio has no slot for it (1..203)"},
      {[](auto& c) { c.ChannelNo = 204; },
       "Channel number 204: the radio has no slot for it (1..203)"},
      {[](auto& c) { c.ChannelNo = -5; },
       "Channel number -5: the radio has no slot for it (1..203)"},
      {[](auto& c) { c.StepIndex = 256; }, "Channel 2: StepIndex 256 is outside 0..255"},
      {[](auto& c) { c.TxCtcss = -1; }, "Channel 2: TxCtcss -1 is outside 0..255"},
      {[](auto& c) { c.Bandwidth = 4; }, "Channel 2: Bandwidth 4 is outside 0..3"},
      {[](auto& c) { c.OffsetDir = 3; }, "Channel 2: OffsetDir 3 is outside 0..2"},
      {[](auto& c) { c.TxInhibit = 2; }, "Channel 2: TxInhibit 2 is outside 0..1"},
      {[](auto& c) { c.TxDcs = 512; }, "Channel 2: TxDcs 512 is outside 0..511"},
      {[](auto& c) { c.RxDcs = -1; }, "Channel 2: RxDcs -1 is outside 0..511"},
      {[](auto& c) { c.DtmfCode = 16; }, "Channel 2: DtmfCode 16 is outside 0..15"},
      {[](auto& c) { c.FiveTonePttId = 16; }, "Channel 2: FiveTonePttId 16 is outside 0..15"},
      {[](auto& c) { c.ChannelCode = "12G"; },
       "Channel 2: PTT-ID code \"12G\" is not five hexadecimal digits"},
      {[](auto& c) { c.TxOffset = FrequencyField::FromRecord("00050"); },
       "Channel 2: offset \"00050\" is not nine digits"},
      {[](auto& c) { c.TxOffset = FrequencyField::FromRecord(""); },
       "Channel 2: offset \"\" is not nine digits"},
      {[](auto& c) { c.TxOffset = FrequencyField::FromRecord("00000000A"); },
       "Channel 2: offset \"00000000A\" is not nine digits"},
      {[](auto& c) { c.RxFreq = FrequencyField::FromRecord("04001A500"); },
       "Channel 2: receive frequency \"04001A500\" is not a frequency"},
      {[](auto& c) { c.RxFreq = FrequencyField::FromRecord("0400-2500"); },
       "Channel 2: receive frequency \"0400-2500\" is not a frequency"},
      {[](auto& c) { c.RxFreq = FrequencyField::FromRecord("0400125000"); },
       "Channel 2: receive frequency \"0400125000\" is not a frequency"},
      {[](auto& c) { c.OffsetDir = 1, c.TxOffset = FrequencyField::FromRecord("000500000"); },
       "Channel 2: the transmit frequency 395.12500 MHz is outside the transmit band Rx(400 - "
       "489.9950 MHz) Tx(400 - 489.9950 MHz)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.detail);
    ChannelRecord bad = Channel(3);
    c.spoil(bad);
    // The bad channel sits between two good ones, so the check below shows where the encoder
    // stopped.
    const Status status = Encode({Channel(1), bad, Channel(4)});
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error(), MakeError("SetCommDataByFrequencyError", c.detail));
    // The channel before stays written; the bad one and the ones after are not.
    EXPECT_EQ(ws.Image[256], 0xFE);
    EXPECT_EQ(At(ws.Image, RecordOf(0), 4), (Bytes{0x04, 0x00, 0x12, 0x50}));
    // These records still hold the zeros of the default fill, because nothing was written into
    // them.
    EXPECT_EQ(At(ws.Image, RecordOf(2), 32), Bytes(32, 0));
    EXPECT_EQ(At(ws.Image, RecordOf(3), 32), Bytes(32, 0));
  }
  EXPECT_TRUE(prompts.asked.empty());  // the encoder tells nobody; its caller does
  // The PA, PB and VFO have no code bytes, so their code field is not checked; the PA is
  // named as the grid shows it.
  ChannelRecord pa = Channel(201);
  pa.ChannelCode = "zz";
  EXPECT_TRUE(Encode({pa}).ok());
  // A range check still applies to the PA, and its message names it "PA".
  pa.Bandwidth = 9;
  EXPECT_EQ(Encode({pa}).error().detail, "Channel PA: Bandwidth 9 is outside 0..3");
}

TEST_F(ChannelCodec, ListOrderDoesNotChangeTheImage) {
  ASSERT_TRUE(Encode({Channel(1), Channel(3), Channel(5)}).ok());
  // A copy is taken because the next Encode refills ws.Image.
  const RadioImage ascending = ws.Image;
  ASSERT_TRUE(
      Encode({Channel(5), Channel(1), Channel(3)}).ok());  // e.g. after a paste to a new number
  EXPECT_EQ(ws.Image.bytes, ascending.bytes);
  // Decoding walks the slots, not the list, so the numbers come back ascending.
  Decode();
  std::vector<int> numbers;
  for (const auto& c : ws.Data.Channels) numbers.push_back(c.ChannelNo);
  EXPECT_EQ(numbers,
            (std::vector<int>{1, 3, 5, 203}));  // slot order; the filled VFO slot is present
}

TEST_F(ChannelCodec, DefaultFilledImageHoldsOnlyTheVfo) {
  // These stale entries are dropped: the decode result depends only on the image's bits and slots.
  ws.Data.Channels = {Channel(1), Channel(203)};
  Decode();
  ASSERT_EQ(ws.Data.Channels.size(), 1u);
  const ChannelRecord& vfo = ws.Data.Channels[0];
  EXPECT_EQ(vfo.ChannelNo, 203);
  EXPECT_EQ(vfo.InUse, 1);
  EXPECT_EQ(vfo.RxFreq.Record(), "000000000");
  EXPECT_EQ(vfo.TxOffset.Record(), "000000000");
  EXPECT_EQ(vfo.Name, std::string(1, '\0'));
  EXPECT_EQ(vfo.TxCtcss, 0);

  // A slot marked present but without a decimal frequency is left out; so is a VFO of FF.
  ws.Image[256] = 0xFE;
  for (std::size_t i = 0; i < 4; ++i) ws.Image[RecordOf(0) + i] = 0xFF;
  // 0x0A is not a packed decimal byte, so the VFO slot is dropped as well.
  ws.Image[704] = 0x0A;
  Decode();
  EXPECT_TRUE(ws.Data.Channels.empty());
}

// 203 channels with every stored field varied.
std::vector<ChannelRecord> FullList() {
  std::vector<ChannelRecord> list;
  const char* names[] = {"", "A", "AB", "Relay 7", "  x", "Caf\xE9", "1234567"};
  // Each field cycles with its own period over i = n - 1, so neighbouring channels differ in every
  // stored field.
  for (int n = 1; n <= 203; ++n) {
    ChannelRecord c = BlankChannel(n);
    const int i = n - 1;
    c.InUse = 1;
    c.ScanSkip = n % 3 == 0;
    static const char* freqs[] = {"040012500", "014400625", "040000833", "048999500",
                                  "000000000", "043500875", "013600250"};
    c.RxFreq = FrequencyField::FromRecord(freqs[i % 7]);
    // Every fifth channel has no offset. For the rest the offset is i * 2500, written as nine
    // digits; for example, i = 3 gives "000007500".
    c.TxOffset =
        FrequencyField::FromRecord((i % 5 == 0) ? "000000000" : FormatFixed(i * 2500, 9, 0));
    std::string name = names[i % 7];
    // Names shorter than seven get the trailing NUL that decoding adds, so the round trip compares
    // equal.
    if (name.size() < 7) name += '\0';
    c.Name = name;
    c.StepIndex = static_cast<std::int16_t>(i % 10);
    c.TxInhibit = i % 2;
    c.Bandwidth = i % 3;
    c.TxDcsInvert = (i / 2) % 2;
    c.OffsetDir = i % 3;
    c.TxPower = (i / 3) % 3;
    c.Talkaround = (i / 4) % 2;
    c.RxDcsInvert = (i / 5) % 2;
    c.Compander = (i / 6) % 2;
    c.TxToneMode = i % 3;
    c.RxToneMode = (i + 1) % 3;
    c.TxCtcss = static_cast<std::int16_t>(i % 51);
    c.RxCtcss = static_cast<std::int16_t>((i * 7) % 51);
    c.TxDcs = static_cast<std::int16_t>((i * 37) % 512);
    c.RxDcs = static_cast<std::int16_t>((i * 53 + 100) % 512);
    // The high flags are set from the values, just as decoding sets them, so they survive the
    // round trip.
    c.TxDcsHigh = c.TxDcs / 256;
    c.RxDcsHigh = c.RxDcs / 256;
    c.SignalType = i % 4;
    c.TwoToneEntry = static_cast<std::int16_t>(i % 32);
    c.FiveToneEntry = static_cast<std::int16_t>(i % 100);
    c.Reverse = (i / 7) % 2;
    c.Scrambler = i % 2;
    c.DtmfPttId = i % 4;
    c.FiveTonePttId = (i + 2) % 4;
    c.SquelchMode = i % 5;
    c.DtmfCode = i % 16;
    c.BusyLock = i % 3;
    c.Spare6 = static_cast<std::int16_t>(i % 256);
    c.PttIdDecode = (i / 8) % 2;
    const char hex[] = "0123456789ABCDEF";
    // Only channels 1 to 200 have code bytes. The PA, PB and VFO take "00000", since that is what
    // a fresh decode gives them.
    c.ChannelCode = n <= 200
                        ? std::string{hex[i % 16], hex[(i / 16) % 16], '0', hex[(i * 3) % 16], 'F'}
                        : "00000";
    // Kept only in the channel file.
    c.Spare1 = static_cast<std::int16_t>(n);
    c.PttId = n % 2;
    c.ExtraDisplay = n % 4;
    // The channel rules refuse a shift out of the transmit band; such a channel here does not
    // transmit, so every bit still travels.
    if (TransmitBandProblem(c, ModelIdentity{})) c.TxInhibit = 1;
    list.push_back(c);
  }
  return list;
}

TEST_F(ChannelCodec, FullListRoundTrip) {
  // Encoding has to succeed because FullList already cleared every transmit-band problem.
  const std::vector<ChannelRecord> list = FullList();
  ASSERT_TRUE(Encode(list).ok());
  const RadioImage image = ws.Image;

  // Decoded over the same list, the file-only fields are kept: the list comes back whole.
  Decode();
  EXPECT_EQ(ws.Data.Channels, list);

  // Into a data set without those channels, the file-only fields start from zero.
  Workspace fresh;
  fresh.Image = image;
  GetCommDataByFrequency(fresh.Image, fresh.Identity, fresh.Data.Channels);
  ASSERT_EQ(fresh.Data.Channels.size(), list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    ChannelRecord expected = list[i];
    expected.Spare1 = expected.PttId = expected.ExtraDisplay = 0;
    // The VFO has no scan bit, so a fresh decode cannot restore its ScanSkip.
    if (expected.ChannelNo == 203) expected.ScanSkip = 0;
    EXPECT_EQ(fresh.Data.Channels[i], expected) << i;
  }
  // Re-encoding what was decoded gives the same bytes.
  FillImageDefaults(fresh.Image);
  EXPECT_TRUE(SetCommDataByFrequency(fresh.Data.Channels, fresh.Identity, fresh.Image).ok());
  EXPECT_EQ(fresh.Image.bytes, image.bytes);
}

// True when offset lies in a channel name whose seven bytes are all blanks: a name of
// blanks only is the empty name to the radio, and the second encode writes it as 0x00.
bool InBlankName(const RadioImage& image, std::size_t offset) {
  // Each slot's name is at offset 19 of its record. The loop ends at the first slot whose name
  // covers the offset.
  for (int index = 0; index < kChannelSlots; ++index) {
    const std::size_t name = chmap::SlotOf(index)->record + 19;
    if (offset >= name && offset < name + 7)
      return std::all_of(image.bytes.begin() + name, image.bytes.begin() + name + 7,
                         [](std::uint8_t b) { return b == 0x20; });
  }
  return false;
}

// Decoding accepts any image, and what it decodes always encodes again, to an image that
// decodes and encodes to itself (up to names of blanks only).
TEST(CodecFuzz, AnyImageDecodesToRecordsThatEncode) {
  // Scan, alert, channels and option, both ways.
  const BlockCodecs& all = DefaultBlockCodecs();
  // A subset of the default codecs: the unconditional ones, the first guarded one, and the first
  // four decoders.
  const BlockCodecs codecs{
      all.unconditional, {all.guarded[0]}, {all.decoders.begin(), all.decoders.begin() + 4}};
  // Decodes, refills the defaults and encodes again. It returns false when encoding fails, or when
  // a channel outside the transmit band would have been accepted had it been allowed to transmit.
  const auto roundTrip = [&codecs](Workspace& ws) {
    DecodeAll(ws, codecs);
    FillImageDefaults(ws.Image);
    // A channel whose shift leaves the transmit band is refused, by name; kept from
    // transmitting, it encodes.
    bool outside = false;
    for (ChannelRecord& c : ws.Data.Channels) {
      // Setting TX inhibit is what lets such a channel encode. The check below proves the channel
      // would otherwise have been refused.
      if (TransmitBandProblem(c, ws.Identity)) outside = true, c.TxInhibit = 1;
    }
    if (outside) {
      // The copy clears the inhibit and encodes into a scratch image, so the real data and image
      // stay untouched.
      RadioDataSet shifted = ws.Data;
      for (ChannelRecord& c : shifted.Channels) c.TxInhibit = 0;
      RadioImage scratch = ws.Image;
      const Status refused = EncodeAll(shifted, ws.Identity, scratch, codecs);
      if (refused.ok() && std::any_of(shifted.Channels.begin(), shifted.Channels.end(),
                                      [&](const ChannelRecord& c) {
                                        return TransmitBandProblem(c, ws.Identity).has_value();
                                      }))
        return false;
    }
    return EncodeAll(ws.Data, ws.Identity, ws.Image, codecs).ok();
  };
  // A fixed seed keeps every run on the same images, so a failure can be repeated.
  std::mt19937 random(716);
  std::size_t decodedChannels = 0;
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    Workspace ws;
    // Mostly packed-decimal bytes, so that many slots hold a frequency.
    std::uniform_int_distribution<int> kind(0, 9), byte(0, 255), digit(0, 9);
    // Per byte: 3 in 10 are any value, 1 in 10 are 0x00, 1 in 10 are 0xFF, and half are two
    // decimal digits packed.
    for (auto& b : ws.Image.bytes) {
      const int k = kind(random);
      b = static_cast<std::uint8_t>(k < 3   ? byte(random)
                                    : k < 4 ? 0x00
                                    : k < 5 ? 0xFF
                                            : digit(random) * 16 + digit(random));
    }
    ASSERT_TRUE(roundTrip(ws));
    decodedChannels += ws.Data.Channels.size();
    // Random bytes can differ from what encoding writes, so stability is checked from the first
    // re-encoded image on.
    const RadioImage first = ws.Image;
    ASSERT_TRUE(roundTrip(ws));
    const RadioImage second = ws.Image;
    // The second image may differ from the first only inside names made entirely of blanks, which
    // the second encode stores as zeros.
    for (std::size_t i = 0; i < kImageSize; ++i)
      if (second[i] != first[i] && !InBlankName(first, i))
        ADD_FAILURE() << "offset " << i << ": " << int(first[i]) << " then " << int(second[i]);
    ASSERT_TRUE(roundTrip(ws));
    // By the third pass, even the blank names have settled, so the whole image must match.
    ASSERT_EQ(ws.Image.bytes, second.bytes);
  }
  EXPECT_GT(decodedChannels, 200u * 20);  // the images really exercised the channel slots
}

}  // namespace
}  // namespace tr716
