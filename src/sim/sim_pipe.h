#pragma once
// The simulated radio behind the SerialPort interface, joined by an in-memory pipe and run
// on a virtual clock: no threads, no wall time, the same answers every run. Time only moves
// when Step() is called: to the next byte on the line or to the response timer's deadline,
// whichever comes first.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "link/serial_port.h"
#include "sim/sim_radio.h"

namespace tr716::sim {

class SimPipePort final : public SerialPort {
 public:
  SimPipePort(SimRadio& radio, bool pacing = false,
              std::chrono::nanoseconds turnaround = std::chrono::nanoseconds{0});

  Status Open(const std::string& name) override;
  void Close() override;
  bool IsOpen() const override { return open_; }
  void DropBuffers() override { received_.clear(); }
  void SetReceiveThreshold(std::size_t count) override { threshold_ = count; }
  Status Write(std::span<const std::uint8_t> frame) override;
  std::string Name() const override { return name_; }

  // The timer is started with this pipe's clock attached.
  void AttachTimer(ManualResponseTimer& timer) { timer.AttachClock(&nowNs_); }

  // One event: bytes arriving (delivered once the threshold is reached) or the timer
  // running out. False when nothing is left to happen.
  bool Step(ManualResponseTimer& timer);
  // Steps while busy() holds and something can happen.
  void RunWhile(ManualResponseTimer& timer, const std::function<bool()>& busy);

  std::uint64_t NowNs() const { return nowNs_; }
  bool HungUp() const { return hungUp_; }
  int Opens() const { return opens_; }
  // Frames the program wrote, in order.
  const std::vector<std::vector<std::uint8_t>>& Written() const { return written_; }

 private:
  SimLine line_;
  std::string name_;
  bool open_ = false;
  bool hungUp_ = false;
  int opens_ = 0;
  std::size_t threshold_ = 1;
  std::vector<std::uint8_t> received_;
  std::uint64_t nowNs_ = 0;
  std::vector<std::vector<std::uint8_t>> written_;
};

}  // namespace tr716::sim
