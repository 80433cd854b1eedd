#pragma once
// The radio link's serial port and response timer on Qt: QSerialPort at 9600 8N1 without flow
// control, and a single-shot precise QTimer. The port collects what arrives until the
// expected count is there and then hands it over at once (data come in arbitrary chunks);
// a device that goes away (QSerialPort::ResourceError: cable pulled, simulator gone) closes
// the port and fails the transfer at once.
#include <QSerialPort>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"
#include "i18n/texts.h"
#include "link/serial_port.h"

namespace tr716::platform {

// Starts (or finds running) the simulated radio behind kSimulatedRadioPort and gives the
// device path of its pseudo-terminal. The program that offers that port passes one in
// (sim::SimulatedRadioHost::Launch); the port itself runs no radio.
using SimulatedRadioLauncher = std::function<Result<std::string>()>;

class QtSerialPort final : public SerialPort {
 public:
  // texts: the program's language for the causes it gives; without it they are in English.
  explicit QtSerialPort(SimulatedRadioLauncher simulatedRadio = {}, TextLookup texts = {});
  ~QtSerialPort() override;
  QtSerialPort(const QtSerialPort&) = delete;
  QtSerialPort& operator=(const QtSerialPort&) = delete;

  // name: a port name ("ttyUSB0"), a device path ("/dev/ttyUSB0", a pseudo-terminal), or
  // kSimulatedRadioPort, which opens what the launcher gives (refused without one).
  Status Open(const std::string& name) override;
  void Close() override;
  bool IsOpen() const override;
  void DropBuffers() override;
  void SetReceiveThreshold(std::size_t count) override;
  Status Write(std::span<const std::uint8_t> frame) override;
  std::string Name() const override { return name_; }

 private:
  void OnReadyRead();
  void OnError(QSerialPort::SerialPortError error);
  std::string Describe(const std::string& device) const;
  std::string Say(const CatalogText& cause, const std::string& where,
                  const std::string& two = {}) const;

  QSerialPort port_;
  std::string name_;
  std::vector<std::uint8_t> received_;
  std::size_t threshold_ = 1;
  SimulatedRadioLauncher simulatedRadio_;
  TextLookup texts_;
};

class QtResponseTimer final : public ResponseTimer {
 public:
  QtResponseTimer();
  void Start() override { timer_.start(); }
  void Stop() override { timer_.stop(); }
  bool IsActive() const override { return timer_.isActive(); }

 private:
  QTimer timer_;
};

// ---- the port list --------------------------------------------------------------------------

// The serial ports present, by port name ("ttyUSB0", "ttyACM0"), in the system's order;
// pseudo-terminals are not listed. With withSimulatedRadio, kSimulatedRadioPort comes last.
std::vector<std::string> ListSerialPorts(bool withSimulatedRadio);
// True for a listed port, the simulated radio, or a device path that exists.
bool SerialPortExists(const std::string& name);
// The first listed port; "" when there is none.
std::string FirstSerialPort();

}  // namespace tr716::platform
