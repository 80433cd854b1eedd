#pragma once
// A simulated TR-716: the radio's side of the programming protocol over its 16 KiB memory,
// with faults that can be injected at chosen requests. It only parses bytes and builds
// answers; the timing of the line (echo, 9600 baud pacing, turnaround) is SimLine's.
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "link/frames.h"
#include "model/radio_image.h"

namespace tr716::sim {

struct RadioIdentity {
  std::string model = "TR-716";
  std::string version = "V300";
  std::uint8_t band = 49;
  std::uint8_t features = 0xE0;  // 5-tone, 2-tone, DTMF
  bool killed = false;
  bool stunned = false;
};

enum class FaultKind {
  NoAnswer,      // the request is not heard: no answer, no effect
  BadChecksum,   // a data frame answer carries a wrong checksum
  WrongAddress,  // a data frame answer names the next block's address
  WrongLength,   // the answer is one byte short (never reaches the expected count)
  SendAgain,     // the answer is 0A and the request has no effect
  Late,          // the answer comes after the program's time-out
  Noise,         // three stray bytes come before the answer
  HangUp,        // the radio drops off the line instead of answering
  DropWrite,     // a written block is acknowledged but never stored (other requests: no effect)
};

// A fault at request number `frame` (counted from 1 since the radio was switched on, every
// request of every transfer) and the `count` - 1 requests after it.
struct Fault {
  FaultKind kind = FaultKind::NoAnswer;
  int frame = 1;
  int count = 1;
};

// "checksum@12", "noanswer@5x3": KIND@FRAME[xCOUNT]. Kinds: noanswer, checksum, address,
// length, sendagain, late, noise, hangup, drop.
std::optional<Fault> ParseFault(std::string_view text, std::string& error);
std::string_view FaultKindName(FaultKind kind);

// How late a Late answer comes after its request, beyond the turnaround.
inline constexpr std::chrono::milliseconds kLateBy{450};

struct Reply {
  Frame bytes;
  std::chrono::nanoseconds extraDelay{0};  // beyond the turnaround
  bool hangUp = false;                     // drop off the line at that moment instead
};

enum class RequestKind { Handshake, FactoryHandshake, Identify, Read, Write, End };

struct RequestRecord {
  int number = 0;  // 1-based
  RequestKind kind = RequestKind::Handshake;
  std::uint16_t address = 0;  // Read and Write
  std::optional<FaultKind> fault;
};

class SimRadio {
 public:
  SimRadio(RadioIdentity identity, const RadioImage& memory, std::vector<Fault> faults = {});

  // One byte arriving on the radio's receive line; the answer when it completes a request.
  std::optional<Reply> Receive(std::uint8_t byte);

  const RadioImage& Memory() const { return memory_; }
  RadioImage& Memory() { return memory_; }
  const RadioIdentity& Identity() const { return identity_; }
  RadioIdentity& Identity() { return identity_; }
  bool InProgramMode() const { return programMode_; }
  const std::vector<RequestRecord>& History() const { return history_; }

  // Programs the radio's password (memory 0x004C..0x004F; 0xFF bytes mean none).
  void SetPassword(std::string_view password);

 private:
  std::optional<Reply> Complete(RequestKind kind, std::size_t consumed);
  std::optional<FaultKind> FaultFor(int number) const;
  Frame Answer(RequestKind kind, bool& applied);

  RadioIdentity identity_;
  RadioImage memory_;
  std::vector<Fault> faults_;
  std::vector<std::uint8_t> input_;
  bool programMode_ = false;
  int requests_ = 0;
  std::vector<RequestRecord> history_;
};

// The radio's line: the one-wire echo of every byte the program sends, then the answer
// after the turnaround; with pacing each byte takes 10 bit times at 9600 baud, a request's
// echo taking the request's own time on the line. Times are nanoseconds on any clock.
class SimLine {
 public:
  static constexpr std::uint64_t kByteNs = 10'000'000'000ULL / 9600;  // 1041666 ns

  SimLine(SimRadio& radio, bool pacing, std::chrono::nanoseconds turnaround);

  // Bytes the program has just written at time nowNs.
  void FromProgram(std::span<const std::uint8_t> bytes, std::uint64_t nowNs);

  struct Due {
    std::vector<std::uint8_t> bytes;
    bool hangUp = false;  // the line drops after these bytes
  };
  // The bytes on the program's receive line up to nowNs, removed from the line.
  Due TakeDue(std::uint64_t nowNs);
  std::optional<std::uint64_t> NextDueNs() const;
  // Everything still on its way (the program closed its port).
  void Clear() { out_.clear(); }

  SimRadio& Radio() { return radio_; }

 private:
  struct Out {
    std::uint64_t at;
    std::uint8_t byte;
    bool hangUp;
  };
  void Push(Out o);

  SimRadio& radio_;
  std::uint64_t byteNs_;
  std::uint64_t turnaroundNs_;
  std::uint64_t txFreeNs_ = 0;  // program -> radio wire free again
  std::vector<Out> out_;        // ordered by time
};

}  // namespace tr716::sim
