#include "link/port_doctor.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "common/posix_only.h"
#include "i18n/language.h"

namespace tr716 {
namespace {

namespace fs = std::filesystem;

constexpr unsigned kUser = 1000, kDialout = 20;
constexpr const char* kGroups = "root:x:0:\ndialout:x:20:\nuucp:x:10:dealer,alice\nusers:x:100:\n";

// One device table and one process list, as a machine would show them.
PortDoctorView View(std::map<std::string, DeviceFacts> devices,
                    std::vector<ProcessFacts> processes = {}, std::vector<unsigned> gids = {100}) {
  PortDoctorView v;
  v.device = [devices](const fs::path& p) -> std::optional<DeviceFacts> {
    const auto it = devices.find(p.string());
    if (it == devices.end()) return std::nullopt;
    return it->second;
  };
  v.resolve = [](const fs::path& p) {
    return p.string() == "/dev/serial/by-id/usb-cable-if00" ? fs::path("/dev/ttyUSB0") : p;
  };
  v.processes = std::move(processes);
  v.groupFile = kGroups;
  v.uid = kUser;
  v.userName = "dealer";
  v.sessionGids = std::move(gids);
  return v;
}

std::vector<PortCause> Causes(const std::vector<PortFinding>& findings) {
  std::vector<PortCause> causes;
  for (const auto& f : findings) causes.push_back(f.cause);
  return causes;
}

TEST(PortDoctor, PermissionCausesNameTheGroupAndTheExactCommand) {
  const DeviceFacts dialout660{0, kDialout, 0660, true};
  // The user is not in dialout: the fix names it.
  auto f = DiagnosePort("ttyUSB0", View({{"/dev/ttyUSB0", dialout660}}));
  ASSERT_EQ(Causes(f), std::vector<PortCause>{PortCause::Permission});
  EXPECT_EQ(
      f[0].text,
      "no permission to use /dev/ttyUSB0: it belongs to the group dialout and you are not in it");
  EXPECT_EQ(f[0].fix, "sudo usermod -aG dialout $USER, then log out and log in again");

  // Listed in the group file, but this session began before: only logging in again helps.
  const DeviceFacts uucp660{0, 10, 0660, true};
  f = DiagnosePort("/dev/ttyS0", View({{"/dev/ttyS0", uucp660}}));
  ASSERT_EQ(Causes(f), std::vector<PortCause>{PortCause::NotLoggedInAgain});
  EXPECT_NE(f[0].text.find("uucp"), std::string::npos);

  // A gid the group file does not know is named by number.
  f = DiagnosePort("ttyUSB0", View({{"/dev/ttyUSB0", {0, 77, 0660, true}}}));
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(f[0].fix, "sudo usermod -aG 77 $USER, then log out and log in again");

  // Nothing a group can fix: root's own 0600 device.
  f = DiagnosePort("ttyUSB0", View({{"/dev/ttyUSB0", {0, kDialout, 0600, true}}}));
  ASSERT_EQ(Causes(f), std::vector<PortCause>{PortCause::Permission});
  EXPECT_EQ(f[0].fix.find("usermod"), std::string::npos);

  // Allowed: in the group, the owner, read-write for all, or root.
  EXPECT_TRUE(
      DiagnosePort("ttyUSB0", View({{"/dev/ttyUSB0", dialout660}}, {}, {100, kDialout})).empty());
  EXPECT_TRUE(
      DiagnosePort("ttyUSB0", View({{"/dev/ttyUSB0", {kUser, kDialout, 0600, true}}})).empty());
  EXPECT_TRUE(DiagnosePort("ttyUSB0", View({{"/dev/ttyUSB0", {0, 0, 0666, true}}})).empty());
  PortDoctorView root = View({{"/dev/ttyUSB0", {0, 0, 0600, true}}});
  root.uid = 0;
  EXPECT_TRUE(DiagnosePort("ttyUSB0", root).empty());
  // Read-only is not enough for a port.
  EXPECT_EQ(
      DiagnosePort("ttyUSB0", View({{"/dev/ttyUSB0", {0, kDialout, 0640, true}}}, {}, {kDialout}))
          .size(),
      1u);
}

TEST(PortDoctor, MissingBusyAndGrabbingServices) {
  const DeviceFacts ok{0, 0, 0666, true};
  // Gone; brltty is the usual reason a USB adapter's port vanishes.
  auto f = DiagnosePort("ttyUSB0", View({}, {{812, "brltty", {}}}));
  EXPECT_EQ(Causes(f), (std::vector<PortCause>{PortCause::Missing, PortCause::GrabbingService}));
  EXPECT_NE(f[0].text.find("/dev/ttyUSB0 is not there"), std::string::npos);

  // Held open, also when named through its by-id link.
  const std::vector<ProcessFacts> procs = {{100, "bash", {"/dev/pts/1", "/dev/null"}},
                                           {4321, "minicom", {"/dev/null", "/dev/ttyUSB0"}},
                                           {555, "ModemManager", {"socket:[1]"}}};
  for (const char* port : {"ttyUSB0", "/dev/serial/by-id/usb-cable-if00"}) {
    SCOPED_TRACE(port);
    f = DiagnosePort(port,
                     View({{"/dev/ttyUSB0", ok}, {"/dev/serial/by-id/usb-cable-if00", ok}}, procs));
    ASSERT_EQ(Causes(f), (std::vector<PortCause>{PortCause::Busy, PortCause::GrabbingService}));
    EXPECT_NE(f[0].text.find("process 4321 (minicom)"), std::string::npos) << f[0].text;
    EXPECT_NE(f[1].fix.find("systemctl stop ModemManager"), std::string::npos);
  }
  // A built-in serial port is not what these services take.
  EXPECT_TRUE(DiagnosePort("ttyS0", View({{"/dev/ttyS0", ok}}, procs)).empty());

  EXPECT_EQ(Causes(DiagnosePort("/tmp/x", View({{"/tmp/x", {0, 0, 0666, false}}}))),
            std::vector<PortCause>{PortCause::NotADevice});
  EXPECT_TRUE(DiagnosePort("Simulated radio", View({})).empty());
}

// The window shows the findings in the program's language: every cause and its fix come from
// the language file, naming the device, group and process as the English does; a file without
// the texts leaves the English of the command-line tool.
TEST(PortDoctor, FindingsInTheProgramsLanguage) {
  const DeviceFacts ok{0, 0, 0666, true};
  const std::vector<ProcessFacts> minicom = {{4321, "minicom", {"/dev/ttyUSB0"}},
                                             {555, "ModemManager", {}}};
  PortDoctorView fresh = View({{"/dev/ttyS0", {0, 10, 0660, true}}});
  const struct {
    const char* what;
    std::string port;
    PortDoctorView view;
    std::vector<std::string> names;  // what every text of the finding must name
  } cases[] = {
      {"gone, brltty", "ttyUSB0", View({}, {{812, "brltty", {}}}), {"/dev/ttyUSB0"}},
      {"no device", "/tmp/x", View({{"/tmp/x", {0, 0, 0666, false}}}), {"/tmp/x"}},
      {"not in the group",
       "ttyUSB0",
       View({{"/dev/ttyUSB0", {0, kDialout, 0660, true}}}),
       {"/dev/ttyUSB0", "dialout"}},
      {"group may not",
       "ttyUSB0",
       View({{"/dev/ttyUSB0", {0, kDialout, 0600, true}}}),
       {"/dev/ttyUSB0", "dialout"}},
      {"log in again", "/dev/ttyS0", fresh, {"/dev/ttyS0", "uucp"}},
      {"busy, ModemManager",
       "ttyUSB0",
       View({{"/dev/ttyUSB0", ok}}, minicom),
       {"/dev/ttyUSB0", "4321 (minicom)"}},
  };
  LanguageState chinese;
  chinese.LanguageDir = fs::path(TR716_SOURCE_DIR) / "data" / "language";
  chinese.SetLanguage(2);
  const TextLookup zh = LookupOf(chinese);
  const TextLookup none = [](int) { return std::string(); };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto english = DiagnosePort(c.port, c.view);
    const auto translated = DiagnosePort(c.port, c.view, zh);
    ASSERT_FALSE(english.empty());
    ASSERT_EQ(Causes(translated), Causes(english));
    for (std::size_t i = 0; i < english.size(); ++i) {
      EXPECT_NE(translated[i].text, english[i].text);
      EXPECT_NE(translated[i].fix, english[i].fix);
      EXPECT_FALSE(translated[i].fix.empty());
      EXPECT_EQ(translated[i].text.find('|'), std::string::npos);
      EXPECT_EQ(translated[i].text.find('%'), std::string::npos) << translated[i].text;
      EXPECT_EQ(translated[i].fix.find('%'), std::string::npos) << translated[i].fix;
    }
    // The first finding is about the port: it names what the English names.
    for (const std::string& name : c.names) {
      EXPECT_NE(english[0].text.find(name), std::string::npos) << english[0].text;
      EXPECT_NE(translated[0].text.find(name), std::string::npos) << translated[0].text;
    }
    const auto fallback = DiagnosePort(c.port, c.view, none);
    ASSERT_EQ(fallback.size(), english.size());
    for (std::size_t i = 0; i < english.size(); ++i) {
      EXPECT_EQ(fallback[i].text, english[i].text);
      EXPECT_EQ(fallback[i].fix, english[i].fix);
    }
  }
  // The command in the fix names the group in every language.
  EXPECT_NE(
      DiagnosePort("ttyUSB0", View({{"/dev/ttyUSB0", {0, kDialout, 0660, true}}}), zh)[0].fix.find(
          "sudo usermod -aG dialout $USER"),
      std::string::npos);
}

// A pseudo-terminal held open by this very test is found through the real /proc.
TEST(PortDoctor, APortHeldOpenByThisProcessIsBusy) {
  TR716_POSIX_ONLY("a pseudo-terminal, found through /proc");
#ifndef _WIN32
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  const std::string slave = ::ptsname(master);
  const int held = ::open(slave.c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(held, 0);

  const auto findings = DiagnosePort(slave, ReadSystemView());
  ::close(held);
  ::close(master);
  const auto busy = std::find_if(findings.begin(), findings.end(),
                                 [](const PortFinding& f) { return f.cause == PortCause::Busy; });
  ASSERT_NE(busy, findings.end()) << PortFindingsText(findings);
  EXPECT_NE(busy->text.find("process " + std::to_string(::getpid()) + " ("), std::string::npos)
      << busy->text;
  EXPECT_TRUE(DiagnosePort("/dev/tr716-no-such-port", ReadSystemView())[0].cause ==
              PortCause::Missing);
#endif
}

// The reader over a made-up /proc and group file.
TEST(PortDoctor, ReadSystemViewReadsProcessesAndGroups) {
  TR716_POSIX_ONLY("the /proc and group-file reader, with symbolic links and user ids");
#ifndef _WIN32
  const fs::path root = fs::temp_directory_path() / ("tr716_proc_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "proc" / "4242" / "fd");
  fs::create_directories(root / "proc" / "self");  // not a number: ignored
  std::ofstream(root / "proc" / "4242" / "comm") << "holder\n";
  fs::create_symlink("/dev/ttyUSB9", root / "proc" / "4242" / "fd" / "3");
  std::ofstream(root / "group") << kGroups;

  const PortDoctorView v = ReadSystemView(root / "proc", root / "group");
  fs::remove_all(root);
  ASSERT_EQ(v.processes.size(), 1u);
  EXPECT_EQ(v.processes[0].pid, 4242);
  EXPECT_EQ(v.processes[0].name, "holder");
  EXPECT_EQ(v.processes[0].openFiles, std::vector<std::string>{"/dev/ttyUSB9"});
  EXPECT_EQ(v.groupFile, kGroups);
  EXPECT_EQ(v.uid, ::getuid());
#endif
}

}  // namespace
}  // namespace tr716
