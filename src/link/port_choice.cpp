/*
 * Chooses and keeps the cable port. CableOrder cleans the platform's list and puts likely USB
 * ports first, and StartupPort and PortListEntries build on it. PortUsable decides whether a
 * configured name still stands, and KeepPortChoice writes the user's pick into the workspace and
 * the per-user settings file.
 */
#include "link/port_choice.h"

#include <algorithm>
#include <cctype>

#include "files/settings_files.h"
#include "image/workspace.h"
#include "link/serial_port.h"

namespace tr716 {

namespace {
bool Listed(const std::string& name, const std::vector<std::string>& listed) {
  return std::find(listed.begin(), listed.end(), name) != listed.end();
}
bool ExistingDevice(const std::string& name, const DeviceExists& exists) {
  // A missing exists callback counts as not present, and a name without a '/' is never checked on
  // disk.
  return IsDevicePath(name) && exists && exists(name);
}
// The listed ports without blanks and doubles, USB serial ports first.
std::vector<std::string> CableOrder(const std::vector<std::string>& listed) {
  std::vector<std::string> ports;
  for (const std::string& name : listed)
    if (!name.empty() && name != kSimulatedRadioPort && !Listed(name, ports)) ports.push_back(name);
  // stable_partition keeps the platform's order inside each group: {"ttyS0", "ttyUSB0", "ttyS0",
  // ""} becomes {"ttyUSB0", "ttyS0"}.
  std::stable_partition(ports.begin(), ports.end(), LikelyCablePort);
  return ports;
}
}  // namespace

bool LikelyCablePort(const std::string& name) {
  // Only the part after the last '/' is tested, lowercased, so "/dev/cu.usbserial-1" is judged by
  // "cu.usbserial-1" and matches "usb".
  std::string lower =
      name.substr(name.find_last_of('/') == std::string::npos ? 0 : name.find_last_of('/') + 1);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.find("usb") != std::string::npos || lower.find("acm") != std::string::npos;
}

bool IsDevicePath(const std::string& name) { return name.find('/') != std::string::npos; }

bool PortUsable(const std::string& name, const std::vector<std::string>& listed,
                const DeviceExists& exists) {
  if (name.empty()) return false;
  return name == kSimulatedRadioPort || Listed(name, listed) || ExistingDevice(name, exists);
}

std::string StartupPort(const std::string& configured, const std::vector<std::string>& listed,
                        const DeviceExists& exists) {
  if (configured.empty()) return {};  // never chosen: the first transfer asks
  if (PortUsable(configured, listed, exists)) return configured;
  const std::vector<std::string> ports = CableOrder(listed);
  return ports.empty() ? std::string() : ports.front();
}

std::vector<std::string> PortListEntries(const std::vector<std::string>& listed,
                                         const std::string& current, const DeviceExists& exists) {
  std::vector<std::string> entries = CableOrder(listed);
  entries.emplace_back(kSimulatedRadioPort);
  // An empty current is never added, since it has no '/'.
  if (!Listed(current, entries) && ExistingDevice(current, exists)) entries.push_back(current);
  return entries;
}

Status KeepPortChoice(Workspace& ws, const std::string& choice) {
  // The workspace takes the choice even when it is empty, so an empty pick clears the port for
  // this session.
  ws.Setup.ComPort = choice;
  if (choice.empty()) return {};
  const std::filesystem::path file = EnsureUserMySetup(ws);
  if (!WriteStartupSettings(file, ws.Setup, false))
    return MakeError(ws.Builtin(BuiltinText::PortNotSaved), file.string() + ": cannot be written");
  return {};
}

}  // namespace tr716
