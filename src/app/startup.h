#pragma once
// What runs between the launch of the window program and its main window, and the program's
// end: settings read and written back, a new data set, the splash, then frmMain.
#include <string>

class QApplication;

namespace tr716 {

struct Workspace;

// The configured serial port, checked against the ports present on this computer.
std::string CheckConfiguredPort(const std::string& configured);

// The start-up steps that need no window: language English, the default model identity,
// mysetup.ini read (per-user copy, seeded from the defaults), the port checked and written
// back ("IsFirstRun"=0 only after a first run), a new data set, the factory marker and the
// feature flags of Setting.ini. ws.Paths must be set.
void StartUp(Workspace& ws);

// The whole window program: workspace, start-up, splash, main window, event loop. A data
// file named by `openFile` is opened once the main window shows. Returns the program's exit
// code.
int RunWindowProgram(QApplication& app, const std::string& openFile = {});

}  // namespace tr716
