#pragma once
// The frames of the programming protocol, built and checked as pure functions.
//
// Program to radio                         echo   expected input (echo + answer)
//   handshake   "PROGRAM"                    7     10   answer 54 52 06 ("TR", ACK)
//   factory     "FACTORY"                    7     10   answer 54 52 06
//   identify    02                           1     17   answer: identification (16 bytes)
//   read        52 addrHi addrLo L           4     L+10 answer: data frame
//   write       data frame                 L+6     L+7  answer 06 (ACK) or 0A (send again)
//   close       "END"                        3     4    answer 06
//
// Data frame (both directions), multi-byte numbers big-endian:
//   57 'W' | addrHi | addrLo | L | L data bytes | sum(bytes 1..L+3) mod 256 | 06
//
// Identification (16 bytes):
//   49 'I' | model, 7 bytes (ends at 00/FF) | band | version, 4 bytes (00/FF skipped)
//   | feature bits (7 5-tone, 6 2-tone, 5 DTMF, 4 fourth flag) | state (0 killed, 1 stunned) | 06
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tr716 {

using Frame = std::vector<std::uint8_t>;

inline constexpr std::uint8_t kAck = 0x06;
inline constexpr std::uint8_t kSendAgain = 0x0A;
inline constexpr std::uint8_t kIdentRequestByte = 0x02;
inline constexpr std::uint8_t kReadCommand = 0x52;      // 'R'
inline constexpr std::uint8_t kDataFrameStart = 0x57;   // 'W'
inline constexpr std::uint8_t kIdentReplyStart = 0x49;  // 'I'
inline constexpr std::size_t kBlockSize = 16;
inline constexpr std::size_t kIdentReplySize = 16;
inline constexpr std::uint16_t kPasswordBlock = 0x0040;
inline constexpr std::uint16_t kFactoryBlock = 0x0000;
inline constexpr std::uint16_t kLastBlock = 0x3FF0;

Frame HandshakeFrame();         // "PROGRAM"
Frame FactoryHandshakeFrame();  // "FACTORY"
Frame IdentRequestFrame();      // 02
Frame ReadRequestFrame(std::uint16_t address, std::uint8_t length);
// A data frame carrying `data` for `address`, checksum filled in.
Frame DataFrame(std::uint16_t address, std::span<const std::uint8_t> data);
Frame EndFrame();  // "END"

// The expected input (echo plus answer) for a frame the program sends.
std::size_t ExpectedInput(std::span<const std::uint8_t> frame);

// Writes the checksum of a data frame (the byte before its final 06).
void FillChecksum(std::span<std::uint8_t> frame);
// Whether the checksum byte at frame[first + L + 3] equals the sum of frame[first] ..
// frame[first + L + 2] mod 256, where L = frame[first + 2] (first = index of the address
// high byte).
bool ChecksumOk(std::span<const std::uint8_t> frame, std::size_t first);

// ---- answers (R = every byte received, the echo first) ------------------------------------

bool IsAckAnswer(std::span<const std::uint8_t> r, std::size_t echo);        // echo + 06
bool IsSendAgainAnswer(std::span<const std::uint8_t> r, std::size_t echo);  // echo + 0A
bool IsHandshakeAnswer(std::span<const std::uint8_t> r, std::size_t echo);  // echo + "TR" 06
bool IsIdentAnswer(std::span<const std::uint8_t> r, std::size_t echo);

struct DataFrameView {
  std::uint16_t address = 0;
  std::uint8_t length = 0;
  std::span<const std::uint8_t> data;  // `length` bytes, into R
};
// A valid data frame after the echo: starts 57, at least 22 bytes, exactly L + 6 bytes, ends
// 06, checksum right.
std::optional<DataFrameView> ValidDataFrame(std::span<const std::uint8_t> r, std::size_t echo);

struct IdentReply {
  std::string ModelName;
  std::uint8_t BandCode = 0;  // 0x30 instead of a byte with bit 3 set or above 0x37
  std::string VersionText;
  std::uint8_t FeatureBits = 0;
  bool Killed = false;
  bool Stunned = false;
};
// Parses the 16 bytes of an identification reply ('I' first).
IdentReply ParseIdentReply(std::span<const std::uint8_t, kIdentReplySize> reply);
// The 16 bytes a radio sends for its identity (used by the simulated radio).
Frame MakeIdentReply(const std::string& model, std::uint8_t band, const std::string& version,
                     std::uint8_t featureBits, bool killed, bool stunned);

// The radio's programming password from the 16 data bytes of the password block: bytes
// 12..15 up to the first 00 or FF, trailing blanks removed, cut before a NUL.
std::string RadioPasswordFromBlock(std::span<const std::uint8_t> data);
// The same trimming for a password the user enters.
std::string TrimPassword(std::string_view text);

}  // namespace tr716
