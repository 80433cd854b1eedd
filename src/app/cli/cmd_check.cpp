// tr716 check FILE.dat [--features BITS] [--language en|zh]
#include <cstdio>
#include <filesystem>
#include <string>

#include "cli_common.h"
#include "commands.h"
#include "files/data_file.h"
#include "files/data_set_check.h"

namespace tr716::cli {

// Returns early when Parse gives a status of 0 or more. Otherwise it opens the data file, then
// checks that the language file exists, then runs the check. Each finding goes to standard output
// on its own line. Exit 2 means the check could not run: the data file would not open or the
// language file is missing. Exit 1 means there were findings, and 0 means there were none.
int RunCheck(int argc, char** argv) {
  CLI::App app{
      "Lists what to look at before writing a data file into radios, one finding a line: "
      "channels that are the same, transmit outside the band, a priority or alarm channel "
      "that is empty, PTT-ID or ANI on without a code or own ID, signalling that names an "
      "empty entry or a feature the model lacks. Exit 0: nothing found, 1: findings, 2: the "
      "file cannot be checked.",
      "tr716 check"};
  std::string file, language = "en";
  // 0xE0 is 0x80 | 0x40 | 0x20, so all three signalling features are on by default. The range
  // check lets through any byte, including bit 0x10, which the help text does not list.
  int features = 0xE0;
  app.add_option("FILE", file, "the data file to check (FILE.dat)")->required();
  app.add_option("--features", features,
                 "the radio's feature bits: 0x80 5-tone, 0x40 2-tone, 0x20 DTMF (default 0xE0, "
                 "all three)")
      ->check(CLI::Range(0, 255));
  app.add_option("--language", language, "en or zh (default en)")
      ->check(CLI::IsMember({"en", "zh"}));
  if (const int status = Parse(app, argc, argv); status >= 0) return status;

  Console console;
  Workspace& ws = console.ws;
  if (const Status opened = OpenDataFile(ws, file); !opened) {
    std::fprintf(stderr, "tr716 check: %s\n", Printable(opened.error().OneLine()).c_str());
    return 2;
  }
  // "zh" selects language 2, and anything else selects 1; only "en" and "zh" get past the option
  // check.
  ws.Language.SetLanguage(language == "zh" ? 2 : 1);
  // The finding texts come from ws.Texts(), so a missing language file is treated as "cannot be
  // checked" (exit 2) rather than being reported as findings.
  if (std::error_code ec; !std::filesystem::is_regular_file(ws.Language.LanguageFilePath(), ec)) {
    std::fprintf(stderr, "tr716 check: language file not found: %s\n",
                 Printable(ws.Language.LanguageFilePath().string()).c_str());
    return 2;
  }
  // Each flag is 1 or 0 from one bit. For example, --features 0xA0 gives Show5Tone 1, Show2Tone 0,
  // ShowDtmf 1 and FeatureBit4 0.
  FeatureFlags flags;
  flags.Show5Tone = (features & 0x80) ? 1 : 0;
  flags.Show2Tone = (features & 0x40) ? 1 : 0;
  flags.ShowDtmf = (features & 0x20) ? 1 : 0;
  flags.FeatureBit4 = (features & 0x10) ? 1 : 0;
  const auto findings = CheckDataSet(ws.Data, ws.Identity, flags, ws.Texts());
  // Texts in the language file are UTF-8 already; only control characters would harm.
  for (const Finding& f : findings) std::printf("%s\n", f.text.c_str());
  // A failed flush, such as one to a closed pipe, goes through Fail, so lost output is never
  // reported as exit 0 or 1.
  if (std::fflush(stdout) != 0) return Fail("check", "cannot write to standard output");
  return findings.empty() ? 0 : 1;
}

}  // namespace tr716::cli
