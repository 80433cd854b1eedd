/*
 * Runs a SimLine behind the SerialPort interface on a virtual clock held in nowNs_. Write places
 * frames on the line at the current virtual time. Step moves the clock to whichever comes first,
 * the line's next due byte or the timer's deadline, and handles that single event. Bytes reach the
 * listener in batches of at least threshold_. A hang-up on the line closes the port, reports it
 * through the listener and leaves the port unable to reopen.
 */
#include "sim/sim_pipe.h"

namespace tr716::sim {

SimPipePort::SimPipePort(SimRadio& radio, bool pacing, std::chrono::nanoseconds turnaround)
    : line_(radio, pacing, turnaround) {}

Status SimPipePort::Open(const std::string& name) {
  name_ = name;
  // hungUp_ is never cleared, so once the radio has hung up, every later Open fails.
  if (hungUp_) return MakeError(name + ": the device disappeared (the radio hung up)");
  open_ = true;
  ++opens_;
  // Each open starts with a one-byte threshold and an empty buffer, whatever the previous session
  // set.
  threshold_ = 1;
  received_.clear();
  return {};
}

void SimPipePort::Close() {
  open_ = false;
  received_.clear();
}

Status SimPipePort::Write(std::span<const std::uint8_t> frame) {
  if (!open_) return MakeError(name_ + ": the port is not open");
  written_.emplace_back(frame.begin(), frame.end());
  // Nothing comes back here: the echo and any answer only appear as Step advances the clock.
  line_.FromProgram(frame, nowNs_);
  return {};
}

bool SimPipePort::Step(ManualResponseTimer& timer) {
  const std::optional<std::uint64_t> byteAt = line_.NextDueNs();
  const bool timerDue = timer.IsActive();
  if (!byteAt && !timerDue) return false;
  // Ties go to the line: a byte due exactly at the timer's deadline is delivered before the timer
  // fires.
  if (byteAt && (!timerDue || *byteAt <= timer.DeadlineNs())) {
    // The clock only moves forward, so a byte that is already overdue is taken at the present
    // time.
    if (*byteAt > nowNs_) nowNs_ = *byteAt;
    SimLine::Due due = line_.TakeDue(nowNs_);
    // Bytes taken out together with a hang-up are not passed on.
    if (due.hangUp) {
      hungUp_ = true;
      if (open_) {
        open_ = false;
        received_.clear();
        if (listener_) listener_->OnPortError(name_ + ": the device disappeared");
      }
      return true;
    }
    if (!open_) return true;  // nobody listens: the bytes are lost
    received_.insert(received_.end(), due.bytes.begin(), due.bytes.end());
    if (received_.size() >= threshold_ && listener_) {
      // The batch leaves received_ before the call, so the buffer is already empty while the
      // listener runs.
      const std::vector<std::uint8_t> bytes = std::move(received_);
      received_.clear();
      listener_->OnBytesReceived(bytes);
    }
    return true;
  }
  if (timer.DeadlineNs() > nowNs_) nowNs_ = timer.DeadlineNs();
  timer.Fire();
  return true;
}

void SimPipePort::RunWhile(ManualResponseTimer& timer, const std::function<bool()>& busy) {
  while (busy() && Step(timer)) {
  }
}

}  // namespace tr716::sim
