// tr716: the command-line tool. main only dispatches to one file per command.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

#include "base/version.h"
#include "commands.h"

namespace {

void PrintUsage(std::FILE* to) {
  std::fprintf(to,
               "Usage: tr716 COMMAND [options]\n\n"
               "Programs the TR-716 and keeps its data files, without a window.\n\n"
               "commands:\n");
  int width = 0;  // the longest command name sets the column of the descriptions
  for (const auto& c : tr716::cli::kCommands) width = std::max(width, int(std::strlen(c.name)));
  for (const auto& c : tr716::cli::kCommands)
    std::fprintf(to, "  %-*s  %s\n", width, c.name, c.help);
  std::fprintf(
      to,
      "\n`tr716 COMMAND --help` describes a command's options; `tr716 --version` prints the\n"
      "version.\n"
      "Exit status: 0 success, 1 the operation failed, 2 wrong usage.\n");
}

}  // namespace

int main(int argc, char** argv) {
  // The program folder locates the read-only data; the link commands need the event loop.
  // `report` draws text with fonts, which needs the GUI application (on the offscreen
  // platform, so that no display is needed); the other commands need only the event loop.
  std::unique_ptr<QCoreApplication> app;
  if (argc >= 2 && std::string_view(argv[1]) == "report") {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Without a desktop session there is no runtime folder, and Qt warns about it on every
    // run; a private one of our own keeps a script's error output to real errors.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
      static QTemporaryDir runtimeDir(QDir::tempPath() + QStringLiteral("/tr716-runtime-XXXXXX"));
      if (runtimeDir.isValid()) {
        QFile::setPermissions(runtimeDir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                     QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir.path()));
      }
    }
    app = std::make_unique<QGuiApplication>(argc, argv);
  } else {
    app = std::make_unique<QCoreApplication>(argc, argv);
  }
  if (argc < 2) {
    PrintUsage(stderr);
    return 2;
  }
  const std::string_view name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") {
    PrintUsage(stdout);
    return 0;
  }
  if (name == "--version" || name == "-V") {
    std::printf("tr716 %s\n", tr716::kVersion);
    return 0;
  }
  for (const auto& command : tr716::cli::kCommands)
    if (name == command.name) return command.run(argc - 1, argv + 1);
  std::fprintf(stderr, "tr716: unknown command '%s' (tr716 --help lists the commands)\n", argv[1]);
  return 2;
}
