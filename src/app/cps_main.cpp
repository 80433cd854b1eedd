// tr716-cps: the window program.
#include <QApplication>

#include "ui/main/startup.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  return RunWindowProgram(app);
}
