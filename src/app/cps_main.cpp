// tr716-cps: the window program.
#include <QApplication>

#include "app/startup.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  return tr716::RunWindowProgram(app);
}
