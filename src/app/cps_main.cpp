// tr716-cps: the window program.
#include <QApplication>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/startup.h"
#include "base/version.h"

namespace {

// --help and --version answer before any window exists, so they work without a display
// (the manual page is made from them at build time).
bool AnswerInfoOption(int argc, char** argv, int& status) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("tr716-cps %s\n", tr716::kVersion);
      status = 0;
      return true;
    }
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::printf(
          "usage: tr716-cps [FILE.dat]\n"
          "Reads, edits and writes the configuration of TR-716 UHF hand-held radios.\n\n"
          "A dealer connects the radio with its programming cable, reads its memory, edits\n"
          "channels, scan, alarm, options and selective calling (DTMF, 2-tone, 5-tone), writes\n"
          "the memory back and keeps configurations as data files (FILE.dat with its channel\n"
          "file FILE.fre). The port \"Simulated radio\" lets everything be tried without a "
          "radio.\n\n"
          "options:\n"
          "  FILE.dat     open this data file at start-up\n"
          "  --help       print this help and exit\n"
          "  --version    print the version and exit\n\n"
          "Settings live in $XDG_CONFIG_HOME/tr716 (TR716_CONFIG_DIR overrides); the read-only\n"
          "data folder is share/tr716 beside the program (TR716_DATA_DIR overrides).\n"
          "tr716(1) does the same work from scripts, without a window.\n");
      status = 0;
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (int status = 0; AnswerInfoOption(argc, argv, status)) return status;
  QApplication app(argc, argv);
  QApplication::setApplicationVersion(QString::fromLatin1(tr716::kVersion));
  // The first argument that is not an option (Qt has taken its own) names a data file.
  std::string openFile;
  const QStringList arguments = QApplication::arguments();
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    if (!arguments.at(i).startsWith(QLatin1Char('-'))) {
      openFile = arguments.at(i).toStdString();
      break;
    }
  }
  return tr716::RunWindowProgram(app, openFile);
}
