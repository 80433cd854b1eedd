#pragma once
// Texts of the radio link beyond the catalogue's (i18n/texts.h): the port line under a link
// problem and the question before a read.
#include <string>

namespace tr716 {

struct Workspace;

// "Port: ttyUSB0" in the program's language, the simulated radio by its shown name: the line
// that a link problem's message ends with, so that the user knows which port was tried.
std::string PortLine(const Workspace& ws, const std::string& port);
// "MSG" 9001, the question about unsaved changes before a read.
std::string SaveBeforeReadText(const Workspace& ws);

}  // namespace tr716
