#pragma once
// Which serial ports the program may offer and keep as the port of the programming cable.
// The ports present come from the platform; whether a device path names something present
// is asked of the caller, so that the rule itself stays a pure function.
//
// A port is usable when it is
//   - the simulated radio (always there),
//   - a port the platform lists ("ttyUSB0"), or
//   - a device path ("/dev/pts/3", anything with a '/') that exists; pseudo-terminals and
//     ports under another name are never listed, so they are taken as typed.
#include <functional>
#include <string>
#include <vector>

#include "base/result.h"

namespace tr716 {

struct Workspace;

// Whether a device path names something present (the caller looks on the disk).
using DeviceExists = std::function<bool(const std::string& path)>;

// A name with a '/' is a path to a device, not a port name.
bool IsDevicePath(const std::string& name);

bool PortUsable(const std::string& name, const std::vector<std::string>& listed,
                const DeviceExists& exists);

// A USB serial port ("ttyUSB0", "ttyACM0", "/dev/cu.usbserial-1"): the likely programming
// cable among the ports present.
bool LikelyCablePort(const std::string& name);

// The start-up check of the configured port: kept while usable; a port never chosen stays
// "" (the first transfer asks for one); a port gone gives way to the first listed port, USB
// serial ports first ("" when none is listed).
std::string StartupPort(const std::string& configured, const std::vector<std::string>& listed,
                        const DeviceExists& exists);

// The entries of the port list: the listed USB serial ports, the other listed ports (each in
// the platform's order), the simulated radio, then `current` when it is a device path that exists
// and is not listed already (the choice of an earlier session stays offered while its device is
// there).
std::vector<std::string> PortListEntries(const std::vector<std::string>& listed,
                                         const std::string& current, const DeviceExists& exists);

// The port chosen in the port dialog becomes the port of every later transfer and is stored
// as "comPort" in the per-user mysetup.ini. Nothing chosen ("") means no port for this
// session and is not stored. The error names the settings file.
Status KeepPortChoice(Workspace& ws, const std::string& choice);

}  // namespace tr716
