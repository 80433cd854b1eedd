/*
 * Shared plumbing of the tr716 commands: console answers to the core's prompts, a command's
 * workspace set-up, option parsing turned into exit codes, one-line failure messages, escaping of
 * text for the terminal, and a check of a save target before any transfer. Printable and
 * PrintableLatin1 sit under every message that may quote a key, name or path, so Fail, BandInTable
 * and SaveAndTell pass such text through them before it reaches standard error. Console sets the
 * prompts and paths before it reads settings and starts a data set, so a command gets a ready
 * workspace from its constructor.
 */
#include "cli_common.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "base/hex.h"
#include "files/data_file.h"
#include "files/new_data_set.h"
#include "files/settings_files.h"
#include "platform/paths.h"

namespace tr716::cli {

PromptAnswer ConsolePrompts::Ask(const Prompt& prompt) {
  std::string text = prompt.text;
  // Newlines become blanks so that each prompt stays on its one "tr716:" line.
  std::replace(text.begin(), text.end(), '\n', ' ');
  std::fprintf(stderr, "tr716: %s\n", Printable(text).c_str());
  // The answer depends on the buttons alone, never on the text.
  return NonInteractiveAnswer(prompt.buttons);
}

Console::Console(std::int16_t band) {
  ws.Prompts = &prompts;
  // Paths first: both mysetup.ini candidates below are built from them.
  platform::InitWorkspacePaths(ws);
  // The user's mysetup.ini when there is one, else the installed default; read only.
  std::error_code ec;
  std::filesystem::path mysetup = ws.Paths.ConfigDir / kMySetupIniName;
  // When exists fails, it returns false and sets ec, so an unreadable config folder also falls
  // back to the installed default.
  if (!std::filesystem::exists(mysetup, ec)) mysetup = ws.Paths.LanguageDir() / kMySetupIniName;
  ws.Setup = ReadStartupSettings(mysetup);
  ws.Identity.SetBand(band);
  // SetBand comes before StartDataSet so that the new data set is made for the requested band.
  StartDataSet(ws);
}

int Parse(CLI::App& app, int argc, char** argv) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // app.exit prints CLI11's message and gives 0 after --help; any other code is reported as 2,
    // wrong usage.
    return app.exit(e) == 0 ? 0 : 2;
  }
  // -1 tells the caller that parsing succeeded and the command should run.
  return -1;
}

int Fail(std::string_view command, std::string_view reason) {
  std::fprintf(stderr, "tr716 %.*s: %s\n", static_cast<int>(command.size()), command.data(),
               Printable(reason).c_str());
  return 1;
}

int Fail(std::string_view command, const Error& error) { return Fail(command, error.OneLine()); }

namespace {
void AppendEscape(std::string& out, unsigned byte) {
  out += "\\x";
  // Two lowercase hex digits follow "\x": ESC, 0x1B, is written as "\x1b".
  out += LowerHexDigit(byte >> 4);
  out += LowerHexDigit(byte);
}
}  // namespace

std::string Printable(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    // C0 controls and DEL are escaped one byte at a time.
    if (b < 0x20 || b == 0x7F) {
      AppendEscape(out, b);
    } else if (b == 0xC2 && i + 1 < utf8.size() &&
               static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
      // A C1 control in UTF-8 is C2 followed by 80..9F, and the second byte equals the code point,
      // so U+009B is written as "\x9b"; the increment consumes that byte.
      AppendEscape(out, static_cast<unsigned char>(utf8[++i]));  // U+0080..U+009F
    } else {
      // Every other byte, including other UTF-8 sequences and invalid bytes, is copied as it is.
      out.push_back(static_cast<char>(b));
    }
  }
  return out;
}

std::string PrintableLatin1(std::string_view latin1) {
  std::string out;
  out.reserve(latin1.size());
  for (char ch : latin1) {
    const auto b = static_cast<unsigned char>(ch);
    // In Latin-1, 0x80..0x9F are themselves the C1 controls, so they are escaped just as C0 and
    // DEL are.
    if (b < 0x20 || (b >= 0x7F && b <= 0x9F)) {
      AppendEscape(out, b);
    } else if (b < 0x80) {
      out.push_back(ch);
    } else {
      // Latin-1 0xA0..0xFF are the code points U+00A0..U+00FF, two bytes in UTF-8: 0xE9 becomes C3
      // A9.
      out.push_back(static_cast<char>(0xC0 | (b >> 6)));
      out.push_back(static_cast<char>(0x80 | (b & 0x3F)));
    }
  }
  return out;
}

CLI::Validator BandInTable() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        const std::vector<std::int16_t> codes = ListedBandCodes();
        int code = 0;
        try {
          std::size_t used = 0;
          code = std::stoi(text, &used);
          // A partial parse such as "51x" (used 2, size 3) is refused; out_of_range is caught by
          // the same handler.
          if (used != text.size()) throw std::invalid_argument(text);
        } catch (const std::exception&) {
          return "a band code is a number";
        }
        if (std::find(codes.begin(), codes.end(), code) != codes.end()) return {};
        std::string list;
        for (std::int16_t c : codes) list += (list.empty() ? "" : ", ") + std::to_string(c);
        return "band code " + Printable(text) + " is not in the band table (" + list + ")";
      },
      "CODE");
}

Status CheckDataFileTarget(const std::filesystem::path& file, bool testData) {
  namespace fs = std::filesystem;
  // A bare file name is saved into the current folder.
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  std::error_code ec;
  const auto cannot = [&](const std::string& why) {
    return MakeError("file error.", "cannot save " + file.string() + ": " + why);
  };
  if (file.filename().empty()) return cannot("no file name");
  if (!fs::is_directory(folder, ec)) return cannot("no folder " + folder.string());
  // Creating and replacing files needs write and search permission on the folder; the message
  // carries strerror's reason.
  if (::access(folder.c_str(), W_OK | X_OK) != 0)
    return cannot(folder.string() + ": " + std::strerror(errno));
  // The data file, its channel file and, only in factory mode, the test data file are checked in
  // turn; the first refusal is returned.
  for (const fs::path& target : {file, ChannelFilePath(file), TestDataPath(file)}) {
    if (target == TestDataPath(file) && !testData) continue;
    if (Status s = CheckReplaceable(target); !s) return cannot(s.error().detail);
  }
  return {};
}

Status SaveAndTell(Workspace& ws) {
  SaveNotes notes;
  Status saved = SaveDataFile(ws, {}, &notes);
  // Notes are printed even when the save failed, and the save's status is returned unchanged.
  if (const std::string text = SaveNotesText(ws, notes); !text.empty())
    std::fprintf(stderr, "tr716: note: %s\n", Printable(text).c_str());
  return saved;
}

}  // namespace tr716::cli
