/*
 * Parses the program's bytes into requests, answers them from the simulated memory and alters the
 * answers by the injected faults; SimLine puts echoes and answers on a timeline. SimRadio::Receive
 * gathers bytes in input_ until one request is whole. Complete then numbers it, records it in
 * history_ and builds the Reply. SimLine::FromProgram feeds each written byte to the radio and
 * queues its echo and any answer by arrival time, and TakeDue hands out what is due up to a given
 * time. Request numbers count every completed request since construction, handshakes included, and
 * fault frames refer to that count.
 */
#include "sim/sim_radio.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace tr716::sim {

namespace {

// The one table for both directions: FaultKindName reads it by kind, ParseFault reads it by name,
// so the names here are exactly what the KIND part must spell.
constexpr std::array<std::pair<FaultKind, std::string_view>, 9> kFaultNames = {{
    {FaultKind::NoAnswer, "noanswer"},
    {FaultKind::BadChecksum, "checksum"},
    {FaultKind::WrongAddress, "address"},
    {FaultKind::WrongLength, "length"},
    {FaultKind::SendAgain, "sendagain"},
    {FaultKind::Late, "late"},
    {FaultKind::Noise, "noise"},
    {FaultKind::HangUp, "hangup"},
    {FaultKind::DropWrite, "drop"},
}};

// Succeeds only when the whole text is a number above zero: "12" passes, while "", "0", "12a" and
// a value too large for int fail (from_chars reports the last one as an error).
bool ParsePositive(std::string_view text, int& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end && out > 0;
}

// True when input is a prefix of text, meaning it could still grow into that word: "PRO" against
// "PROGRAM" is true, "PROGRAMX" is false. An empty input is also true.
bool StartsWith(const std::vector<std::uint8_t>& input, std::string_view text) {
  if (input.size() > text.size()) return false;
  for (std::size_t i = 0; i < input.size(); ++i)
    if (input[i] != static_cast<std::uint8_t>(text[i])) return false;
  return true;
}

// The reply fault edits touch bytes 1, 2 and size-2, so they are applied only to frames long
// enough to hold them.
bool IsDataFrame(const Frame& f) { return f.size() >= 6 && f[0] == kDataFrameStart; }

}  // namespace

// A kind missing from the table reads as "?".
std::string_view FaultKindName(FaultKind kind) {
  for (const auto& [k, name] : kFaultNames)
    if (k == kind) return name;
  return "?";
}

// "noanswer@5x3" gives NoAnswer at frame 5 with count 3. "late@7" keeps the default count of 1.
// "late@7x" fails because its empty count is not a number. The kind must match a table name
// exactly, case included.
std::optional<Fault> ParseFault(std::string_view text, std::string& error) {
  const auto at = text.find('@');
  if (at == std::string_view::npos) {
    error = "fault \"" + std::string(text) + "\" has no @FRAME";
    return std::nullopt;
  }
  Fault fault;
  const std::string_view kind = text.substr(0, at);
  const auto named = std::find_if(kFaultNames.begin(), kFaultNames.end(),
                                  [&](const auto& entry) { return entry.second == kind; });
  if (named == kFaultNames.end()) {
    error = "unknown fault kind \"" + std::string(kind) +
            "\" (noanswer, checksum, address, length, sendagain, late, noise, hangup, drop)";
    return std::nullopt;
  }
  fault.kind = named->first;
  std::string_view where = text.substr(at + 1);
  const auto x = where.find('x');
  if (!ParsePositive(where.substr(0, x), fault.frame) ||
      (x != std::string_view::npos && !ParsePositive(where.substr(x + 1), fault.count))) {
    error = "fault \"" + std::string(text) + "\": FRAME and COUNT are numbers from 1";
    return std::nullopt;
  }
  return fault;
}

// ---- the radio ------------------------------------------------------------------------------

SimRadio::SimRadio(RadioIdentity identity, const RadioImage& memory, std::vector<Fault> faults)
    : identity_(std::move(identity)), memory_(memory), faults_(std::move(faults)) {}

// Exactly four bytes are written: "12" stores '1', '2', 0xFF, 0xFF, and a password longer than
// four characters is cut to its first four.
void SimRadio::SetPassword(std::string_view password) {
  for (std::size_t i = 0; i < 4; ++i)
    memory_[kPasswordBlock + 12 + i] =
        i < password.size() ? static_cast<std::uint8_t>(password[i]) : 0xFF;
}

// Faults are checked in list order, so where ranges overlap the first one listed wins. A fault at
// frame 5 with count 3 covers requests 5, 6 and 7.
std::optional<FaultKind> SimRadio::FaultFor(int number) const {
  // number - frame rather than frame + count: a count up to the largest int must not overflow.
  for (const Fault& f : faults_)
    if (number >= f.frame && number - f.frame < f.count) return f.kind;
  return std::nullopt;
}

// Each byte is appended and the loop tries to recognise a request at the front of input_. A byte
// that can start nothing is dropped on its own, so the parser picks up again after noise. Outside
// program mode only the three words are recognised, and every other byte is discarded.
std::optional<Reply> SimRadio::Receive(std::uint8_t byte) {
  input_.push_back(byte);
  while (!input_.empty()) {
    // The handshakes are heard in any state; "END" too, so that a program restarting after
    // a lost handshake finds the radio answering.
    bool waiting = false;
    for (auto [text, kind] : {std::pair{std::string_view("PROGRAM"), RequestKind::Handshake},
                              std::pair{std::string_view("FACTORY"), RequestKind::FactoryHandshake},
                              std::pair{std::string_view("END"), RequestKind::End}}) {
      if (!StartsWith(input_, text)) continue;
      // A whole word completes at once. A partial one holds everything back until more bytes come,
      // even bytes that could start a command.
      if (input_.size() == text.size()) return Complete(kind, text.size());
      waiting = true;
    }
    if (waiting) return std::nullopt;
    if (programMode_) {
      switch (input_[0]) {
        case kIdentRequestByte: return Complete(RequestKind::Identify, 1);
        case kReadCommand:
          // A read request is four bytes long: the command, the address high and low bytes, and
          // the length.
          if (input_.size() < 4) return std::nullopt;
          return Complete(RequestKind::Read, 4);
        case kDataFrameStart: {
          if (input_.size() < 4) return std::nullopt;
          // Byte 3 is the data length; the frame carries six more bytes, so a length of 16 makes a
          // 22-byte frame with data at bytes 4 to 19.
          const std::size_t whole = std::size_t{input_[3]} + 6;
          if (input_.size() < whole) return std::nullopt;
          return Complete(RequestKind::Write, whole);
        }
        default: break;
      }
    }
    input_.erase(input_.begin());  // not the start of anything the radio knows
  }
  return std::nullopt;
}

std::optional<Reply> SimRadio::Complete(RequestKind kind, std::size_t consumed) {
  const Frame request(input_.begin(), input_.begin() + static_cast<std::ptrdiff_t>(consumed));
  input_.erase(input_.begin(), input_.begin() + static_cast<std::ptrdiff_t>(consumed));
  // The number is taken before the fault lookup, so requests that are faulted, or go unanswered,
  // still use up a number.
  const int number = ++requests_;
  const std::optional<FaultKind> fault = FaultFor(number);
  RequestRecord record{number, kind, 0, fault};
  if (kind == RequestKind::Read || kind == RequestKind::Write)
    record.address = static_cast<std::uint16_t>((request[1] << 8) | request[2]);
  history_.push_back(record);

  // These three faults return before the request has any effect: no change of program mode, no
  // write, no memory read.
  if (fault == FaultKind::NoAnswer) return std::nullopt;
  if (fault == FaultKind::HangUp) return Reply{{}, {}, true};
  if (fault == FaultKind::SendAgain) return Reply{Frame{kSendAgain}, {}, false};

  Reply reply;
  switch (kind) {
    case RequestKind::Handshake:
    case RequestKind::FactoryHandshake:
      programMode_ = true;
      reply.bytes = {0x54, 0x52, kAck};
      break;
    case RequestKind::Identify:
      reply.bytes = MakeIdentReply(identity_.model, identity_.band, identity_.version,
                                   identity_.features, identity_.killed, identity_.stunned);
      break;
    case RequestKind::Read: {
      const std::size_t length = request[3];
      // Bytes past the end of memory read as 0xFF: a read of 4 at kImageSize - 2 gives two memory
      // bytes, then two 0xFF.
      std::vector<std::uint8_t> data(length, 0xFF);
      for (std::size_t i = 0; i < length; ++i)
        if (record.address + i < kImageSize) data[i] = memory_[record.address + i];
      reply.bytes = DataFrame(record.address, data);
      break;
    }
    case RequestKind::Write:
      // A write counts only when its last byte is kAck and its checksum holds. Anything else is
      // answered with kSendAgain and stores nothing.
      if (request.back() == kAck && ChecksumOk(request, 1)) {
        // A block lost inside the radio: the program hears the usual acknowledgement.
        const std::size_t length = fault == FaultKind::DropWrite ? 0 : request[3];
        for (std::size_t i = 0; i < length; ++i)
          if (record.address + i < kImageSize) memory_[record.address + i] = request[4 + i];
        reply.bytes = {kAck};
      } else {
        reply.bytes = {kSendAgain};  // garbled on the way: ask for it again
      }
      break;
    case RequestKind::End:
      programMode_ = false;
      reply.bytes = {kAck};
      break;
  }

  // Faults that alter the answer act on the reply already built. NoAnswer was handled above, so
  // the value_or default falls through to no change. Checksum and address faults affect only data
  // frames, which are read answers. WrongLength and Noise affect any reply.
  switch (fault.value_or(FaultKind::NoAnswer)) {
    case FaultKind::BadChecksum:
      if (IsDataFrame(reply.bytes)) reply.bytes[reply.bytes.size() - 2] ^= 0x5A;
      break;
    case FaultKind::WrongAddress:
      if (IsDataFrame(reply.bytes)) {
        // The address wraps within 16 bits when the next block would pass 0xFFFF.
        const std::uint16_t wrong = static_cast<std::uint16_t>(record.address + kBlockSize);
        reply.bytes[1] = static_cast<std::uint8_t>(wrong >> 8);
        reply.bytes[2] = static_cast<std::uint8_t>(wrong & 0xFF);
        // The checksum is recomputed so that only the address is wrong.
        FillChecksum(reply.bytes);
      }
      break;
    case FaultKind::WrongLength:
      if (!reply.bytes.empty()) reply.bytes.pop_back();
      break;
    case FaultKind::Late: reply.extraDelay = kLateBy; break;
    case FaultKind::Noise: reply.bytes.insert(reply.bytes.begin(), {0x00, 0xFF, 0x55}); break;
    default: break;
  }
  return reply;
}

// ---- the line -------------------------------------------------------------------------------

SimLine::SimLine(SimRadio& radio, bool pacing, std::chrono::nanoseconds turnaround)
    : radio_(radio),
      byteNs_(pacing ? kByteNs : 0),
      turnaroundNs_(static_cast<std::uint64_t>(std::max<std::int64_t>(0, turnaround.count()))) {}

// upper_bound puts a new entry after those with the same time. Entries at equal times therefore
// leave in push order, so an echo comes before an answer pushed later for the same instant (no
// pacing, zero turnaround).
void SimLine::Push(Out o) {
  const auto at = std::upper_bound(out_.begin(), out_.end(), o.at,
                                   [](std::uint64_t t, const Out& e) { return t < e.at; });
  out_.insert(at, o);
}

// With pacing, four bytes written at time 0 arrive at 1041666, 2083332, 3124998 and 4166664 ns.
// Bytes written while earlier ones are still on the wire queue behind them through txFreeNs_.
// Without pacing, byteNs_ is 0 and every byte arrives at nowNs.
void SimLine::FromProgram(std::span<const std::uint8_t> bytes, std::uint64_t nowNs) {
  for (std::uint8_t b : bytes) {
    const std::uint64_t arrival = std::max(nowNs, txFreeNs_) + byteNs_;
    txFreeNs_ = arrival;
    Push({arrival, b, false});  // the cable joins both lines: the program hears its own byte
    const std::optional<Reply> reply = radio_.Receive(b);
    if (!reply) continue;
    // The answer starts from the arrival of the byte that completed the request, plus the
    // turnaround and any Late delay.
    const std::uint64_t begin =
        arrival + turnaroundNs_ + static_cast<std::uint64_t>(reply->extraDelay.count());
    if (reply->hangUp) {
      // A hang-up entry carries no byte; TakeDue stops at it.
      Push({begin, 0, true});
      continue;
    }
    for (std::size_t j = 0; j < reply->bytes.size(); ++j)
      Push({begin + (j + 1) * byteNs_, reply->bytes[j], false});
  }
}

// Takes entries in time order up to nowNs. A hang-up ends the take and clears the whole line,
// later entries included, while the bytes collected before it are returned with the flag.
SimLine::Due SimLine::TakeDue(std::uint64_t nowNs) {
  Due due;
  std::size_t n = 0;
  while (n < out_.size() && out_[n].at <= nowNs) {
    if (out_[n].hangUp) {
      due.hangUp = true;
      out_.clear();
      return due;
    }
    due.bytes.push_back(out_[n].byte);
    ++n;
  }
  out_.erase(out_.begin(), out_.begin() + static_cast<std::ptrdiff_t>(n));
  return due;
}

// out_ is kept ordered by Push, so its front is the earliest due entry.
std::optional<std::uint64_t> SimLine::NextDueNs() const {
  if (out_.empty()) return std::nullopt;
  return out_.front().at;
}

}  // namespace tr716::sim
