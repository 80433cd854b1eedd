#pragma once
// What the radio link needs of the outside world: one serial port and one response timer.
// The window program and the command-line tool plug in Qt implementations, tests a scripted
// port and a timer they fire by hand, the simulated radio an in-memory pipe.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>

#include "base/result.h"

namespace tr716 {

// The port-list entry that runs a simulated radio inside the program.
inline constexpr const char* kSimulatedRadioPort = "Simulated radio";

class SerialPortListener {
 public:
  virtual ~SerialPortListener() = default;
  // Every waiting byte, first received first, once at least the threshold has arrived.
  virtual void OnBytesReceived(std::span<const std::uint8_t> bytes) = 0;
  // The port failed while open (cable pulled, device gone, write error). The port has
  // closed itself; `what` names the port and the reason.
  virtual void OnPortError(const std::string& what) = 0;
};

class SerialPort {
 public:
  virtual ~SerialPort() = default;

  // Opens the named port (a port name, a device path or kSimulatedRadioPort) at 9600 baud,
  // 8 data bits, no parity, 1 stop bit, no flow control, with a receive threshold of 1.
  // A failure's text names the port and the reason ("ttyUSB0: no such device").
  virtual Status Open(const std::string& name) = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  // Drops untransmitted output and unread input.
  virtual void DropBuffers() = 0;
  // The number of bytes that must be waiting before they are delivered.
  virtual void SetReceiveThreshold(std::size_t count) = 0;
  // Queues the frame for sending; the bytes leave in order. An error closes the port.
  virtual Status Write(std::span<const std::uint8_t> frame) = 0;
  // The name given to the last Open.
  virtual std::string Name() const = 0;

  void SetListener(SerialPortListener* listener) { listener_ = listener; }
  SerialPortListener* Listener() const { return listener_; }

 protected:
  SerialPortListener* listener_ = nullptr;
};

// The one-shot response timer of the link (300 ms). Start restarts it.
class ResponseTimer {
 public:
  static constexpr int kIntervalMs = 300;

  virtual ~ResponseTimer() = default;
  virtual void Start() = 0;
  virtual void Stop() = 0;
  virtual bool IsActive() const = 0;

  void SetHandler(std::function<void()> handler) { handler_ = std::move(handler); }

 protected:
  // Implementations call this when the interval has run out (after marking themselves
  // inactive).
  void Expire() {
    if (handler_) handler_();
  }

 private:
  std::function<void()> handler_;
};

// A timer that only runs out when told to: protocol tests fire it by hand and take no wall
// time. With a clock attached it also remembers when it would run out.
class ManualResponseTimer : public ResponseTimer {
 public:
  void Start() override {
    active_ = true;
    ++starts_;
    if (clockNs_) deadlineNs_ = *clockNs_ + std::uint64_t{kIntervalMs} * 1'000'000;
  }
  void Stop() override { active_ = false; }
  bool IsActive() const override { return active_; }

  // Runs the time-out if the timer is active; returns whether it was.
  bool Fire() {
    if (!active_) return false;
    active_ = false;
    Expire();
    return true;
  }
  // A virtual clock in nanoseconds (the simulated radio's pipe keeps one).
  void AttachClock(const std::uint64_t* clockNs) { clockNs_ = clockNs; }
  std::uint64_t DeadlineNs() const { return deadlineNs_; }
  int Starts() const { return starts_; }

 private:
  bool active_ = false;
  int starts_ = 0;
  const std::uint64_t* clockNs_ = nullptr;
  std::uint64_t deadlineNs_ = 0;
};

}  // namespace tr716
