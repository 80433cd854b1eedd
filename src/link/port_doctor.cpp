/*
 * Works out why a serial port cannot be opened, from a PortDoctorView: a snapshot of device facts,
 * processes, the group file and the user, which ReadSystemView fills from the live system.
 * DiagnosePort checks in turn that the device exists, that it is a terminal character device, that
 * the user may read and write it, which processes hold it, and whether a service that grabs USB
 * serial adapters is running. Say words each finding from the lookup or the English fallback and
 * splits it at '|' into the text and the fix.
 */
#include "link/port_doctor.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string_view>

#include "i18n/language.h"
#include "link/serial_port.h"

namespace tr716 {

namespace {

namespace fs = std::filesystem;

struct GroupEntry {
  std::string name;
  unsigned gid = 0;
  std::vector<std::string> members;
};

// Each line is split at its first three colons, and the rest is the comma-separated member list. A
// line with fewer than three colons, an empty name or a gid that stoul rejects is skipped, so
// "dialout:x:20:" gives gid 20 and no members.
std::vector<GroupEntry> ParseGroupFile(std::string_view text) {
  std::vector<GroupEntry> out;
  std::istringstream in{std::string(text)};
  std::string line;
  while (std::getline(in, line)) {
    // name:password:gid:member,member
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (int i = 0; i < 3; ++i) {
      const std::size_t colon = line.find(':', start);
      if (colon == std::string::npos) break;
      parts.push_back(line.substr(start, colon - start));
      start = colon + 1;
    }
    if (parts.size() != 3 || parts[0].empty()) continue;
    GroupEntry e;
    e.name = parts[0];
    try {
      e.gid = static_cast<unsigned>(std::stoul(parts[2]));
    } catch (...) {
      continue;
    }
    std::istringstream members(line.substr(start));
    for (std::string m; std::getline(members, m, ',');)
      if (!m.empty()) e.members.push_back(m);
    out.push_back(std::move(e));
  }
  return out;
}

// The English of a finding, for the command-line tool and a language without the text: the
// catalogue's, except where the fix names the port dialog, which a terminal does not have.
std::string TerminalText(const CatalogText& finding) {
  if (finding.number == texts::kDoctorMissing.number)
    return "%1 is not there: the cable is unplugged, or the adapter was reset and came back "
           "under another name|plug the cable in again and choose its port again (tr716 ports "
           "lists them)";
  if (finding.number == texts::kDoctorNotADevice.number)
    return "%1 is not a serial port|choose the port of the programming cable (tr716 ports "
           "lists them)";
  return std::string(finding.english);
}

PortFinding Say(PortCause cause, const CatalogText& finding, const TextLookup& text,
                const std::string& one = {}, const std::string& two = {}) {
  // An empty text from the lookup counts as missing, so the English fallback is used.
  std::string pattern = text ? text(finding.number) : std::string();
  if (pattern.empty()) pattern = TerminalText(finding);
  // The text is what comes before the '|' and the fix is what comes after it. Without a '|' the
  // whole pattern is the text and the fix stays empty, and both are filled with one and two.
  const std::size_t bar = pattern.find('|');
  const std::string_view all(pattern);
  return {cause, FillText(all.substr(0, bar), one, two),
          bar == std::string::npos ? std::string() : FillText(all.substr(bar + 1), one, two)};
}

bool LooksLikeUsbSerial(const fs::path& path) {
  const std::string name = path.filename().string();
  // A ttyUSB or ttyACM name, or a path under a /serial/by- link folder, counts as a USB serial
  // adapter.
  return name.rfind("ttyUSB", 0) == 0 || name.rfind("ttyACM", 0) == 0 ||
         path.string().find("/serial/by-") != std::string::npos;
}

void AddServiceFindings(const fs::path& device, const PortDoctorView& view, const TextLookup& text,
                        std::vector<PortFinding>& out) {
  // Services are reported only for USB serial adapters, and each is reported once however many of
  // its processes run.
  if (!LooksLikeUsbSerial(device)) return;
  bool modemManager = false, brltty = false;
  for (const ProcessFacts& p : view.processes) {
    modemManager = modemManager || p.name == "ModemManager";
    brltty = brltty || p.name == "brltty";
  }
  if (modemManager)
    out.push_back(Say(PortCause::GrabbingService, texts::kDoctorModemManager, text));
  if (brltty) out.push_back(Say(PortCause::GrabbingService, texts::kDoctorBrltty, text));
}

}  // namespace

fs::path PortDevicePath(const std::string& port) {
  if (port.find('/') != std::string::npos) return port;
  return fs::path("/dev/" + port);
}

std::vector<PortFinding> DiagnosePort(const std::string& port, const PortDoctorView& view,
                                      const TextLookup& text) {
  std::vector<PortFinding> out;
  if (port == kSimulatedRadioPort || port.empty()) return out;
  const fs::path device = PortDevicePath(port);
  const std::string name = device.string();

  const std::optional<DeviceFacts> facts = view.device ? view.device(device) : std::nullopt;
  if (!facts) {
    out.push_back(Say(PortCause::Missing, texts::kDoctorMissing, text, name));
    // A missing device ends the checks, but the service findings still follow; they are tested on
    // the path as given, since there is nothing to resolve.
    AddServiceFindings(device, view, text, out);
    return out;
  }
  if (!facts->characterDevice || !facts->terminal) {
    out.push_back(Say(PortCause::NotADevice, texts::kDoctorNotADevice, text, name));
    return out;
  }

  // User id 0 skips the permission check. Otherwise the owner, group or other triplet applies,
  // picked in that order, and both read (4) and write (2) must be set.
  if (view.uid != 0) {
    const bool inGroup = std::find(view.sessionGids.begin(), view.sessionGids.end(), facts->gid) !=
                         view.sessionGids.end();
    const unsigned bits = facts->uid == view.uid ? (facts->mode >> 6) & 7
                          : inGroup              ? (facts->mode >> 3) & 7
                                                 : facts->mode & 7;
    // Example: mode 0660 for a user who is neither owner nor in the session's groups gives other
    // bits 0, so a finding follows. The group bits are 6, so it is NotLoggedInAgain if the group
    // file lists the user, else NotInGroup.
    if ((bits & 6) != 6) {
      std::string group = std::to_string(facts->gid);
      bool listedMember = false;
      // The group's name comes from the first group-file entry with the device's gid; without such
      // an entry the number itself is shown.
      for (const GroupEntry& g : ParseGroupFile(view.groupFile)) {
        if (g.gid != facts->gid) continue;
        group = g.name;
        listedMember =
            std::find(g.members.begin(), g.members.end(), view.userName) != g.members.end();
        break;
      }
      // The user is listed in the group file but missing from the session's groups, and the group
      // may read and write: the membership came after this login.
      if (listedMember && !inGroup && ((facts->mode >> 3) & 6) == 6)
        out.push_back(
            Say(PortCause::NotLoggedInAgain, texts::kDoctorNotLoggedInAgain, text, name, group));
      else if (((facts->mode >> 3) & 6) == 6)
        out.push_back(Say(PortCause::Permission, texts::kDoctorNotInGroup, text, name, group));
      else
        out.push_back(Say(PortCause::Permission, texts::kDoctorGroupMayNot, text, name, group));
    }
  }

  // Open files are matched against both the resolved path and the path as given, so a by-id link
  // and its tty both count. Each holding process gives its own finding.
  const fs::path target = view.resolve ? view.resolve(device) : device;
  for (const ProcessFacts& p : view.processes) {
    const bool holds =
        std::any_of(p.openFiles.begin(), p.openFiles.end(),
                    [&](const std::string& f) { return f == target.string() || f == name; });
    if (holds)
      out.push_back(Say(PortCause::Busy, texts::kDoctorBusy, text, name,
                        std::to_string(p.pid) + " (" + p.name + ")"));
  }
  AddServiceFindings(target, view, text, out);
  return out;
}

std::string PortFindingsText(const std::vector<PortFinding>& findings) {
  std::string text;
  for (const PortFinding& f : findings) {
    text += f.text + "\n";
    if (!f.fix.empty()) text += "  fix: " + f.fix + "\n";
  }
  return text;
}

PortDoctorView ReadSystemView(const fs::path& procRoot, const fs::path& groupFile) {
  PortDoctorView view;
  view.device = StatDeviceNode;
  // A path that canonical cannot resolve is kept as it is.
  view.resolve = [](const fs::path& path) {
    std::error_code ec;
    const fs::path real = fs::canonical(path, ec);
    return ec ? path : real;
  };

  std::error_code ec;
  for (fs::directory_iterator it(procRoot, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string pid = it->path().filename().string();
    if (pid.empty() ||
        !std::all_of(pid.begin(), pid.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    ProcessFacts p;
    p.pid = std::stoi(pid);
    std::ifstream(it->path() / "comm") >> p.name;
    std::error_code fdError;
    fs::directory_iterator fds(it->path() / "fd", fdError);
    if (fdError) {
      // Other users' processes are closed to us; a process that just ended does not count.
      if (fdError != std::errc::no_such_file_or_directory) view.allProcessesSeen = false;
      continue;
    }
    // An fd whose link cannot be read is skipped. An error while listing ends that process's list
    // without marking the view incomplete.
    for (fs::directory_iterator end2; !fdError && fds != end2; fds.increment(fdError)) {
      std::error_code linkError;
      const fs::path target = fs::read_symlink(fds->path(), linkError);
      if (!linkError) p.openFiles.push_back(target.string());
    }
    view.processes.push_back(std::move(p));
  }

  std::ifstream groups(groupFile);
  std::stringstream text;
  text << groups.rdbuf();
  view.groupFile = text.str();

  UserFacts user = CurrentUserFacts();
  view.uid = user.uid;
  view.userName = std::move(user.name);
  view.sessionGids = std::move(user.sessionGids);
  return view;
}

}  // namespace tr716
