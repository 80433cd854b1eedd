// tr716 ports [--doctor [PORT...]]
#include <cstdio>
#include <string>
#include <vector>

#include "cli_common.h"
#include "commands.h"
#include "link/port_doctor.h"
#include "platform/qt_serial_port.h"

namespace tr716::cli {

int RunPorts(int argc, char** argv) {
  CLI::App app{
      "Lists the serial ports present, one per line (pseudo-terminals are not listed; "
      "any device path may still be given to --port).",
      "tr716 ports"};
  bool simulated = false;
  app.add_flag("--simulated", simulated,
               "also list the in-process simulated radio the window program offers");
  bool doctor = false;
  app.add_flag("--doctor", doctor,
               "for each port, what would stop it from opening (permission, busy, gone, a "
               "service that grabs USB serial adapters) and the fix; exit 1 when any");
  std::vector<std::string> named;
  app.add_option("PORT", named,
                 "with --doctor: check these ports (names or device paths) "
                 "instead of the listed ones");
  if (const int status = Parse(app, argc, argv); status >= 0) return status;
  // A PORT given without --doctor is a usage error, and the status returned is Fail's plus one.
  // Without --doctor, the plain listing prints each name escaped by Printable and always exits 0.
  if (!doctor) {
    if (!named.empty()) return Fail("ports", "a PORT is only given with --doctor") + 1;
    for (const std::string& name : platform::ListSerialPorts(simulated))
      std::printf("%s\n", Printable(name).c_str());
    return 0;
  }
  // The system view is read once, and every port's diagnosis below is judged against that same
  // view.
  const PortDoctorView view = ReadSystemView();
  // Named ports replace the listing entirely. With none named, the same listing as without
  // --doctor is checked, including the simulated radio when asked for.
  const auto ports = named.empty() ? platform::ListSerialPorts(simulated) : named;
  // An empty list is not an error: the message is printed, the loop does nothing, and the exit
  // status stays 0.
  if (ports.empty()) std::printf("no serial ports found: is the cable plugged in?\n");
  // This becomes true at the first port with any finding and stays true. It alone decides the exit
  // status, so one troubled port among several ok ones still exits 1.
  bool trouble = false;
  for (const std::string& name : ports) {
    const auto findings = DiagnosePort(name, view);
    trouble = trouble || !findings.empty();
    if (findings.empty()) {
      std::printf("%s: ok\n", Printable(name).c_str());
      continue;
    }
    // Names of ports and of the processes holding them are anybody's choice: escaped.
    std::printf("%s:\n", Printable(name).c_str());
    for (const PortFinding& f : findings) {
      std::printf("  %s\n", Printable(f.text).c_str());
      // A finding with an empty fix prints only its text line.
      if (!f.fix.empty()) std::printf("    fix: %s\n", Printable(f.fix).c_str());
    }
  }
  return trouble ? 1 : 0;
}

}  // namespace tr716::cli
