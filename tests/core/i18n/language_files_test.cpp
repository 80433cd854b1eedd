// The shipped language files: both parse cleanly, both give a text for every key in
// tools/language_keys.txt, and both give a text for every key that the program's sources
// look up literally. A missing key never fails at run time (the caption just comes out
// empty), so these checks are the only thing that notices one.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "i18n/language.h"

namespace tr716 {
namespace {

namespace fs = std::filesystem;

const fs::path kSourceDir = TR716_SOURCE_DIR;
const fs::path kLanguageDir = kSourceDir / "data" / "language";
const std::set<std::string> kSections = {"OTHER", "OPTION", "MSG"};

using TextKey = std::pair<std::string, std::string>;  // section, key

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

std::string Upper(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

bool AllDigits(const std::string& s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

// Keys of digits compare as numbers; a key with letters in it ("900C") compares as text.
bool KeyLess(const std::string& a, const std::string& b) {
  if (AllDigits(a) && AllDigits(b)) return a.size() != b.size() ? a.size() < b.size() : a < b;
  return Upper(a) < Upper(b);
}

bool ValidUtf8(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const int extra = c < 0x80           ? 0
                      : (c >> 5) == 0x6  ? 1
                      : (c >> 4) == 0xE  ? 2
                      : (c >> 3) == 0x1E ? 3
                                         : -1;
    if (extra < 0 || (extra > 0 && i + extra >= s.size())) return false;
    for (int k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += extra + 1;
  }
  return true;
}

struct LanguageFile {
  std::map<std::string, std::map<std::string, std::string>> sections;  // section -> key -> value
  std::vector<std::string> problems;
};

LanguageFile ParseLanguageFile(const fs::path& file) {
  LanguageFile parsed;
  const std::string name = file.filename().string();
  auto problem = [&](int line, const std::string& what) {
    parsed.problems.push_back(name + ":" + std::to_string(line) + ": " + what);
  };
  if (!fs::exists(file)) {
    problem(0, "file missing");
    return parsed;
  }
  const std::string text = ReadAll(file);
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) problem(1, "starts with a byte-order mark");
  if (text.find('\r') != std::string::npos)
    problem(0, "has CR characters (lines must end in LF only)");
  if (!ValidUtf8(text)) problem(0, "is not valid UTF-8");
  if (!text.empty() && text.back() != '\n') problem(0, "last line has no line end");

  std::istringstream lines(text);
  std::string line, section, previousKey;
  for (int number = 1; std::getline(lines, line); ++number) {
    const std::string t = Trim(line);
    if (t.empty() || t.front() == ';') continue;
    if (t.front() == '[') {
      if (t.back() != ']') {
        problem(number, "broken section line \"" + t + "\"");
        continue;
      }
      section = Trim(t.substr(1, t.size() - 2));
      previousKey.clear();
      if (!kSections.count(section)) problem(number, "unknown section [" + section + "]");
      if (parsed.sections.count(section)) problem(number, "section [" + section + "] opened twice");
      parsed.sections[section];
      continue;
    }
    if (section.empty()) {
      problem(number, "line outside a section: \"" + t + "\"");
      continue;
    }
    const auto eq = t.find('=');
    if (eq == std::string::npos) {
      problem(number, "not a key=value line: \"" + t + "\"");
      continue;
    }
    const std::string key = Trim(t.substr(0, eq));
    auto& keys = parsed.sections[section];
    bool duplicate = false;
    for (const auto& [other, value] : keys) duplicate = duplicate || Upper(other) == Upper(key);
    if (key.empty()) problem(number, "empty key");
    if (duplicate) problem(number, "duplicate key [" + section + "] " + key);
    if (!previousKey.empty() && !KeyLess(previousKey, key))
      problem(number, "key " + key + " is not in ascending order after " + previousKey);
    previousKey = key;
    keys.emplace(key, Trim(t.substr(eq + 1)));
  }
  return parsed;
}

// tools/language_keys.txt: "SECTION KEY  # where it is used", '#' lines and blank lines aside.
std::vector<TextKey> ListedKeys(std::vector<std::string>& problems) {
  std::vector<TextKey> keys;
  std::set<TextKey> seen;
  std::ifstream in(kSourceDir / "tools" / "language_keys.txt");
  if (!in) problems.push_back("tools/language_keys.txt is missing");
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string t = Trim(line);
    if (t.empty() || t.front() == '#') continue;
    const auto hash = t.find('#');
    std::istringstream fields(t.substr(0, hash));
    std::string section, key, rest;
    fields >> section >> key >> rest;
    const std::string where = "language_keys.txt:" + std::to_string(number) + ": ";
    if (!kSections.count(section) || key.empty() || !rest.empty())
      problems.push_back(where + "expected \"SECTION KEY  # use\", got \"" + t + "\"");
    else if (hash == std::string::npos || Trim(t.substr(hash + 1)).empty())
      problems.push_back(where + "key " + key + " says nowhere where it is used");
    else if (!seen.insert({section, key}).second)
      problems.push_back(where + "key listed twice: " + section + " " + key);
    else
      keys.emplace_back(section, key);
  }
  return keys;
}

// The arguments of the call whose "(" is at open, split at top-level commas; string and
// character literals are kept whole. Empty when the parentheses do not close.
std::vector<std::string> CallArguments(const std::string& text, std::size_t open) {
  std::vector<std::string> args(1);
  int depth = 0;
  for (std::size_t i = open; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"' || c == '\'') {
      const std::size_t start = i;
      for (++i; i < text.size() && text[i] != c; ++i)
        if (text[i] == '\\') ++i;
      args.back() += text.substr(start, i - start + 1);
      continue;
    }
    if (c == '(' && depth++ == 0) continue;
    if (c == ')' && --depth == 0) {
      for (auto& a : args) a = Trim(a);
      return args;
    }
    if (c == ',' && depth == 1)
      args.emplace_back();
    else
      args.back() += c;
  }
  return {};
}

// Integer constants declared in a source text ("constexpr int kRangeMessage = 2001;"),
// by unqualified name.
std::map<std::string, std::string> IntegerConstants(const std::string& text) {
  static const std::regex constant(
      R"(\bconst(?:expr)?\s+(?:int|short|long|unsigned|auto|std::u?int\w*)\s+(\w+)\s*(?:=\s*(\d+)|\{\s*(\d+)\s*\}))");
  std::map<std::string, std::string> constants;
  for (std::sregex_iterator m(text.begin(), text.end(), constant), end; m != end; ++m)
    constants[(*m)[1]] = (*m)[2].matched ? (*m)[2].str() : (*m)[3].str();
  return constants;
}

// Text keys a source text looks up literally. The look-ups are LangText and its wrappers
// (any function whose name ends in "LangText", and LangQ), with the text number as the last
// argument or "SECTION", "key" as the last two; TextId/ToolTipId (object, n); and the
// properties "textId"/"toolTipId" set to n. n is a number or an integer constant, found in
// the same text first and otherwise in `shared` (constants declared once in the sources,
// such as a header's table of message numbers); namespace qualifiers are ignored.
std::set<TextKey> KeysUsedIn(const std::string& text,
                             const std::map<std::string, std::string>& shared = {}) {
  const std::map<std::string, std::string> local = IntegerConstants(text);
  auto number = [&](std::string arg) -> std::string {
    if (AllDigits(arg)) return arg;
    if (const auto colons = arg.rfind("::"); colons != std::string::npos) arg.erase(0, colons + 2);
    if (const auto it = local.find(arg); it != local.end()) return it->second;
    if (const auto it = shared.find(arg); it != shared.end()) return it->second;
    return {};
  };
  auto literal = [](const std::string& arg) -> std::string {
    return arg.size() >= 2 && arg.front() == '"' && arg.back() == '"'
               ? arg.substr(1, arg.size() - 2)
               : std::string();
  };

  std::set<TextKey> keys;
  static const std::regex call(R"(\b(\w*LangText|LangQ|TextId|ToolTipId)\s*\()");
  for (std::sregex_iterator m(text.begin(), text.end(), call), end; m != end; ++m) {
    const std::string name = (*m)[1];
    const auto args =
        CallArguments(text, static_cast<std::size_t>(m->position() + m->length() - 1));
    if (args.empty()) continue;
    const bool lookUp = name != "TextId" && name != "ToolTipId";
    if (!lookUp && args.size() != 2) continue;  // TextId(object, n)
    if (const std::string n = number(args.back()); !n.empty()) {
      keys.insert({"OTHER", n});
    } else if (lookUp && args.size() >= 2) {
      const std::string section = literal(args[args.size() - 2]), key = literal(args.back());
      if (kSections.count(section) && !key.empty()) keys.insert({section, key});
    }
  }
  static const std::regex property(
      R"((?:"textId"|"toolTipId"|\bkTextIdProperty|\bkToolTipIdProperty)\s*,\s*([\w:]+))");
  for (std::sregex_iterator m(text.begin(), text.end(), property), end; m != end; ++m)
    if (const std::string n = number((*m)[1]); !n.empty()) keys.insert({"OTHER", n});
  return keys;
}

std::string Describe(const std::vector<std::string>& problems) {
  std::string all;
  for (const auto& p : problems) all += "\n  " + p;
  return all;
}

TEST(LanguageFiles, BothFilesAreWellFormedWithTheSameKeys) {
  const LanguageFile english = ParseLanguageFile(kLanguageDir / "english.ini");
  const LanguageFile chinese = ParseLanguageFile(kLanguageDir / "chinese.ini");
  EXPECT_TRUE(english.problems.empty()) << Describe(english.problems);
  EXPECT_TRUE(chinese.problems.empty()) << Describe(chinese.problems);

  auto keysOf = [](const LanguageFile& file, const std::string& section) {
    const auto it = file.sections.find(section);
    return it == file.sections.end() ? std::map<std::string, std::string>() : it->second;
  };
  std::vector<std::string> differences;
  for (const auto& section : kSections) {
    const auto en = keysOf(english, section);
    const auto zh = keysOf(chinese, section);
    if (en.empty()) differences.push_back("english.ini has no keys in [" + section + "]");
    if (zh.empty()) differences.push_back("chinese.ini has no keys in [" + section + "]");
    for (const auto& [key, value] : en)
      if (!zh.count(key))
        differences.push_back("[" + section + "] " + key + " only in english.ini");
    for (const auto& [key, value] : zh)
      if (!en.count(key))
        differences.push_back("[" + section + "] " + key + " only in chinese.ini");
  }
  EXPECT_TRUE(differences.empty()) << Describe(differences);

  // Key 21 is the window font's point size; a text that is not a size leaves every window
  // in the platform's default size.
  for (const auto* file : {&english, &chinese}) {
    const auto other = keysOf(*file, "OTHER");
    const std::string size = other.count("21") ? other.at("21") : std::string();
    EXPECT_TRUE(AllDigits(size) && std::stoi(size) > 0)
        << "font size (OTHER 21) is \"" << size << "\"";
  }
}

TEST(LanguageFiles, EveryListedKeyHasATextInBothLanguages) {
  std::vector<std::string> problems;
  const std::vector<TextKey> listed = ListedKeys(problems);
  ASSERT_TRUE(problems.empty()) << Describe(problems);
  ASSERT_FALSE(listed.empty());

  for (int index : {1, 2}) {
    LanguageState lang;
    lang.LanguageDir = kLanguageDir;
    lang.SetLanguage(index);
    for (const auto& [section, key] : listed)
      if (lang.LangText(section, key).empty())
        problems.push_back(lang.LanguageFileName + " has no text for " + section + " " + key);
  }
  EXPECT_TRUE(problems.empty()) << problems.size() << " missing:" << Describe(problems);
}

TEST(LanguageFiles, EveryKeyTheSourcesLookUpIsInBothLanguages) {
  // The scan must recognise every way the sources name a text; otherwise this test would
  // pass without looking at anything.
  const std::string sample = R"(
    constexpr int kRangeMessage = 2001;
    void WarnRange(Workspace& ws) { ws.Prompts->Tell(ws.LangText(kRangeMessage)); }
    title = ws.LangText(1300) + lang.LangText("OPTION", "60062") + LangText("MSG", "900C");
    TextId(ui->Combo1(std::min(a, b)), 1755); ToolTipId(button, 1041);
    label->setProperty("textId", 1301); action->setProperty(kToolTipIdProperty, 1071);
    ok->setText(LangQ(lang, 101)); box->setTitle(LangQ(lang, "OPTION", "60302"));
    Tell(LinkLangText(ws_, linktext::kPortOpenFailed)); Tell(LangText(ws, 2003));
    std::string LangText(int number) const; LangText(section, key); LangQ(lang, n + 1);
    std::string LinkLangText(const Workspace& ws, int number); TextId(QObject* o, int n);
  )";
  const std::set<TextKey> expected = {{"OTHER", "2001"},   {"OTHER", "1300"}, {"OPTION", "60062"},
                                      {"MSG", "900C"},     {"OTHER", "1755"}, {"OTHER", "1041"},
                                      {"OTHER", "1301"},   {"OTHER", "1071"}, {"OTHER", "101"},
                                      {"OPTION", "60302"}, {"OTHER", "2002"}, {"OTHER", "2003"}};
  ASSERT_EQ(KeysUsedIn(sample, {{"kPortOpenFailed", "2002"}}), expected);

  std::map<std::string, std::string> sources;  // path below the source folder -> text
  for (const auto& entry : fs::recursive_directory_iterator(kSourceDir / "src")) {
    const auto ext = entry.path().extension();
    if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp"))
      sources[fs::relative(entry.path(), kSourceDir).generic_string()] = ReadAll(entry.path());
  }
  // Constants declared with one value across the sources resolve look-ups in other files.
  std::map<std::string, std::set<std::string>> values;
  for (const auto& [path, text] : sources)
    for (const auto& [name, value] : IntegerConstants(text)) values[name].insert(value);
  std::map<std::string, std::string> shared;
  for (const auto& [name, candidates] : values)
    if (candidates.size() == 1) shared[name] = *candidates.begin();

  std::map<TextKey, std::set<std::string>> used;  // key -> files that look it up
  for (const auto& [path, text] : sources)
    for (const auto& key : KeysUsedIn(text, shared)) used[key].insert(path);

  std::vector<std::string> missing;
  for (int index : {1, 2}) {
    LanguageState lang;
    lang.LanguageDir = kLanguageDir;
    lang.SetLanguage(index);
    for (const auto& [key, files] : used) {
      if (!lang.LangText(key.first, key.second).empty()) continue;
      std::string from;
      for (const auto& f : files) from += (from.empty() ? "" : ", ") + f;
      missing.push_back(lang.LanguageFileName + " has no text for " + key.first + " " + key.second +
                        " (used in " + from + ")");
    }
  }
  EXPECT_TRUE(missing.empty()) << missing.size() << " missing:" << Describe(missing);
}

}  // namespace
}  // namespace tr716
