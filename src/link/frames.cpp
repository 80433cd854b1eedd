/*
 * Builds and checks the frames of the radio's programming protocol as stateless functions over
 * byte spans. The senders build request and data frames, and ExpectedInput says how many bytes,
 * echo included, the reply will take. The answer checks take every byte received and skip the echo
 * before looking at the answer. Identification replies and the password block are turned into text
 * here.
 */
#include "link/frames.h"

namespace tr716 {

namespace {
Frame TextFrame(std::string_view text) { return Frame(text.begin(), text.end()); }

std::span<const std::uint8_t> AnswerOf(std::span<const std::uint8_t> r, std::size_t echo) {
  return echo <= r.size() ? r.subspan(echo) : std::span<const std::uint8_t>{};
}
}  // namespace

Frame HandshakeFrame() { return TextFrame("PROGRAM"); }
Frame FactoryHandshakeFrame() { return TextFrame("FACTORY"); }
Frame IdentRequestFrame() { return Frame{kIdentRequestByte}; }
Frame EndFrame() { return TextFrame("END"); }

Frame ReadRequestFrame(std::uint16_t address, std::uint8_t length) {
  return Frame{kReadCommand, static_cast<std::uint8_t>(address >> 8),
               static_cast<std::uint8_t>(address & 0xFF), length};
}

Frame DataFrame(std::uint16_t address, std::span<const std::uint8_t> data) {
  Frame f;
  f.reserve(data.size() + 6);
  f.push_back(kDataFrameStart);
  f.push_back(static_cast<std::uint8_t>(address >> 8));
  f.push_back(static_cast<std::uint8_t>(address & 0xFF));
  // One length byte; a 16-byte block gives 0x10.
  f.push_back(static_cast<std::uint8_t>(data.size()));
  f.insert(f.end(), data.begin(), data.end());
  // The 0 holds the checksum slot second from last, where FillChecksum writes the sum once the
  // closing 06 is in place.
  f.push_back(0);  // checksum
  f.push_back(kAck);
  FillChecksum(f);
  return f;
}

std::size_t ExpectedInput(std::span<const std::uint8_t> frame) {
  if (frame.empty()) return 0;
  switch (frame[0]) {
    case 'P':
    // A 7-byte handshake echo plus a 3-byte answer gives 10.
    case 'F': return frame.size() + 3;  // handshakes
    case kIdentRequestByte: return frame.size() + kIdentReplySize;
    // The answer to a read request is a data frame of L + 6 bytes after the 4-byte echo, so L + 10
    // in all (26 for a 16-byte block). A request shorter than 4 bytes expects 0.
    case kReadCommand: return frame.size() >= 4 ? std::size_t{frame[3]} + 10 : 0;
    case kDataFrameStart: return frame.size() + 1;
    case 'E': return frame.size() + 1;  // "END"
    default: return frame.size();
  }
}

void FillChecksum(std::span<std::uint8_t> frame) {
  if (frame.size() < 6) return;
  unsigned sum = 0;
  // Sums from the address high byte through the last data byte, skipping the leading 57 and the
  // trailing checksum and 06. For a 22-byte frame that is indices 1..19, with the checksum at 20.
  for (std::size_t i = 1; i + 2 < frame.size(); ++i) sum += frame[i];
  frame[frame.size() - 2] = static_cast<std::uint8_t>(sum & 0xFF);
}

bool ChecksumOk(std::span<const std::uint8_t> frame, std::size_t first) {
  // first + 2 must reach the length byte, and the checksum index first + L + 3 must lie in the
  // frame. With first = 1 and L = 16 that index is 20.
  if (first + 2 >= frame.size()) return false;
  const std::size_t length = frame[first + 2];
  const std::size_t at = first + length + 3;
  if (at >= frame.size()) return false;
  unsigned sum = 0;
  for (std::size_t i = first; i < at; ++i) sum += frame[i];
  return static_cast<std::uint8_t>(sum & 0xFF) == frame[at];
}

bool IsAckAnswer(std::span<const std::uint8_t> r, std::size_t echo) {
  return r.size() == echo + 1 && r[echo] == kAck;
}

bool IsSendAgainAnswer(std::span<const std::uint8_t> r, std::size_t echo) {
  return r.size() == echo + 1 && r[echo] == kSendAgain;
}

bool IsHandshakeAnswer(std::span<const std::uint8_t> r, std::size_t echo) {
  return r.size() == echo + 3 && r[echo] == 0x54 && r[echo + 1] == 0x52 && r[echo + 2] == kAck;
}

bool IsIdentAnswer(std::span<const std::uint8_t> r, std::size_t echo) {
  return r.size() == echo + kIdentReplySize && r[echo] == kIdentReplyStart && r.back() == kAck;
}

std::optional<DataFrameView> ValidDataFrame(std::span<const std::uint8_t> r, std::size_t echo) {
  const auto a = AnswerOf(r, echo);
  // 22 bytes is 16 data bytes plus 6, so a frame with fewer than 16 data bytes is refused.
  if (a.size() < 22 || a[0] != kDataFrameStart) return std::nullopt;
  const std::size_t length = a[3];
  if (a.size() != length + 6 || a.back() != kAck) return std::nullopt;
  if (!ChecksumOk(a, 1)) return std::nullopt;
  return DataFrameView{static_cast<std::uint16_t>((a[1] << 8) | a[2]), a[3], a.subspan(4, length)};
}

IdentReply ParseIdentReply(std::span<const std::uint8_t, kIdentReplySize> reply) {
  IdentReply id;
  for (std::size_t i = 1; i <= 7; ++i) {
    // The model stops at the first 00 or FF, while the version below only skips such bytes.
    if (reply[i] == 0x00 || reply[i] == 0xFF) break;
    id.ModelName.push_back(static_cast<char>(reply[i]));
  }
  std::uint8_t band = reply[8];
  // Example: 0x38 (bit 3 set) and 0x40 (above 0x37) both become 0x30, while 0x31 is kept.
  if ((band & 0x08) != 0 || band > 0x37) band = 0x30;
  id.BandCode = band;
  for (std::size_t i = 9; i <= 12; ++i)
    if (reply[i] != 0x00 && reply[i] != 0xFF) id.VersionText.push_back(static_cast<char>(reply[i]));
  id.FeatureBits = reply[13];
  id.Killed = (reply[14] & 0x01) != 0;
  id.Stunned = (reply[14] & 0x02) != 0;
  return id;
}

Frame MakeIdentReply(const std::string& model, std::uint8_t band, const std::string& version,
                     std::uint8_t featureBits, bool killed, bool stunned) {
  // Model bytes past the name stay 00, and missing version bytes become FF, so ParseIdentReply
  // ends the name and skips those version bytes.
  Frame f(kIdentReplySize, 0x00);
  f[0] = kIdentReplyStart;
  for (std::size_t i = 0; i < 7 && i < model.size(); ++i)
    f[1 + i] = static_cast<std::uint8_t>(model[i]);
  f[8] = band;
  for (std::size_t i = 0; i < 4; ++i)
    f[9 + i] = i < version.size() ? static_cast<std::uint8_t>(version[i]) : 0xFF;
  f[13] = featureBits;
  f[14] = static_cast<std::uint8_t>((killed ? 0x01 : 0) | (stunned ? 0x02 : 0));
  f[15] = kAck;
  return f;
}

std::string TrimPassword(std::string_view text) {
  std::string v(text);
  while (!v.empty() && v.back() == ' ') v.pop_back();
  // Trailing blanks go first, then the text is cut at the first NUL. With no NUL, find returns
  // npos and the whole string is kept.
  return v.substr(0, v.find('\0'));
}

std::string RadioPasswordFromBlock(std::span<const std::uint8_t> data) {
  std::string v;
  // Only bytes 12..15 are read, and a span shorter than 16 bytes stops early.
  for (std::size_t i = 12; i < 16 && i < data.size(); ++i) {
    if (data[i] == 0x00 || data[i] == 0xFF) break;
    v.push_back(static_cast<char>(data[i]));
  }
  return TrimPassword(v);
}

}  // namespace tr716
