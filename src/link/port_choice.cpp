#include "link/port_choice.h"

#include <algorithm>

#include "files/settings_files.h"
#include "link/serial_port.h"
#include "model/workspace.h"

namespace tr716 {

namespace {
bool Listed(const std::string& name, const std::vector<std::string>& listed) {
  return std::find(listed.begin(), listed.end(), name) != listed.end();
}
bool ExistingDevice(const std::string& name, const DeviceExists& exists) {
  return IsDevicePath(name) && exists && exists(name);
}
}  // namespace

bool IsDevicePath(const std::string& name) { return name.find('/') != std::string::npos; }

bool PortUsable(const std::string& name, const std::vector<std::string>& listed,
                const DeviceExists& exists) {
  if (name.empty()) return false;
  return name == kSimulatedRadioPort || Listed(name, listed) || ExistingDevice(name, exists);
}

std::string StartupPort(const std::string& configured, const std::vector<std::string>& listed,
                        const DeviceExists& exists) {
  if (PortUsable(configured, listed, exists)) return configured;
  for (const std::string& name : listed)
    if (!name.empty()) return name;
  return {};
}

std::vector<std::string> PortListEntries(const std::vector<std::string>& listed,
                                         const std::string& current, const DeviceExists& exists) {
  std::vector<std::string> entries;
  for (const std::string& name : listed)
    if (!name.empty() && name != kSimulatedRadioPort && !Listed(name, entries))
      entries.push_back(name);
  entries.emplace_back(kSimulatedRadioPort);
  if (!Listed(current, entries) && ExistingDevice(current, exists)) entries.push_back(current);
  return entries;
}

Status KeepPortChoice(Workspace& ws, const std::string& choice) {
  ws.Setup.ComPort = choice;
  if (choice.empty()) return {};
  const std::filesystem::path file = EnsureUserMySetup(ws);
  if (!WriteStartupSettings(file, ws.Setup, false))
    return MakeError(ws.Builtin(BuiltinText::PortNotSaved), file.string() + ": cannot be written");
  return {};
}

}  // namespace tr716
