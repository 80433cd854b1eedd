#pragma once
// What every command of tr716 shares: the console's answers to the core's questions, the
// workspace set-up and the way failures are printed.
#include <CLI/CLI.hpp>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/model_identity.h"
#include "model/user_prompts.h"
#include "model/workspace.h"

namespace tr716::cli {

// Prints every message of the core to standard error ("tr716: <text>") and takes the
// non-interactive answer: OK for a plain message, No for Yes/No, Cancel otherwise. Nothing is
// read from standard input.
class ConsolePrompts : public UserPrompts {
 public:
  PromptAnswer Ask(const Prompt& prompt) override;
  std::string last;  // the last message shown, for the failure line of a command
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

// Prints "tr716 <command>: <reason>" on standard error and gives exit status 1.
int Fail(std::string_view command, std::string_view reason);

}  // namespace tr716::cli
