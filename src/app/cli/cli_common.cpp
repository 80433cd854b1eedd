#include "cli_common.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "files/new_data_set.h"
#include "files/settings_files.h"
#include "platform/paths.h"

namespace tr716::cli {

PromptAnswer ConsolePrompts::Ask(const Prompt& prompt) {
  last = prompt.text;
  std::fprintf(stderr, "tr716: %s\n", prompt.text.c_str());
  switch (prompt.buttons) {
    case PromptButtons::Ok: return PromptAnswer::Ok;
    case PromptButtons::YesNo: return PromptAnswer::No;
    default: return PromptAnswer::Cancel;
  }
}

Console::Console(std::int16_t band) {
  ws.Prompts = &prompts;
  platform::InitWorkspacePaths(ws);
  // The user's mysetup.ini when there is one, else the installed default; read only.
  std::error_code ec;
  std::filesystem::path mysetup = ws.Paths.ConfigDir / kMySetupIniName;
  if (!std::filesystem::exists(mysetup, ec)) mysetup = ws.Paths.LanguageDir() / kMySetupIniName;
  ws.Setup = ReadStartupSettings(mysetup);
  ws.Identity.SetBand(band);
  NewDataSet(ws);
}

int Parse(CLI::App& app, int argc, char** argv) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : 2;
  }
  return -1;
}

int Fail(std::string_view command, std::string_view reason) {
  std::fprintf(stderr, "tr716 %.*s: %.*s\n", static_cast<int>(command.size()), command.data(),
               static_cast<int>(reason.size()), reason.data());
  return 1;
}

}  // namespace tr716::cli
