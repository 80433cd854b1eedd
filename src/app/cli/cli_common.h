#pragma once
// What every command of tr716 shares: the console's answers to the core's questions, the
// workspace set-up and the way failures are printed.
#include <CLI/CLI.hpp>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "image/workspace.h"
#include "model/model_identity.h"
#include "model/user_prompts.h"

namespace tr716::cli {

// Takes the non-interactive answer to every question of the core: OK for a plain message, No
// for Yes/No, Cancel otherwise; nothing is read from standard input. Each is printed at once
// ("tr716: <text>"). Failures do not come this way: they come back as values, and the command
// prints them in its one failure line (Fail).
class ConsolePrompts : public UserPrompts {
 public:
  PromptAnswer Ask(const Prompt& prompt) override;
};

// The workspace of one command: data and config folders, the console prompts, the template
// switch of mysetup.ini, and a new data set of the band, as File > New makes it.
struct Console {
  explicit Console(std::int16_t band = kDefaultBandCode);
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  ConsolePrompts prompts;
  Workspace ws;
};

// Parses a command's options. -1: go on; otherwise the exit status to return at once (0 after
// --help, 2 for wrong usage, with CLI11's message on standard error).
int Parse(CLI::App& app, int argc, char** argv);

// Prints "tr716 <command>: <reason>" on standard error and gives exit status 1. The reason
// goes through Printable: it may quote a key, a name or a path taken from a file.
int Fail(std::string_view command, std::string_view reason);
int Fail(std::string_view command, const Error& error);

// Text for a person's terminal: control characters (C0, DEL, and C1 as UTF-8) become "\xNN",
// so that bytes from a file or a command line cannot move the cursor or retitle a window.
// Other bytes pass unchanged.
std::string Printable(std::string_view utf8);
// A record text (Latin-1 bytes) for the terminal: UTF-8, control characters as "\xNN".
std::string PrintableLatin1(std::string_view latin1);

// SaveDataFile, and what it has to say beside success printed as "tr716: note: ...".
Status SaveAndTell(Workspace& ws);

// --band of the commands that make a data set: a code of the band table, nothing else.
CLI::Validator BandInTable();

// Whether a data file can be saved as `file` (its folder exists and takes files; neither the
// file nor its channel file is a folder), so that a command can refuse before a long
// transfer rather than after it. With `testData` (factory mode) the test data file beside it
// must not be a folder either.
Status CheckDataFileTarget(const std::filesystem::path& file, bool testData = false);

}  // namespace tr716::cli
