// tr716 ports
#include <cstdio>

#include "cli_common.h"
#include "commands.h"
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
  if (const int status = Parse(app, argc, argv); status >= 0) return status;
  for (const std::string& name : platform::ListSerialPorts(simulated))
    std::printf("%s\n", name.c_str());
  return 0;
}

}  // namespace tr716::cli
