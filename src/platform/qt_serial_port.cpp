/*
 * Runs the link's serial port and reply timer on QSerialPort and QTimer. Open resolves the name,
 * asking the launcher for the simulated radio's pseudo-terminal, then refuses non-character
 * devices, opens and configures the line, and resets the receive state. From then on Qt's
 * readyRead and errorOccurred signals drive OnReadyRead and OnError, which hand collected bytes or
 * a failure text to listener_. received_ and threshold_ are shared by Open, Close, DropBuffers and
 * the read handler. Failure texts pass through Describe and Say so that they come out in the
 * program's language.
 */
#include "platform/qt_serial_port.h"

#include <sys/stat.h>

#include <QFileInfo>
#include <QSerialPortInfo>

#include "i18n/language.h"
#include "link/port_choice.h"

namespace tr716::platform {

QtSerialPort::QtSerialPort(SimulatedRadioLauncher simulatedRadio, TextLookup texts)
    : simulatedRadio_(std::move(simulatedRadio)), texts_(std::move(texts)) {
  QObject::connect(&port_, &QSerialPort::readyRead, &port_, [this] { OnReadyRead(); });
  QObject::connect(&port_, &QSerialPort::errorOccurred, &port_,
                   [this](QSerialPort::SerialPortError e) { OnError(e); });
}

QtSerialPort::~QtSerialPort() {
  // Disconnecting first stops close() and port_'s own destruction, which runs after the other
  // members are gone, from calling the handlers.
  port_.disconnect();
  if (port_.isOpen()) port_.close();
}

std::string QtSerialPort::Say(const CatalogText& cause, const std::string& where,
                              const std::string& two) const {
  return FillText(LangText(texts_, cause), where, two);
}

std::string QtSerialPort::Describe(const std::string& device) const {
  // The chosen name alone, or followed by the real device in brackets when the two differ, as with
  // the simulated radio and its pseudo-terminal path.
  const std::string where = device == name_ ? name_ : name_ + " (" + device + ")";
  const QFileInfo file(QString::fromStdString(device));
  switch (port_.error()) {
    case QSerialPort::DeviceNotFoundError: return Say(texts::kSerialNoSuchDevice, where);
    case QSerialPort::UnsupportedOperationError: return Say(texts::kSerialNotASerialPort, where);
    case QSerialPort::PermissionError: {
      // A file that exists but is not writable points to group membership; any other permission
      // error is taken as the device being held elsewhere.
      if (file.exists() && !file.isWritable()) {
        const std::string group = file.group().toStdString();
        // When the file reports no group, dialout is named.
        return Say(texts::kSerialNoPermission, where,
                   group.empty() ? std::string("dialout") : group);
      }
      return Say(texts::kSerialInUse, where, port_.errorString().toStdString());
    }
    default:
      // A character device that takes no terminal settings (ENOTTY) is no serial port.
      if (port_.errorString().contains(QStringLiteral("Inappropriate ioctl")))
        return Say(texts::kSerialNotASerialPort, where);
      // Any other error falls back to Qt's own text after the name.
      return where + ": " + port_.errorString().toStdString();
  }
}

Status QtSerialPort::Open(const std::string& name) {
  // Reopening closes first, which also empties received_.
  if (port_.isOpen()) Close();
  name_ = name;
  std::string device = name;
  // name_ keeps the caller's name, while device becomes the path the launcher returned.
  if (name == kSimulatedRadioPort) {
    if (!simulatedRadio_) return MakeError(name + ": not offered by this program");
    Result<std::string> path = simulatedRadio_();
    if (!path) return MakeError(name + ": " + path.error().OneLine());
    device = *path;
  }
  // An empty name, or an empty path from the launcher, is refused before Qt is asked.
  if (device.empty()) return MakeError("no serial port has been chosen");
  // A file or a FIFO given as the port would fail with a terminal ioctl's complaint, or a
  // FIFO would block the open: name the cause instead.
  struct stat info {};
  // Only paths that contain a slash are checked. A bare port name is left to QSerialPort, and a
  // path that stat cannot read goes on to fail in open.
  if (device.find('/') != std::string::npos && ::stat(device.c_str(), &info) == 0 &&
      !S_ISCHR(info.st_mode))
    return MakeError(Say(texts::kSerialNotASerialPort, name_));
  port_.setPortName(QString::fromStdString(device));
  if (!port_.open(QIODevice::ReadWrite)) {
    // Describe reads port_.error(), so it must run before clearError. Clearing stops the stale
    // error from showing in the next failure.
    const std::string why = Describe(device);
    port_.clearError();
    return MakeError(why);
  }
  // && stops at the first setting that fails, so errorString describes that one.
  const bool set =
      port_.setBaudRate(QSerialPort::Baud9600) && port_.setDataBits(QSerialPort::Data8) &&
      port_.setParity(QSerialPort::NoParity) && port_.setStopBits(QSerialPort::OneStop) &&
      port_.setFlowControl(QSerialPort::NoFlowControl);
  if (!set) {
    const std::string why = Say(texts::kSerialCannotSet, name_, port_.errorString().toStdString());
    // Closed again so that a half-configured line is never left open.
    port_.close();
    port_.clearError();
    return MakeError(why);
  }
  // Each open starts at one byte, so a caller sets its expected count after Open.
  threshold_ = 1;
  received_.clear();
  return {};
}

void QtSerialPort::Close() {
  if (port_.isOpen()) port_.close();
  received_.clear();
}

bool QtSerialPort::IsOpen() const { return port_.isOpen(); }

void QtSerialPort::DropBuffers() {
  // Discards what the driver holds in both directions as well as the bytes collected so far.
  if (port_.isOpen()) port_.clear(QSerialPort::AllDirections);
  received_.clear();
}

// Zero is stored as one.
void QtSerialPort::SetReceiveThreshold(std::size_t count) { threshold_ = count == 0 ? 1 : count; }

Status QtSerialPort::Write(std::span<const std::uint8_t> frame) {
  if (!port_.isOpen()) return MakeError(name_ + ": the port is not open");
  const qint64 n =
      port_.write(reinterpret_cast<const char*>(frame.data()), static_cast<qint64>(frame.size()));
  // A short count is a failure; the rest of the frame is not retried.
  if (n != static_cast<qint64>(frame.size()))
    return MakeError(name_ + ": " + port_.errorString().toStdString());
  port_.flush();  // out now rather than on the next turn of the event loop
  return {};
}

void QtSerialPort::OnReadyRead() {
  const QByteArray bytes = port_.readAll();
  received_.insert(received_.end(), bytes.begin(), bytes.end());
  // Chunks collect until threshold_ is reached. For example, with a threshold of 5 and chunks of
  // 2, 2 and 3 bytes, all 7 are handed over on the third call. With no listener the bytes keep
  // collecting.
  if (received_.size() < threshold_ || !listener_) return;
  // received_ is emptied before the listener runs, so the callback may set a new threshold or
  // write at once.
  const std::vector<std::uint8_t> all = std::move(received_);
  received_.clear();
  listener_->OnBytesReceived(all);
}

void QtSerialPort::OnError(QSerialPort::SerialPortError error) {
  // Errors that arrive once the port is already closed are ignored.
  if (error == QSerialPort::NoError || !port_.isOpen()) return;
  // Only losing the device ends a transfer; other complaints (an unsupported setting on a
  // pseudo-terminal) leave the port working.
  if (error != QSerialPort::ResourceError && error != QSerialPort::ReadError &&
      error != QSerialPort::WriteError)
    return;
  // The system's words for a lost device ("Input/output error", "Inappropriate ioctl for
  // device") do not tell a dealer what happened.
  const std::string what = error == QSerialPort::WriteError
                               ? name_ + ": " + port_.errorString().toStdString()
                               : Say(texts::kSerialDisappeared, name_);
  // Closed and emptied before the listener hears of it, so during the callback IsOpen is false.
  port_.close();
  port_.clearError();
  received_.clear();
  if (listener_) listener_->OnPortError(what);
}

// On timeout Expire runs; Start on a running timer restarts the interval from that moment.
QtResponseTimer::QtResponseTimer() {
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setInterval(kIntervalMs);
  QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Expire(); });
}

std::vector<std::string> ListSerialPorts(bool withSimulatedRadio) {
  std::vector<std::string> names;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
    names.push_back(info.portName().toStdString());
  // The simulated radio's name is appended after the enumerated ports, and only on request.
  if (withSimulatedRadio) names.emplace_back(kSimulatedRadioPort);
  return names;
}

bool SerialPortExists(const std::string& name) {
  // PortUsable gets the listed names and a file-existence test for device paths.
  return PortUsable(name, ListSerialPorts(false), [](const std::string& path) {
    return QFileInfo::exists(QString::fromStdString(path));
  });
}

std::string FirstSerialPort() {
  const std::vector<std::string> names = ListSerialPorts(false);
  return names.empty() ? std::string() : names.front();
}

}  // namespace tr716::platform
