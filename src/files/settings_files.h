#pragma once
// The small files that the window program reads at start and writes at the end:
// mysetup.ini (first-run mark, serial port, template switch), Setting.ini (the feature
// flags a radio has shown) and the factory marker TestData.ini.
#include <filesystem>
#include <string>
#include <string_view>

#include "base/atomic_file.h"
#include "image/workspace.h"

namespace tr716 {

// Reads the "language" section of mysetup.ini. Every value is trimmed before conversion;
// a missing file, a missing key or a value that does not convert gives the default of that
// key: a first run, no port, FactoryFres 0, English.
StartupSettings ReadStartupSettings(const std::filesystem::path& mysetupIni);

// Writes back what start-up decided: "IsFirstRun"="0" only when the file said it was the
// first run (a later start leaves the key alone), and "comPort" always.
bool WriteStartupSettings(const std::filesystem::path& mysetupIni, const StartupSettings& settings,
                          bool firstRunWasRead);
// The interface language chosen in Settings > Language (1 English, 2 Chinese), kept for the
// next start.
bool WriteLanguageSetting(const std::filesystem::path& mysetupIni, int languageIndex);

// The per-user mysetup.ini (ConfigDir), seeded from the read-only default in the language
// folder the first time. Returns its path even when seeding failed (the reader then gives
// the defaults and the writer creates the file).
std::filesystem::path EnsureUserMySetup(const Workspace& ws);

// Setting.ini: one 8-byte record, the four flags as little-endian signed 16-bit numbers.
// A missing, short or unreadable file gives all flags 0.
FeatureFlags ReadFeatureFlags(const std::filesystem::path& settingIni);
Status WriteFeatureFlags(const std::filesystem::path& settingIni, const FeatureFlags& flags);

inline constexpr const char* kSettingIniName = "Setting.ini";
inline constexpr const char* kMySetupIniName = "mysetup.ini";
inline constexpr const char* kFactoryMarkerName = "TestData.ini";
inline constexpr std::string_view kFactoryMarkerCode = "TR-716_3172_Service_ProbeLinkKey";

// True when the first 32 bytes of a marker file, trailing blanks removed and cut before the
// first NUL, are exactly the factory code.
bool FactoryMarkerMatches(std::string_view fileBytes);
// Looks for TestData.ini in the data folder, then in the per-user folder.
bool FactoryMarkerPresent(const WorkspacePaths& paths);

}  // namespace tr716
