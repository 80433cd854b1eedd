// Which ports the program offers and keeps: one rule for the start-up check, the port list of
// the port dialog and the serial adapter.
#include "link/port_choice.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "files/settings_files.h"
#include "image/workspace.h"
#include "link/link_texts.h"
#include "link/serial_port.h"

namespace tr716 {
namespace {

const std::set<std::string> kPresentDevices = {"/dev/pts/7", "/tmp/sim/pty", "dev/ttyS9"};
bool Present(const std::string& path) { return kPresentDevices.count(path) > 0; }

const std::vector<std::string> kListed = {"ttyUSB0", "ttyS1"};
const std::vector<std::string> kNone = {};

TEST(PortChoice, UsableAndStartupPort) {
  struct Case {
    std::string name;
    const std::vector<std::string>* listed;
    bool usable;
    std::string atStartup;
  };
  const Case cases[] = {
      {"ttyS1", &kListed, true, "ttyS1"},                        // listed
      {"ttyS7", &kListed, false, "ttyUSB0"},                     // gone: the first listed
      {"", &kListed, false, ""},                                 // never chosen: Read asks
      {kSimulatedRadioPort, &kNone, true, kSimulatedRadioPort},  // always there
      {"/dev/pts/7", &kNone, true, "/dev/pts/7"},                // a device path that exists
      {"dev/ttyS9", &kNone, true, "dev/ttyS9"},                  // relative, but still a path
      {"/dev/tr716-no-such-port", &kListed, false, "ttyUSB0"},   // one that does not
      {"pts/7", &kNone, false, ""},                              // not that path
      {"ttyS7", &kNone, false, ""},                              // no port at all
      {"Simulated radio ", &kNone, false, ""},                   // names are exact
      {"ttyusb0", &kListed, false, "ttyUSB0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PortUsable(c.name, *c.listed, Present), c.usable) << c.name;
    EXPECT_EQ(StartupPort(c.name, *c.listed, Present), c.atStartup) << c.name;
  }
  // Without a way to look at the disk no device path counts.
  EXPECT_FALSE(PortUsable("/dev/pts/7", kNone, {}));
  // An empty entry of the platform's list is never chosen.
  EXPECT_EQ(StartupPort("ttyS7", {"", "ttyACM0"}, Present), "ttyACM0");
  // A port gone gives way to the likely cable, a USB serial port, before the others.
  EXPECT_EQ(StartupPort("ttyS7", {"ttyS0", "ttyS1", "ttyACM2", "ttyUSB1"}, Present), "ttyACM2");
  for (const char* usb : {"ttyUSB0", "ttyACM3", "/dev/ttyUSB1", "cu.usbserial-14", "COM3 (USB)"})
    EXPECT_TRUE(LikelyCablePort(usb)) << usb;
  for (const char* other : {"ttyS0", "/dev/ttyS4", "COM1", "", kSimulatedRadioPort})
    EXPECT_FALSE(LikelyCablePort(other)) << other;
}

TEST(PortChoice, ListEntries) {
  struct Case {
    const char* what;
    std::vector<std::string> listed;
    std::string current;
    std::vector<std::string> entries;
  };
  const std::string sim = kSimulatedRadioPort;
  const Case cases[] = {
      {"USB ports, the others, then the simulated radio",
       {"ttyS3", "ttyUSB10", "ttyS0", "ttyACM0"},
       "ttyUSB10",
       {"ttyUSB10", "ttyACM0", "ttyS3", "ttyS0", sim}},
      {"no ports", {}, "ttyUSB0", {sim}},
      {"a typed path that exists is kept", {"ttyS0"}, "/dev/pts/7", {"ttyS0", sim, "/dev/pts/7"}},
      {"a path that is gone is dropped", {"ttyS0"}, "/dev/pts/8", {"ttyS0", sim}},
      {"a listed path is not doubled", {"/dev/pts/7"}, "/dev/pts/7", {"/dev/pts/7", sim}},
      {"the platform's doubles and blanks", {"ttyS0", "", "ttyS0", sim}, sim, {"ttyS0", sim}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PortListEntries(c.listed, c.current, Present), c.entries) << c.what;
}

// The line under a link problem names the port in the program's language.
TEST(PortChoice, PortLineNamesThePort) {
  Workspace ws;
  ws.Language.LanguageDir = std::filesystem::path(TR716_DATA_DIR) / "language";
  EXPECT_EQ(PortLine(ws, "ttyUSB0"), "Port: ttyUSB0");
  EXPECT_EQ(PortLine(ws, kSimulatedRadioPort), "Port: " + ws.LangText(1403));
  ws.Language.SetLanguage(2);
  EXPECT_EQ(PortLine(ws, "/dev/pts/3"), ws.LangText(1402) + ": /dev/pts/3");
  EXPECT_NE(ws.LangText(1402), "Port");
  Workspace bare;  // no language file: still a port line
  EXPECT_EQ(PortLine(bare, "ttyS0"), "Port: ttyS0");
}

TEST(PortChoice, DevicePaths) {
  EXPECT_TRUE(IsDevicePath("/dev/ttyUSB0"));
  EXPECT_TRUE(IsDevicePath("pts/3"));
  EXPECT_FALSE(IsDevicePath("ttyUSB0"));
  EXPECT_FALSE(IsDevicePath(kSimulatedRadioPort));
  EXPECT_FALSE(IsDevicePath(""));
}

// The port dialog's choice is kept for the session and stored in the per-user mysetup.ini;
// nothing chosen is kept but not stored; a file that cannot be written says which.
TEST(PortChoice, KeepPortChoice) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("tr716_port_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  Workspace ws;
  ws.Paths.DataDir = fs::path(TR716_SOURCE_DIR) / "data";
  ws.Paths.ConfigDir = dir / "config";
  ws.Language.LanguageDir = ws.Paths.LanguageDir();
  const fs::path file = ws.Paths.ConfigDir / kMySetupIniName;

  ws.Setup.ComPort = "ttyS0";
  EXPECT_TRUE(KeepPortChoice(ws, "").ok());
  EXPECT_EQ(ws.Setup.ComPort, "");
  EXPECT_FALSE(fs::exists(file));

  ASSERT_TRUE(KeepPortChoice(ws, "/dev/pts/77").ok());
  EXPECT_EQ(ws.Setup.ComPort, "/dev/pts/77");
  EXPECT_EQ(ReadStartupSettings(file).ComPort, "/dev/pts/77");
  // The file's other keys stay as the installed default has them.
  EXPECT_EQ(ReadStartupSettings(file).IsFirstRun,
            ReadStartupSettings(ws.Paths.LanguageDir() / kMySetupIniName).IsFirstRun);

  // A configuration folder that is a file: the choice holds for the session, the error says
  // what could not be saved.
  ws.Paths.ConfigDir = dir / "config" / kMySetupIniName;
  const Status kept = KeepPortChoice(ws, "ttyUSB1");
  ASSERT_FALSE(kept.ok());
  EXPECT_EQ(kept.error().text, Builtin(BuiltinText::PortNotSaved, 1));
  EXPECT_NE(kept.error().detail.find(kMySetupIniName), std::string::npos) << kept.error().detail;
  EXPECT_EQ(ws.Setup.ComPort, "ttyUSB1");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tr716
