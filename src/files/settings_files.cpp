/*
 * Start-up settings, the feature flags and the factory marker, read from and written to small
 * files. mysetup.ini goes through the profile-string reader and writer under one section, and its
 * texts pass lenient parsers that fall back to each key's default. Setting.ini is read raw as four
 * little-endian 16-bit numbers and written back whole in one atomic write.
 */
#include "files/settings_files.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <exception>
#include <optional>
#include <system_error>

#include "i18n/profile.h"

namespace tr716 {

namespace {

constexpr const char* kSection = "language";

// Only ASCII A..Z are folded to lower case; any other byte, Latin-1 or UTF-8 letters included,
// must match exactly.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// A decimal number in "C" notation, the whole text and nothing else.
std::optional<double> ParseNumber(std::string_view text) {
  // from_chars takes a leading minus but not a plus, so one plus is dropped here; a text that was
  // only "+" is then empty and refused.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  double value = 0;
  const auto [end, ec] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  // The fixed format refuses exponents such as "1e3", the end check refuses trailing text or
  // blanks such as "12 ", and isfinite refuses infinities and NaN.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// "True"/"False" in any case, or a number (non-zero is true).
std::optional<bool> ToBoolean(std::string_view text) {
  if (EqualsNoCase(text, "true")) return true;
  if (EqualsNoCase(text, "false")) return false;
  // Any number converts: "0.0" gives false, "-1" and "0.5" give true.
  if (auto n = ParseNumber(text)) return *n != 0;
  return std::nullopt;
}

// A number rounded half to even, as long as it fits 16 bits.
std::optional<std::int16_t> ToInt16(std::string_view text) {
  auto n = ParseNumber(text);
  if (!n) return std::nullopt;
  const double r = std::nearbyint(*n);  // default rounding mode: half to even
  // The range is checked after rounding: 32767.4 becomes 32767 and is kept, while 32767.5 rounds
  // to 32768 and is refused.
  if (r < -32768.0 || r > 32767.0) return std::nullopt;
  return static_cast<std::int16_t>(r);
}

void PutInt16(std::string& out, std::int16_t v) {
  // Low byte first, from the unsigned bit pattern: -2 is 0xFFFE and appends FE then FF.
  const auto u = static_cast<std::uint16_t>(v);
  out.push_back(static_cast<char>(u & 0xFF));
  out.push_back(static_cast<char>(u >> 8));
}

// Reads the start of a regular file; anything else (missing, a folder, a FIFO, unreadable)
// gives false.
bool ReadSmallFile(const std::filesystem::path& file, std::string& bytes) {
  // The settings files are a few bytes; a huge file named by mistake is not read whole.
  constexpr std::size_t kLimit = 4096;
  Result<std::string> read = ReadWholeFile(file, kLimit);
  if (!read) return false;
  bytes = std::move(*read);
  return true;
}

// Precondition: at + 1 lies inside bytes, which the caller checks first. Bytes FE FF give 0xFFFE,
// which is -2.
std::int16_t GetInt16(std::string_view bytes, std::size_t at) {
  const auto lo = static_cast<std::uint8_t>(bytes[at]);
  const auto hi = static_cast<std::uint8_t>(bytes[at + 1]);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

}  // namespace

StartupSettings ReadStartupSettings(const std::filesystem::path& mysetupIni) {
  StartupSettings s;
  const std::string firstRun = ReadProfileString(mysetupIni, kSection, "IsFirstRun");
  s.IsFirstRun = ToBoolean(firstRun).value_or(true);
  s.ComPort = ReadProfileString(mysetupIni, kSection, "comPort");
  const std::string fres = ReadProfileString(mysetupIni, kSection, "FactoryFres");
  s.FactoryFres = ToInt16(fres).value_or(0);
  // The value is rounded like every 16-bit value and then only 2 stays 2: "1.5" and "2.5" both
  // round to 2 and select Chinese, while "3" or "0" give 1.
  s.Language =
      ToInt16(ReadProfileString(mysetupIni, kSection, "Language")).value_or(1) == 2 ? 2 : 1;
  return s;
}

bool WriteStartupSettings(const std::filesystem::path& mysetupIni, const StartupSettings& settings,
                          bool firstRunWasRead) {
  bool ok = true;
  // Each write runs before `&& ok` is tested, so one failed write does not skip the later ones;
  // the result is false when any failed.
  if (firstRunWasRead) ok = WriteProfileString(mysetupIni, kSection, "IsFirstRun", "0") && ok;
  ok = WriteProfileString(mysetupIni, kSection, "comPort", settings.ComPort) && ok;
  return ok;
}

bool WriteLanguageSetting(const std::filesystem::path& mysetupIni, int languageIndex) {
  return WriteProfileString(mysetupIni, kSection, "Language", languageIndex == 2 ? "2" : "1");
}

std::filesystem::path EnsureUserMySetup(const Workspace& ws) {
  const std::filesystem::path user = ws.Paths.ConfigDir / kMySetupIniName;
  std::error_code ec;
  if (!std::filesystem::exists(user, ec)) {
    std::filesystem::create_directories(ws.Paths.ConfigDir, ec);
    const std::filesystem::path seed = ws.Paths.LanguageDir() / kMySetupIniName;
    std::filesystem::copy_file(seed, user, ec);
  }
  return user;
}

FeatureFlags ReadFeatureFlags(const std::filesystem::path& settingIni) {
  std::string bytes;
  if (!ReadSmallFile(settingIni, bytes) || bytes.size() < 8) return {};
  FeatureFlags f;
  f.Show5Tone = GetInt16(bytes, 0);
  f.Show2Tone = GetInt16(bytes, 2);
  f.ShowDtmf = GetInt16(bytes, 4);
  f.FeatureBit4 = GetInt16(bytes, 6);
  return f;
}

Status WriteFeatureFlags(const std::filesystem::path& settingIni, const FeatureFlags& flags) {
  std::string bytes;
  PutInt16(bytes, flags.Show5Tone);
  PutInt16(bytes, flags.Show2Tone);
  PutInt16(bytes, flags.ShowDtmf);
  PutInt16(bytes, flags.FeatureBit4);
  return WriteFileAtomically(settingIni, std::string_view(bytes));
}

bool FactoryMarkerMatches(std::string_view fileBytes) {
  std::string_view text = fileBytes.substr(0, 32);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // Trailing blanks are removed from the 32-byte window before the NUL cut, so blanks after a NUL
  // go with it, but a blank just before a NUL stays and the text then does not match.
  if (const auto nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
  return text == kFactoryMarkerCode;
}

bool FactoryMarkerPresent(const WorkspacePaths& paths) {
  for (const auto& dir : {paths.DataDir, paths.ConfigDir}) {
    if (dir.empty()) continue;
    std::string bytes;
    if (ReadSmallFile(dir / kFactoryMarkerName, bytes) && FactoryMarkerMatches(bytes)) return true;
  }
  return false;
}

}  // namespace tr716
