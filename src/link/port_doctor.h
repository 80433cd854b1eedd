#pragma once
// Why a serial port cannot be opened, and what the user does about it: no permission (the
// group that owns the device and the command that adds the user to it), a device that is
// gone, another program holding it open, a service known to grab USB serial adapters.
//
// The diagnosis is a pure function of a view of the system (device facts, processes and
// their open files, the group file, who the user is), so every cause can be shown with a
// made-up view; ReadSystemView fills one from /dev, /proc and /etc/group.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/device_facts.h"
#include "i18n/texts.h"

namespace tr716 {

// The facts of a device path (owner, group, permission bits, kind); see base/device_facts.h.
using DeviceFacts = DeviceNode;

struct ProcessFacts {
  int pid = 0;
  std::string name;                    // as /proc/PID/comm gives it
  std::vector<std::string> openFiles;  // the targets of /proc/PID/fd/*
};

struct PortDoctorView {
  // The facts of a device path after following links; nullopt when there is nothing there.
  std::function<std::optional<DeviceFacts>(const std::filesystem::path&)> device;
  // The path a link leads to in the end (so that /dev/serial/by-id/... matches the tty).
  std::function<std::filesystem::path(const std::filesystem::path&)> resolve;
  std::vector<ProcessFacts> processes;
  bool allProcessesSeen = true;  // false when some processes' open files could not be read
  std::string groupFile;         // the text of /etc/group
  unsigned uid = 0;
  std::string userName;               // for the group file's member lists
  std::vector<unsigned> sessionGids;  // the groups this login session has
};

enum class PortCause {
  Missing,           // no device at that path
  NotADevice,        // something else than a character device there
  Permission,        // the user may not read and write it
  NotLoggedInAgain,  // the user is in the group now, but this session started before
  Busy,              // another program holds it open
  GrabbingService,   // ModemManager or brltty running: they open new USB serial adapters
};

struct PortFinding {
  PortCause cause;
  std::string text;  // what is wrong, naming the device
  std::string fix;   // what to do; "" when nothing can be suggested
};

// "ttyUSB0" -> "/dev/ttyUSB0"; a path stays as it is.
std::filesystem::path PortDevicePath(const std::string& port);

// Everything that stands in the way of opening the port, most likely cause first; empty when
// nothing does. The simulated radio has no device and gives nothing. The texts come from
// `text` (the program's language); without it, or where it has none, in English.
std::vector<PortFinding> DiagnosePort(const std::string& port, const PortDoctorView& view,
                                      const TextLookup& text = {});

// The findings as lines for a terminal or a message box: "text" then "  fix: ..." each.
std::string PortFindingsText(const std::vector<PortFinding>& findings);

// The view of this machine: stat() of devices, the processes under procRoot whose open files
// can be read, groupFile, the real user id, the user's name and this process's groups.
PortDoctorView ReadSystemView(const std::filesystem::path& procRoot = "/proc",
                              const std::filesystem::path& groupFile = "/etc/group");

}  // namespace tr716
