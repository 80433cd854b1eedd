// The 5-tone block of the radio image: byte fixtures for the encoder, the decoder's repairs
// of erased or oversized values, and the refusals that keep every code inside its slot.
#include "signalling/five_tone_codec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "common/image_bytes.h"
#include "image/data_set.h"
#include "image/encode_all.h"
#include "image/workspace.h"
#include "model/model_identity.h"
#include "model/radio_image.h"
#include "model/value_encodings.h"
#include "signalling/five_tone_record.h"
#include "signalling/signalling_defaults.h"

namespace tr716 {
namespace {

using testing::At;
using testing::Bytes;

class FiveToneCodec : public testing::ImageFixture {
 protected:
  // Each test starts from the default 5-tone record, not an empty one.
  FiveToneCodec() { data.FiveTone = DefaultFiveToneRecord(); }
  // Encode and Decode carry the decode time with the 5-tone record, since both codec calls take
  // it.
  Status Encode() { return SetCommDataBy5Tone(data.FiveTone, data.DecodeTime, identity, image); }
  void Decode() { GetCommDataBy5Tone(image, identity, data.FiveTone, data.DecodeTime); }
};

TEST_F(FiveToneCodec, CallListEntryBytes) {
  FiveToneCall& e = data.FiveTone.CallList[0];
  // The first two fields are zero, and Empty 0 marks the entry in use. The next three are standard
  // 6, length 5 and duration 10.
  e = FiveToneCall{0, 0, 6, 5, 10, "12E45", "AB"};
  ASSERT_TRUE(Encode().ok());
  // Byte 1 is the standard, byte 2 the length and byte 3 the duration. Odd digit counts are padded
  // with an E nibble, so "12E45" packs to 0x12 0xE4 0x5E.
  Bytes expected = {0x00, 0x06, 0x05, 0x0A, 0x12, 0xE4, 0x5E};
  // The 40-digit area runs from offset 4 to 23. The unused bytes of it are zero.
  expected.insert(expected.end(), 17, 0x00);
  // The name fills 7 bytes from offset 24, padded with blanks, and byte 31 is zero.
  expected.insert(expected.end(), {0x41, 0x42, 0x20, 0x20, 0x20, 0x20, 0x20, 0x00});
  EXPECT_EQ(At(image, 3328, 32), expected);

  // Clearing the entry first makes every checked value come from the image.
  data.FiveTone.CallList[0] = {};
  Decode();
  const FiveToneCall& back = data.FiveTone.CallList[0];
  EXPECT_EQ(back.Empty, 0);
  EXPECT_EQ(back.Standard, 6);
  EXPECT_EQ(back.Length, 5);
  EXPECT_EQ(back.Duration, 10);
  EXPECT_EQ(back.Code, "12E45");
  EXPECT_EQ(back.Name, "AB     ");  // the blanks are read as characters; the value is AB
}

TEST_F(FiveToneCodec, SettingsOwnIdAndPttIdBytes) {
  FiveToneRecord& r = data.FiveTone;
  r.KeptByte = 9;
  r.DecodeResponse = 2;
  r.Standard = 13;
  r.OwnID = "12345";
  r.OwnIDLength = 3;  // digits from the length on are written as 0
  r.ToneDuration = 10;
  r.ResetTime = 250;
  r.PreSendDelay = 1;
  r.PostSendDelay = 255;
  r.PauseTime = 75;
  r.FirstDigitDelay = 33;
  r.SideTone = 1;
  r.ANISeparator = 10;
  r.PauseCode = 15;
  r.PauseCodeTime = 200;
  data.DecodeTime = 200;
  r.PTTIDBegin.Code = "123";
  r.PTTIDBegin.Length = 3;
  r.PTTIDEnd.Code = "1";
  r.PTTIDEnd.Length = 4;  // extended with E
  r.PTTIDEnd.Standard = 9;
  image[810] = 0x5A;  // not this codec's byte
  ASSERT_TRUE(Encode().ok());
  // Offsets 800 to 820 hold, in order: kept byte, decode response, standard, own-ID length, tone
  // duration, five own-ID digits, untouched byte 810, pre-send, post-send, pause, reset, first
  // digit, side tone, ANI separator, pause code, pause code time and decode time.
  EXPECT_EQ(At(image, 800, 21), (Bytes{9, 2,   13, 3,   10, 1, 2,  3,  0,   0,  0x5A,
                                       1, 255, 75, 250, 33, 1, 10, 15, 200, 200}));
  // PTT-ID begin at 864 uses the call-entry layout: standard 0, length 3, default duration 7, then
  // "123" padded with E.
  EXPECT_EQ(At(image, 864, 6), (Bytes{0x00, 0x00, 0x03, 0x07, 0x12, 0x3E}));
  // PTT-ID end is at 880. The single digit is extended with E to its length of 4.
  EXPECT_EQ(At(image, 880, 6), (Bytes{0x00, 0x09, 0x04, 0x07, 0x1E, 0xEE}));

  Decode();
  // The own ID reads back as its three digits followed by a NUL.
  EXPECT_EQ(data.FiveTone.OwnID, std::string("123\0", 4));
  EXPECT_EQ(data.FiveTone.PTTIDBegin.Code, "123");
  EXPECT_EQ(data.FiveTone.PTTIDEnd.Code, "1EEE");
  EXPECT_EQ(data.FiveTone.PauseCode, 15);
  EXPECT_EQ(data.DecodeTime, 200);
}

TEST_F(FiveToneCodec, InUseBitmap) {
  for (auto& e : data.FiveTone.CallList) e.Empty = 1;
  data.FiveTone.CallList[0].Empty = 0;
  data.FiveTone.CallList[9].Empty = 0;
  data.FiveTone.CallList[10].Empty = 2;  // not in use either; must leave entry 9's bit alone
  ASSERT_TRUE(Encode().ok());
  // The bitmap at 912 has a clear bit for each entry in use, lowest bit first. Entry 0 is bit 0 of
  // 912, giving 0xFE, and entry 9 is bit 1 of 913, giving 0xFD.
  Bytes expected = {0xFE, 0xFD};
  expected.insert(expected.end(), 11, 0xFF);
  EXPECT_EQ(At(image, 912, 13), expected);

  // Decoding sets Empty to 0 for clear bits and to 1 for set bits, so entry 10's value of 2 reads
  // back as 1.
  Decode();
  for (std::size_t k = 0; k < kFiveToneCalls; ++k)
    EXPECT_EQ(data.FiveTone.CallList[k].Empty, k == 0 || k == 9 ? 0 : 1) << k;
}

// The own ID read is what a write puts back: the length never passes the five digit bytes,
// and the ID ends at a byte that is no digit.
TEST_F(FiveToneCodec, OwnIdReadsOnlyItsDigitBytes) {
  const struct {
    std::uint8_t length;
    Bytes digits;
    const char* id;
  } cases[] = {{3, {1, 2, 3, 4, 5}, "123"},  {5, {9, 0, 9, 0, 9}, "90909"},
               {6, {1, 2, 3, 4, 5}, ""},     {255, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, ""},
               {3, {1, 0xFF, 2, 0, 0}, "1"}, {2, {10, 1, 0, 0, 0}, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    // The own-ID length is at 803 and the digits start at 805.
    image[803] = c.length;
    std::copy(c.digits.begin(), c.digits.end(), image.bytes.begin() + 805);
    Decode();
    EXPECT_EQ(TrimFixed(data.FiveTone.OwnID), c.id);
    // The length read back is the number of digits actually accepted, not the length byte.
    EXPECT_EQ(data.FiveTone.OwnIDLength, std::strlen(c.id));
    const RadioDataSet read = data;
    // Re-encoding what was read and decoding again must give the same own ID.
    ASSERT_TRUE(Encode().ok());
    Decode();
    EXPECT_EQ(data.FiveTone.OwnID, read.FiveTone.OwnID);
  }
}

TEST_F(FiveToneCodec, ErasedBlockDecodesToEmptyEntries) {
  std::fill(image.bytes.begin() + 800, image.bytes.end(), 0xFF);
  // A stale name shows the decode replaces every info code name.
  data.FiveTone.InfoCodes[2].Name = "OLD";
  Decode();
  const FiveToneRecord& r = data.FiveTone;
  EXPECT_EQ(r.OwnID, std::string("\0", 1));  // 255 does not fit the five own ID digits
  EXPECT_EQ(r.OwnIDLength, 0);
  for (const auto& e : r.CallList) {
    EXPECT_EQ(e.Empty, 1);
    // Erased durations read as 7.
    EXPECT_EQ(e.Duration, 7);
    EXPECT_EQ(e.Length, 0);  // 255 does not fit 40 digits
    EXPECT_EQ(e.Code, "");
  }
  for (const auto& i : r.InfoCodes) {
    EXPECT_EQ(i.Function, 0);
    EXPECT_EQ(i.Response, 0);
    EXPECT_EQ(i.Length, 0);
    EXPECT_EQ(i.Name, "");
  }
  EXPECT_EQ(r.PTTIDBegin.Duration, 7);
  EXPECT_EQ(r.PTTIDBegin.Length, 0);
  // Written back as it came: nothing in the erased record is refused.
  FillImageDefaults(image);
  EXPECT_TRUE(Encode().ok());
  // The own-ID length is written as 0 and the five digit bytes as zeros. Byte 804, the tone
  // duration, keeps its erased 255.
  EXPECT_EQ(At(image, 803, 7), (Bytes{0, 255, 0, 0, 0, 0, 0}));  // no own ID
}

TEST_F(FiveToneCodec, OutOfRangeLengthsAndDurationsOnRead) {
  struct Case {
    const char* what;
    std::size_t at;  // byte to set
    std::uint8_t value;
    std::function<int(const FiveToneRecord&)> field;
    int expected;
  };
  // Each limit is tested one past and at its edge: 40 digits for calls, 24 for PTT-ID and 12 for
  // info codes. Durations outside 3 to 10 read as 7, and an erased info function reads as 0.
  const std::vector<Case> cases = {
      {"call length 41", 3328 + 32 * 4 + 2, 41, [](auto& r) { return r.CallList[4].Length; }, 0},
      {"call length 40", 3328 + 32 * 4 + 2, 40, [](auto& r) { return r.CallList[4].Length; }, 40},
      {"PTT-ID length 25", 880 + 2, 25, [](auto& r) { return r.PTTIDEnd.Length; }, 0},
      {"PTT-ID length 24", 880 + 2, 24, [](auto& r) { return r.PTTIDEnd.Length; }, 24},
      {"info code length 13", 1280 + 32 * 7 + 2, 13, [](auto& r) { return r.InfoCodes[7].Length; },
       0},
      {"duration 2", 3328 + 3, 2, [](auto& r) { return r.CallList[0].Duration; }, 7},
      {"duration 11", 864 + 3, 11, [](auto& r) { return r.PTTIDBegin.Duration; }, 7},
      {"duration 3", 3328 + 3, 3, [](auto& r) { return r.CallList[0].Duration; }, 3},
      {"info function erased", 1280, 0xFF, [](auto& r) { return r.InfoCodes[0].Function; }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The image is refilled for each case so only the one changed byte differs.
    FillImageDefaults(image);
    image[c.at] = c.value;
    Decode();
    EXPECT_EQ(c.field(data.FiveTone), c.expected);
  }
  // A 40-digit code reads all 20 digit bytes.
  FillImageDefaults(image);
  image[3328 + 2] = 40;
  // Twenty bytes of 0x12 carry the full 40 digits.
  for (std::size_t i = 0; i < 20; ++i) image[3328 + 4 + i] = 0x12;
  Decode();
  EXPECT_EQ(data.FiveTone.CallList[0].Code.size(), 40u);
}

TEST_F(FiveToneCodec, DurationOutsideThreeToTenIsWrittenAsSeven) {
  // Each duration outside 3 to 10 is written as 7, both in call entry 1 at 3328 + 32 + 3 and in
  // PTT-ID begin at 867.
  for (std::uint8_t d : {0, 2, 11, 255}) {
    data.FiveTone.CallList[1].Duration = d;
    data.FiveTone.PTTIDBegin.Duration = d;
    ASSERT_TRUE(Encode().ok());
    EXPECT_EQ(image[3328 + 32 + 3], 7) << int(d);
    EXPECT_EQ(image[864 + 3], 7) << int(d);
  }
}

TEST_F(FiveToneCodec, EmptyNamesAreSevenZeroBytes) {
  data.FiveTone.CallList[2] = FiveToneCall{0, 0, 0, 2, 7, "12", std::string("\0", 1)};
  data.FiveTone.InfoCodes[1] = InfoCode{1, 0, 2, "34", ""};
  // The name bytes of call entry 2 are filled beforehand so the check shows the encoder overwrites
  // them.
  std::fill(image.bytes.begin() + 3328 + 64 + 24, image.bytes.begin() + 3328 + 64 + 31, 0x33);
  ASSERT_TRUE(Encode().ok());
  EXPECT_EQ(At(image, 3328 + 64 + 24, 7), Bytes(7, 0x00));
  // Info code 2 starts at 1280 + 32: function, response, length, then the digits one per byte.
  EXPECT_EQ(At(image, 1312, 5), (Bytes{1, 0, 2, 3, 4}));
  // An info code's name is at offset 16 of its entry.
  EXPECT_EQ(At(image, 1312 + 16, 7), Bytes(7, 0x00));
  data.FiveTone.InfoCodes[1].Name = "OLD";
  Decode();
  // Seven zero bytes decode as an empty name, replacing the stale "OLD".
  EXPECT_EQ(data.FiveTone.InfoCodes[1].Name, "");
  EXPECT_EQ(data.FiveTone.InfoCodes[1].Code, "34");
  EXPECT_EQ(data.FiveTone.CallList[2].Name, std::string("\0", 1));
}

TEST_F(FiveToneCodec, RefusedRecordsWriteNothing) {
  struct Case {
    const char* what;
    std::function<void(FiveToneRecord&)> set;
    const char* detail;
  };
  // Entry numbers in call messages are zero-based, while info code messages count from one. Own-ID
  // positions count from one.
  const std::vector<Case> cases = {
      {"26-digit PTT-ID end",
       [](auto& r) {
         r.PTTIDEnd.Code = std::string(26, '1');
         r.PTTIDEnd.Length = 26;
       },
       "PTT-ID end: code length 26 exceeds 24 digits"},
      {"13-digit info code 8",
       [](auto& r) {
         r.InfoCodes[7].Code = std::string(13, '2');
         r.InfoCodes[7].Length = 13;
       },
       "info code 8: code length 13 exceeds 12 digits"},
      {"41-digit call", [](auto& r) { r.CallList[99].Length = 41; },
       "call list entry 99: code length 41 exceeds 40 digits"},
      {"not a digit",
       [](auto& r) {
         r.CallList[5].Code = "12G";
         r.CallList[5].Length = 3;
       },
       "call list entry 5: code \"12G\" holds \"G\", not a 5-tone digit"},
      {"own ID letter",
       [](auto& r) {
         r.OwnID = "12A45";
         r.OwnIDLength = 5;
       },
       "own ID \"12A45\" has no decimal digit at position 3 of its 5"},
      {"own ID shorter than its length",
       [](auto& r) {
         r.OwnID = "12";
         r.OwnIDLength = 5;
       },
       "own ID \"12\" has no decimal digit at position 3 of its 5"},
      {"pause code 256", [](auto& r) { r.PauseCode = 256; },
       "PauseCode 256 does not fit a byte (0..255)"},
      {"negative separator", [](auto& r) { r.ANISeparator = -1; },
       "ANISeparator -1 does not fit a byte (0..255)"},
      {"long name", [](auto& r) { r.CallList[0].Name = "ABCDEFGH"; },
       "call list entry 0: name \"ABCDEFGH\" is longer than 7 characters"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    data.FiveTone = DefaultFiveToneRecord();
    c.set(data.FiveTone);
    FillImageDefaults(image);
    const RadioImage before = image;
    const Status s = Encode();
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().text, "SetCommDataBy5ToneError");
    EXPECT_EQ(s.error().detail, c.detail);
    // A refused record leaves every byte unchanged.
    EXPECT_EQ(image.bytes, before.bytes);  // 896 (the 2-tone bitmap) and the channel codes included
  }
}

TEST_F(FiveToneCodec, EncodeDecodeKeepsEveryField) {
  FiveToneRecord& r = data.FiveTone;
  r.OwnID = "54321";
  r.OwnIDLength = 5;
  r.Standard = 7;
  r.PTTIDBegin = FiveToneCall{0, 0, 3, 24, 4, std::string(24, 'F'), ""};
  // Every info code gets distinct values: lengths 5 upward and a repeated hex digit chosen by its
  // index.
  for (std::size_t i = 0; i < kFiveToneInfoCodes; ++i)
    r.InfoCodes[i] = InfoCode{static_cast<std::uint8_t>(i % 7), static_cast<std::uint8_t>(i % 3),
                              static_cast<std::uint8_t>(i + 5),
                              std::string(i + 5, "0123456789ABCDEF"[i]), "I" + std::to_string(i)};
  // Every third call entry varies standard, length 0 to 40 and duration 3 to 10, so the round trip
  // covers the whole range of each.
  for (std::size_t k = 0; k < kFiveToneCalls; k += 3)
    r.CallList[k] = FiveToneCall{0,
                                 0,
                                 static_cast<std::uint8_t>(k % 14),
                                 static_cast<std::uint8_t>(k % 41),
                                 static_cast<std::uint8_t>(3 + k % 8),
                                 std::string(k % 41, 'A'),
                                 "N" + std::to_string(k)};
  const FiveToneRecord sent = r;
  ASSERT_TRUE(Encode().ok());
  data.FiveTone = DefaultFiveToneRecord();
  Decode();
  EXPECT_TRUE(SameFiveToneRecord(data.FiveTone, sent));
}

TEST(FiveToneEncodeAll, RunsAfterOptionsAndStopsTheWrite) {
  Workspace ws;
  ws.Data.FiveTone.CallList[3] = FiveToneCall{0, 0, 1, 2, 7, "9A", "X"};
  FillImageDefaults(ws.Image);
  ASSERT_TRUE(EncodeAll(ws.Data, ws.Identity, ws.Image).ok());
  // Entry 3 starts at 3328 + 96, and its digits start at offset 4.
  EXPECT_EQ(ws.Image[3328 + 96 + 4], 0x9A);
  ws.Data = RadioDataSet{};
  DecodeAll(ws);
  EXPECT_EQ(ws.Data.FiveTone.CallList[3].Code, "9A");

  // Setting only the length to 26 is enough to have the whole write refused.
  ws.Data.FiveTone.PTTIDEnd.Length = 26;
  FillImageDefaults(ws.Image);
  const Status refused = EncodeAll(ws.Data, ws.Identity, ws.Image);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().OneLine(),
            "SetCommDataBy5ToneError: PTT-ID end: code length 26 exceeds 24 digits");
  // After the refused write, byte 896 still holds the 0xFF given by FillImageDefaults.
  EXPECT_EQ(ws.Image[896], 0xFF);
}

}  // namespace
}  // namespace tr716
