#pragma once
// Language state and the text lookups: language-file texts by section and number, and the
// texts built into the program as English/Chinese pairs.
#include <filesystem>
#include <string>

namespace tr716 {

struct LanguageState {
  int LanguageIndex = 1;  // 1 English, 2 Chinese; every start is in English
  std::string LanguageFileName = "english.ini";
  std::filesystem::path LanguageDir;  // the "language" folder of the read-only data

  std::filesystem::path LanguageFilePath() const { return LanguageDir / LanguageFileName; }
  void SetLanguage(int index);  // 2 selects "chinese.ini", anything else "english.ini"

  // LangText(section, key): the trimmed value, empty when file, section or key is missing.
  // The file is read anew each time so that an edited language file takes effect at once.
  std::string LangText(const std::string& section, const std::string& key) const;
  // LangText(n) is LangText("OTHER", decimal text of n).
  std::string LangText(int number) const;
};

// Texts built into the program; each has an English and a Chinese entry.
enum class BuiltinText {
  ReadTitle,
  WriteTitle,
  ProgressLabel,
  ConfirmRead,
  ConfirmWrite,
  WrongModel,
  RadioKilled,
  RadioStunned,
  WrongVersion,
  WrongBand,
  NewWarning,
  FileError,
  OverwriteQuestion,
  ModifiedQuestion,
  DataFileType,
  ModelChangeClears,
  WarningTitle,
  Close,
  Help,
  Ok,
  Cancel,
  SelectAll,
  ClearAll,
  Set,
  PrintChannel,
  PrintVhfChannel,
  PrintRadioChannel,
  PrintOption,
  PrintDtmf,
  Print2Tone,
  Print5Tone,
  PrintCommBook,
  PrintEmbedded,
  PrintNothingSelected,
  ReportTitle,
  ReportFileName,
  ReportModelType,
  ReportFrequency,
  Off,
  On,
  Count_
};

// The text of the pair for the language index (1 English, 2 Chinese), UTF-8.
std::string Builtin(BuiltinText text, int languageIndex);

}  // namespace tr716
