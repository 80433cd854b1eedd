// The DTMF block in the image and in the data file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace std::string_literals;

#include "base/record_packing.h"
#include "common/image_bytes.h"
#include "image/data_set.h"
#include "image/encode_all.h"
#include "image/workspace.h"
#include "model/model_identity.h"
#include "model/radio_image.h"
#include "signalling/dtmf.h"
#include "signalling/signalling_defaults.h"

namespace tr716 {
namespace {

using testing::At;
using testing::Bytes;

// Adds nothing to the shared image fixture. The tests use its image, data and identity members.
struct DtmfImage : testing::ImageFixture {};

TEST_F(DtmfImage, ErasedBlockDecodesToTheFallbacks) {
  // Erases offsets 736 to 1279. That range covers every DTMF offset read below: settings from 736,
  // kill and stun codes at 752 and 760, PTT-ID codes from 832, and the sixteen memories from 1024.
  std::fill(image.bytes.begin() + 736, image.bytes.begin() + 1280, 0xFF);
  data.Dtmf.ANIEnable = 1;  // the option block's, not this block's
  // SendTimeIndex and PTTIDMode are preset too. The last three checks show the DTMF decode leaves
  // all three fields as they were.
  data.Dtmf.SendTimeIndex = 4;
  data.Dtmf.PTTIDMode = 2;
  GetCommDataByDTMF(image, identity, data.Dtmf);
  const DTMFRecord& r = data.Dtmf;
  // An erased separator byte reads as 14, and an erased decode response and first-digit delay read
  // as 0. The group code keeps its erased 255.
  EXPECT_EQ(r.SeparatorCode, 14);
  EXPECT_EQ(r.GroupCode, 255);
  EXPECT_EQ(r.DecodeResponse, 0);
  EXPECT_EQ(r.FirstDigitDelay, 0);
  EXPECT_EQ(r.OwnID, "000");
  // Every code field, memories, PTT-ID, kill and stun alike, reads as length 0 with an empty shown
  // form.
  for (int f = 0; f < kDtmfCodeFields; ++f) {
    SCOPED_TRACE(f);
    EXPECT_EQ(DtmfCodeField(r, f).Length, 0);
    EXPECT_EQ(DtmfCodeShown(DtmfCodeField(r, f)), "");
  }
  // Byte-wide timings come as they are; the editor shows its fallback items for them.
  EXPECT_EQ(r.PreSendDelay, 255);
  EXPECT_EQ(r.ResetTime, 255);
  EXPECT_EQ(r.PostSendDelay, 255);
  EXPECT_EQ(r.PauseTime, 255);
  EXPECT_EQ(r.SideTone, 255);
  EXPECT_EQ(r.ANIEnable, 1);
  EXPECT_EQ(r.SendTimeIndex, 4);
  EXPECT_EQ(r.PTTIDMode, 2);
}

TEST_F(DtmfImage, CodesAndSettingsInTheirBytes) {
  DTMFRecord& r = data.Dtmf;
  // Shown "12*" is stored as "12E", so it packs to 0x12 0xE0 at offset 1024.
  r.CodeMemory[0] = DtmfCodeFromShown("12*");
  r.CodeMemory[15] = DtmfCodeFromShown("#");
  // The begin code at 832 holds 24 digits in 12 bytes, with its length byte at 844.
  r.PTTIDBeginCode = DtmfCodeFromShown("0123456789ABCD*#01234567");  // 24 digits, slot full
  // The kill slot holds 14 digits, so this code fills it: 7 bytes from 752 and a length byte at
  // 759.
  r.KillCode = DtmfCodeFromShown("12345678901234");
  r.StunCode = DtmfCodeFromShown("9");
  r.OwnID = "12";
  r.GroupCode = 255;
  r.SeparatorCode = 15;
  r.DecodeResponse = 2;
  r.PreSendDelay = 250;
  r.FirstDigitDelay = 7;
  r.ResetTime = 100;
  r.SideTone = 1;
  r.PostSendDelay = 3;
  r.PauseTime = 75;
  // Memory bytes are filled with 0x5A so the check at 1026 can show which bytes the encoder leaves
  // unwritten.
  std::fill(image.bytes.begin() + 1024, image.bytes.begin() + 1280, 0x5A);
  ASSERT_TRUE(SetCommDataByDTMF(data.Dtmf, identity, image).ok());

  // Offsets 736 to 741 hold, in order: separator, group code, decode response, pre-send delay,
  // first-digit delay and reset time.
  EXPECT_EQ(At(image, 736, 6), (Bytes{15, 255, 2, 250, 7, 100}));
  // The own ID takes one digit per byte at 743 to 745, after padding to three digits.
  EXPECT_EQ(At(image, 743, 3), (Bytes{1, 2, 0})) << "an ID typed as 12 is 120";
  // Offsets 749 to 751 hold side tone, post-send delay and pause time.
  EXPECT_EQ(At(image, 749, 3), (Bytes{1, 3, 75}));
  // Two digits go in each byte, high nibble first. An odd final digit leaves a zero low nibble.
  EXPECT_EQ(At(image, 1024, 2), (Bytes{0x12, 0xE0}));
  EXPECT_EQ(image[1024 + 2], 0x5A) << "bytes beyond the digits are left alone";
  // Each memory is 16 bytes, with its length byte 12 bytes in, so M1's length of 3 is at 1036.
  EXPECT_EQ(image[1036], 3);
  // M16 starts at 1024 + 15 × 16 = 1264, and its stored "F" packs to 0xF0.
  EXPECT_EQ(At(image, 1024 + 16 * 15, 1), (Bytes{0xF0}));
  EXPECT_EQ(image[1036 + 16 * 15], 1);
  EXPECT_EQ(At(image, 832, 13),
            (Bytes{0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0x01, 0x23, 0x45, 0x67, 24}));
  EXPECT_EQ(image[845], 0x00) << "nothing beyond the length byte";
  EXPECT_EQ(At(image, 752, 8), (Bytes{0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x34, 14}));
  // The stun code starts at 760, and its length byte sits at 767.
  EXPECT_EQ(At(image, 760, 1), (Bytes{0x90}));
  EXPECT_EQ(image[767], 1);

  // Decoding into a fresh data set shows the values come from the image and not from the record
  // just written.
  RadioDataSet back;
  GetCommDataByDTMF(image, identity, back.Dtmf);
  EXPECT_EQ(DtmfCodeShown(back.Dtmf.CodeMemory[0]), "12*");
  EXPECT_EQ(back.Dtmf.CodeMemory[15].Code, std::string("F\0", 2)) << "stored form, NUL after it";
  EXPECT_EQ(DtmfCodeShown(back.Dtmf.CodeMemory[15]), "#");
  EXPECT_EQ(back.Dtmf.PTTIDBeginCode.Code, "0123456789ABCDEF01234567") << "a full field has no NUL";
  EXPECT_EQ(DtmfCodeShown(back.Dtmf.KillCode), "12345678901234");
  EXPECT_EQ(back.Dtmf.OwnID, "120");
  EXPECT_EQ(back.Dtmf.GroupCode, 255);
  // The whole record returns unchanged except the own ID, which was stored padded.
  EXPECT_TRUE(SameValues(back.Dtmf, [&] {
    DTMFRecord expected = r;
    expected.OwnID = "120";
    return expected;
  }()));
}

TEST_F(DtmfImage, LengthBeyondItsSlotDecodesAsEmpty) {
  struct Case {
    std::size_t lengthByte;
    std::uint8_t length;
    int field;
  };
  // Each length is past its slot's capacity. Memories and PTT-ID codes hold 24 digits, and kill
  // and stun codes hold 14. End code length 200 shows larger values fall back to empty in the same
  // way.
  for (const Case c :
       {Case{1036, 25, 0}, Case{844, 25, kDtmfBeginField}, Case{860, 200, kDtmfEndField},
        Case{759, 15, kDtmfKillField}, Case{767, 24, kDtmfStunField}}) {
    SCOPED_TRACE(c.field);
    // Resets the image each pass so an earlier case's length byte cannot carry over.
    FillImageDefaults(image);
    // Fills the kill and stun digit bytes so there are digits to read. Only the oversized length
    // makes a field empty.
    std::fill(image.bytes.begin() + 752, image.bytes.begin() + 768, 0x11);
    image[c.lengthByte] = c.length;
    GetCommDataByDTMF(image, identity, data.Dtmf);
    EXPECT_EQ(DtmfCodeField(data.Dtmf, c.field).Length, 0);
    EXPECT_EQ(DtmfCodeShown(DtmfCodeField(data.Dtmf, c.field)), "");
  }
}

TEST_F(DtmfImage, RefusedRecordsWriteNothing) {
  struct Case {
    const char* what;
    void (*spoil)(DTMFRecord&);
    const char* detail;
  };
  const Case cases[] = {
      {"memory of 25",
       [](DTMFRecord& r) {
         // Index 2 is reported as M3, so memory names in the messages count from one.
         r.CodeMemory[2] = {std::string(25, '1'), 25};
       },
       "memory M3: length 25 does not fit its 24 digits"},
      {"kill of 15",
       [](DTMFRecord& r) {
         r.KillCode = {std::string(15, '1'), 15};
       },
       "kill code: length 15 does not fit its 14 digits"},
      {"negative length",
       [](DTMFRecord& r) {
         r.StunCode = {"1", -1};
       },
       "stun code: length -1 does not fit its 14 digits"},
      {"not a digit",
       [](DTMFRecord& r) {
         // Character positions in the message also count from one.
         r.PTTIDEndCode = {"12G", 3};
       },
       "PTT-ID end code: character \"G\" at position 3 is not a DTMF digit"},
      {"kill shorter than its length",
       [](DTMFRecord& r) {
         // A kill code with fewer digits than its length is refused. A memory in the same state is
         // accepted, as the zero-fill test below shows.
         r.KillCode = {"12", 4};
       },
       "kill code: length 4 but only 2 digits"},
      {"timing beyond a byte", [](DTMFRecord& r) { r.PauseTime = 300; },
       "PauseTime 300 does not fit a byte"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RadioDataSet d;
    // A valid memory sits next to the spoiled field, so an unchanged image shows that valid fields
    // are not written either.
    d.Dtmf.CodeMemory[0] = DtmfCodeFromShown("123");
    c.spoil(d.Dtmf);
    FillImageDefaults(image);
    // The snapshot lets the last check prove the refusal happened before any byte changed.
    const RadioImage before = image;
    const Status s = SetCommDataByDTMF(d.Dtmf, identity, image);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().text, "SetCommDataByDTMFError");
    EXPECT_EQ(s.error().detail, c.detail);
    EXPECT_TRUE(image.bytes == before.bytes);
  }
}

TEST_F(DtmfImage, MemoryShorterThanItsLengthIsFilledWithZeros) {
  // Length 5 with two digits is accepted for a memory. The three missing digits are written as
  // zero nibbles.
  data.Dtmf.CodeMemory[1] = {"12", 5};
  ASSERT_TRUE(SetCommDataByDTMF(data.Dtmf, identity, image).ok());
  EXPECT_EQ(At(image, 1040, 3), (Bytes{0x12, 0x00, 0x00}));
  EXPECT_EQ(image[1052], 5);
  data.Dtmf.CodeMemory[1] = {"1234", 3};  // Length rules: the fourth digit is not sent
  ASSERT_TRUE(SetCommDataByDTMF(data.Dtmf, identity, image).ok());
  // Only three digits are packed, so the third fills the high nibble of 1041 and the low nibble
  // stays 0.
  EXPECT_EQ(At(image, 1040, 2), (Bytes{0x12, 0x30}));
}

// The option block carries ANIEnable and SendTimeIndex; a full write and read keeps them, and
// a refused DTMF record stops the write with its message.
TEST(DtmfInWorkspace, EncodeAllAndDecodeAll) {
  Workspace ws;
  ResetDataSet(ws);
  ws.Data.Dtmf.ANIEnable = 1;
  ws.Data.Dtmf.SendTimeIndex = 5;
  ws.Data.Dtmf.CodeMemory[4] = DtmfCodeFromShown("*12#");
  FillImageDefaults(ws.Image);
  ASSERT_TRUE(EncodeAll(ws.Data, ws.Identity, ws.Image).ok());
  // ANIEnable is bit 0x04 of byte 560, and SendTimeIndex is the whole byte at 562.
  EXPECT_EQ(ws.Image[560] & 0x04, 0x04);
  EXPECT_EQ(ws.Image[562], 5);
  // Memory 5 is at 1024 + 4 × 16. Shown "*12#" is stored as "E12F".
  EXPECT_EQ(At(ws.Image, 1088, 2), (Bytes{0xE1, 0x2F}));

  const DTMFRecord sent = ws.Data.Dtmf;
  // Clearing the record, then setting PTTIDMode, shows DecodeAll fills the DTMF fields again and
  // keeps PTTIDMode, which has no byte in the image.
  ws.Data.Dtmf = DTMFRecord{};
  ws.Data.Dtmf.PTTIDMode = 1;
  DecodeAll(ws);
  EXPECT_EQ(ws.Data.Dtmf.ANIEnable, 1);
  EXPECT_EQ(ws.Data.Dtmf.SendTimeIndex, 5);
  EXPECT_EQ(ws.Data.Dtmf.PTTIDMode, 1) << "not in the image: kept";
  DTMFRecord expected = sent;
  expected.PTTIDMode = 1;
  EXPECT_TRUE(SameValues(ws.Data.Dtmf, expected));

  // Zero values must clear the ANI bit and the send-time byte, not just leave earlier values in
  // place.
  ws.Data.Dtmf.ANIEnable = 0;
  ws.Data.Dtmf.SendTimeIndex = 0;
  FillImageDefaults(ws.Image);
  ASSERT_TRUE(EncodeAll(ws.Data, ws.Identity, ws.Image).ok());
  EXPECT_EQ(ws.Image[560] & 0x04, 0);
  EXPECT_EQ(ws.Image[562], 0);

  ws.Data.Dtmf.KillCode = {std::string(15, '1'), 15};
  FillImageDefaults(ws.Image);
  const Status refused = EncodeAll(ws.Data, ws.Identity, ws.Image);
  ASSERT_FALSE(refused.ok());
  // OneLine joins the error text and its detail with ": ".
  EXPECT_EQ(refused.error().OneLine(),
            "SetCommDataByDTMFError: kill code: length 15 does not fit its 14 digits");
}

// The block as data files wrote it while it was kept as bytes: same layout, same defaults.
std::string LegacyDefaultDtmfBlock() {
  // Builds the default file block field by field with the same writer, so it can be compared byte
  // for byte.
  std::string bytes;
  filepack::Writer out(bytes);
  // Each of the 18 slots is a 24-character text followed by a 16-bit length, which makes 26 bytes
  // per slot.
  for (int m = 0; m < 18; ++m) {  // M1..M16, PTT-ID begin and end
    out.Text("", 24);
    out.Int16(0);
  }
  for (int i = 0; i < 2; ++i) {
    out.Text("", 14);
    out.Int16(0);
  }
  // Three 16-bit values, the three-character own ID, then nine more 16-bit values close the block.
  for (std::int16_t v : {0, 1, 3}) out.Int16(v);
  out.Text("000", 3);
  for (std::int16_t v : {14, 10, 0, 20, 20, 0, 20, 10, 0}) out.Int16(v);
  return bytes;
}

TEST(DtmfFileBlock, OldFilesOpenToTheSameBytes) {
  const std::string legacy = LegacyDefaultDtmfBlock();
  ASSERT_EQ(legacy.size(), kDtmfFileSize);
  // The legacy default must unpack to the current default record and pack back to the same bytes.
  EXPECT_EQ(UnpackDtmfFileBlock(legacy), DefaultDTMFRecord());
  EXPECT_EQ(PackDtmfFileBlock(DefaultDTMFRecord()), legacy);

  // Any bytes at all, NULs, blanks and bytes above 127 in the texts included.
  for (int seed : {1, 7, 255}) {
    SCOPED_TRACE(seed);
    // Each byte is (i × seed + seed) & 0xFF. With seed 7, for example, that gives 7, 14, 21 and so
    // on, wrapping past 255, so the texts get NULs and high bytes too.
    std::string bytes(kDtmfFileSize, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
      bytes[i] = static_cast<char>((i * seed + seed) & 0xFF);
    // Unpacking and repacking must keep every byte, even where the texts hold values the editor
    // would never write.
    EXPECT_EQ(PackDtmfFileBlock(UnpackDtmfFileBlock(bytes)), bytes);
  }
  DTMFRecord r;
  // The stored text keeps its NUL after the three digits, and the file block preserves it.
  r.CodeMemory[3] = {std::string("12E\0", 4), 3};
  r.KillCode = DtmfCodeFromShown("1*");
  r.GroupCode = 255;
  r.OwnID = "555";
  const std::string packed = PackDtmfFileBlock(r);
  ASSERT_EQ(packed.size(), kDtmfFileSize);
  // Slot 3 starts at 3 × 26 = 78. The text is padded with blanks to 24 characters, and the length
  // 3 follows as the bytes 0x03 0x00.
  EXPECT_EQ(packed.substr(3 * 26, 26),
            std::string("12E\0", 4) + std::string(20, ' ') + "\x03\x00"s);
  EXPECT_EQ(UnpackDtmfFileBlock(packed), r);
}

}  // namespace
}  // namespace tr716
