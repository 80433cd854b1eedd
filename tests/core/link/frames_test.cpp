// The frames on the wire: building, checking and parsing, byte for byte.
#include "link/frames.h"

#include <gtest/gtest.h>

#include "link_fixture.h"

namespace tr716 {
namespace {

using testing::Bytes;
using testing::Concat;

// The radio echoes each request before it answers, so ExpectedInput is the request's length plus
// its answer's. A 4-byte read request gives 4 + 22 = 26, END gives 3 + 1, and a 22-byte data frame
// gives 22 + 1 for its 06 acknowledgement.
TEST(Frames, RequestsAndTheirExpectedInput) {
  EXPECT_EQ(HandshakeFrame(), (Frame{0x50, 0x52, 0x4F, 0x47, 0x52, 0x41, 0x4D}));
  EXPECT_EQ(FactoryHandshakeFrame(), (Frame{0x46, 0x41, 0x43, 0x54, 0x4F, 0x52, 0x59}));
  EXPECT_EQ(ReadRequestFrame(0x3FF0, 16), (Frame{0x52, 0x3F, 0xF0, 0x10}));
  EXPECT_EQ(EndFrame(), (Frame{0x45, 0x4E, 0x44}));
  EXPECT_EQ(ExpectedInput(HandshakeFrame()), 10u);
  EXPECT_EQ(ExpectedInput(IdentRequestFrame()), 17u);
  EXPECT_EQ(ExpectedInput(ReadRequestFrame(0x10, 16)), 26u);
  EXPECT_EQ(ExpectedInput(EndFrame()), 4u);
  const std::uint8_t data[16] = {};
  EXPECT_EQ(ExpectedInput(DataFrame(0x100, data)), 23u);
}

// For address 0x1234 and data F0..FF the sum is 0x12 + 0x34 + 0x10 + 0xF78 = 0xFCE, so the
// checksum byte at index 20 is its low byte, 0xCE.
TEST(Frames, DataFrameChecksumSumsAddressLengthAndData) {
  std::uint8_t data[16];
  for (int i = 0; i < 16; ++i) data[i] = static_cast<std::uint8_t>(0xF0 + i);
  const Frame f = DataFrame(0x1234, data);
  ASSERT_EQ(f.size(), 22u);
  EXPECT_EQ(f[0], 0x57);
  EXPECT_EQ(f[1], 0x12);
  EXPECT_EQ(f[2], 0x34);
  EXPECT_EQ(f[3], 16);
  unsigned sum = 0x12 + 0x34 + 16;
  for (auto b : data) sum += b;
  EXPECT_EQ(f[20], static_cast<std::uint8_t>(sum));  // the 'W' and the final 06 are not summed
  EXPECT_EQ(f[21], 0x06);
  EXPECT_TRUE(ChecksumOk(f, 1));
  Frame bad = f;
  // Flipping one bit of a data byte changes the sum by one, so the stored checksum no longer
  // matches.
  bad[10] ^= 1;
  EXPECT_FALSE(ChecksumOk(bad, 1));
}

// The 4 passed to ValidDataFrame is the length of the echoed read request that precedes the
// 22-byte answer in the received bytes.
TEST(Frames, ValidDataFrameAfterTheEcho) {
  std::uint8_t data[16] = {1, 2, 3};
  const Frame echo = ReadRequestFrame(0x0040, 16);
  const Frame good = DataFrame(0x0040, data);
  auto with = [&](Frame answer) { return Concat(echo, answer); };
  auto edit = [&](auto change) {
    Frame f = good;
    change(f);
    return f;
  };

  const Frame received = with(good);
  // On success the parsed frame gives back the address, the length byte and the 16 data bytes.
  const auto ok = ValidDataFrame(received, 4);
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->address, 0x0040);
  EXPECT_EQ(ok->length, 16);
  EXPECT_EQ(ok->data[2], 3);

  struct Case {
    const char* what;
    Frame answer;
  };
  const Case bad[] = {
      {"wrong checksum", edit([](Frame& f) { f[20] ^= 0xFF; })},
      {"no final 06", edit([](Frame& f) { f[21] = 0x07; })},
      {"not 'W'", edit([](Frame& f) { f[0] = 0x52; })},
      {"one byte short", edit([](Frame& f) { f.pop_back(); })},
      {"one byte long", edit([](Frame& f) { f.push_back(0x06); })},
      {"length byte disagrees", edit([](Frame& f) {
         // The checksum is recomputed after the length byte is changed, so that only the length
         // disagreement can cause the rejection.
         f[3] = 15;
         FillChecksum(f);
       })},
      {"too short for a block", DataFrame(0x0040, std::span<const std::uint8_t>(data, 15))},
  };
  // The shortened frame in the last case has a correct checksum and a consistent length byte, yet
  // it is still refused because a block must hold 16 bytes.
  for (const auto& c : bad) EXPECT_FALSE(ValidDataFrame(with(c.answer), 4)) << c.what;
}

// After the echo, an acknowledgement is exactly 06 and a request to send again is exactly 0A. The
// handshake answer is 54 52 06; a trailing 15 or any extra byte is refused.
TEST(Frames, SimpleAnswersNeedTheirExactLength) {
  const Frame echo = EndFrame();
  EXPECT_TRUE(IsAckAnswer(Concat(echo, {0x06}), 3));
  EXPECT_FALSE(IsAckAnswer(Concat(echo, {0x06, 0x06}), 3));
  EXPECT_TRUE(IsSendAgainAnswer(Concat(echo, {0x0A}), 3));
  EXPECT_TRUE(IsHandshakeAnswer(Concat(HandshakeFrame(), {0x54, 0x52, 0x06}), 7));
  EXPECT_FALSE(IsHandshakeAnswer(Concat(HandshakeFrame(), {0x54, 0x52, 0x15}), 7));
}

// Builds the 16-byte identification reply: 0x49, seven model bytes, the band, four version bytes,
// a feature byte, a state byte and a final 06.
Frame Ident(Frame model7, std::uint8_t band, Frame version4, std::uint8_t features = 0,
            std::uint8_t state = 0) {
  Frame f{0x49};
  f.insert(f.end(), model7.begin(), model7.end());
  f.push_back(band);
  f.insert(f.end(), version4.begin(), version4.end());
  f.push_back(features);
  f.push_back(state);
  f.push_back(0x06);
  return f;
}

// The model name stops at the first 00 or FF but keeps a trailing blank, while FF and 00 bytes
// anywhere in the version are dropped. In the cases shown, a band with bit 3 set, such as 0x38 or
// 0x0B, reads as 0x30.
TEST(Frames, IdentificationParsing) {
  struct Case {
    const char* what;
    Frame reply;
    std::string model;
    int band;
    std::string version;
  };
  const Frame tr716 = Concat(Bytes("TR-716"), {0x00});
  const Case cases[] = {
      {"plain", Ident(tr716, 0x31, Bytes("V300")), "TR-716", 0x31, "V300"},
      {"model padded with a blank", Ident(Bytes("TR-716 "), 0x31, Bytes("V300")), "TR-716 ", 0x31,
       "V300"},
      {"model ends at FF",
       Ident(Concat(Bytes("TR"), {0xFF, 0x37, 0x31, 0x36, 0x00}), 0x31, Bytes("V300")), "TR", 0x31,
       "V300"},
      {"version FF left out", Ident(tr716, 0x31, {0x56, 0x33, 0x30, 0xFF}), "TR-716", 0x31, "V30"},
      {"version 00 inside left out", Ident(tr716, 0x31, {0x56, 0x00, 0x33, 0x30}), "TR-716", 0x31,
       "V30"},
      {"band 0x38 above 0x37", Ident(tr716, 0x38, Bytes("V300")), "TR-716", 0x30, "V300"},
      {"band with bit 3", Ident(tr716, 0x0B, Bytes("V300")), "TR-716", 0x30, "V300"},
      {"band 0x37 kept", Ident(tr716, 0x37, Bytes("V300")), "TR-716", 0x37, "V300"},
      {"band 7 kept", Ident(tr716, 0x07, Bytes("V300")), "TR-716", 0x07, "V300"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(c.reply.size(), 16u) << c.what;
    const IdentReply id = ParseIdentReply(std::span<const std::uint8_t, 16>(c.reply.data(), 16));
    EXPECT_EQ(id.ModelName, c.model) << c.what;
    EXPECT_EQ(id.BandCode, c.band) << c.what;
    EXPECT_EQ(id.VersionText, c.version) << c.what;
  }
  // A state byte of 0x03 sets both Killed and Stunned, and the feature byte is passed through
  // unchanged.
  const Frame states = Ident(tr716, 0x31, Bytes("V300"), 0xF0, 0x03);
  const IdentReply id = ParseIdentReply(std::span<const std::uint8_t, 16>(states.data(), 16));
  EXPECT_TRUE(id.Killed);
  EXPECT_TRUE(id.Stunned);
  EXPECT_EQ(id.FeatureBits, 0xF0);
  // What the simulated radio sends parses back to itself.
  const Frame made = MakeIdentReply("TR-716", 49, "V300", 0xE0, false, true);
  const IdentReply back = ParseIdentReply(std::span<const std::uint8_t, 16>(made.data(), 16));
  EXPECT_EQ(back.ModelName, "TR-716");
  EXPECT_EQ(back.VersionText, "V300");
  EXPECT_FALSE(back.Killed);
  EXPECT_TRUE(back.Stunned);
}

// The password is the last four bytes of its 16-byte block. All FF means no password is set, a 00
// ends it, and trailing blanks are trimmed.
TEST(Frames, PasswordFromTheLastFourBytesOfItsBlock) {
  auto block = [](Frame last4) {
    Frame d(12, 0x41);
    d.insert(d.end(), last4.begin(), last4.end());
    return d;
  };
  EXPECT_EQ(RadioPasswordFromBlock(block(Bytes("1234"))), "1234");
  EXPECT_EQ(RadioPasswordFromBlock(block({0xFF, 0xFF, 0xFF, 0xFF})), "");  // unprogrammed
  EXPECT_EQ(RadioPasswordFromBlock(block({0x31, 0x32, 0x00, 0x33})), "12");
  EXPECT_EQ(RadioPasswordFromBlock(block({0x31, 0x20, 0x20, 0xFF})), "1");
  EXPECT_EQ(TrimPassword(std::string("12  ")), "12");
  // TrimPassword also cuts at an embedded NUL, so "1", NUL, blank, "2" becomes "1".
  EXPECT_EQ(TrimPassword(std::string("1\0 2", 4)), "1");
}

}  // namespace
}  // namespace tr716
