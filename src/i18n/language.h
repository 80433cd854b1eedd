#pragma once
// Language state and the text lookups: language-file texts by section and number, and the
// texts built into the program as English/Chinese pairs.
#include <filesystem>
#include <string>
#include <string_view>

namespace tr716 {

// The language index: 1 English, 2 Chinese. The one rule for which entry of a pair, which
// language file, splash picture and help file are taken.
constexpr bool IsChinese(int languageIndex) { return languageIndex == 2; }

struct LanguageState {
  int LanguageIndex = 1;  // 1 English, 2 Chinese
  std::string LanguageFileName = "english.ini";
  std::filesystem::path LanguageDir;  // the "language" folder of the read-only data

  std::filesystem::path LanguageFilePath() const { return LanguageDir / LanguageFileName; }
  void SetLanguage(int index);  // 2 selects "chinese.ini", anything else "english.ini"
  bool IsChinese() const { return tr716::IsChinese(LanguageIndex); }

  // LangText(section, key): the trimmed value, empty when file, section or key is missing.
  // The file is read anew each time so that an edited language file takes effect at once.
  std::string LangText(const std::string& section, const std::string& key) const;
  // LangText(n) is LangText("OTHER", decimal text of n).
  std::string LangText(int number) const;
};

// Texts built into the program; each has an English and a Chinese entry. All of them live
// in one table (language.cpp), whatever window or message uses them.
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
  // The radio link's own messages.
  ConnectionLost,  // the port vanished or failed during a transfer
  PortNotSaved,    // the port setting could not be written to mysetup.ini
  // The embedded-message viewer: its title, Label2, Label1(0..13) in order, Frame1.
  EmgTitle,
  EmgAreaCode,
  EmgManufactureCode,  // Label1(0)
  EmgRadioType,
  EmgFrequency,
  EmgSerialNumber,
  EmgProducedDate,
  EmgMaintainedDate,
  EmgMaintained,
  EmgDescription,
  EmgVersion,
  EmgUserCode,
  EmgDealerCode,
  EmgStockDate,
  EmgSellDate,
  EmgSeller,  // Label1(13)
  EmgDealerInformation,
  BookFileType,
  AllFileTypes,
  Count_
};

// Label1(i) of the embedded-message viewer, i = 0..13.
constexpr BuiltinText EmgLabel1(int i) {
  return static_cast<BuiltinText>(static_cast<int>(BuiltinText::EmgManufactureCode) + i);
}
static_assert(EmgLabel1(13) == BuiltinText::EmgSeller);

// The text of the pair for the language index (1 English, 2 Chinese), UTF-8.
std::string Builtin(BuiltinText text, int languageIndex);
std::string Builtin(BuiltinText text, const LanguageState& lang);

// A language text with its places filled: every "%1" becomes one, every "%2" two. A value
// that itself holds "%2" stays as it is.
std::string FillText(std::string_view pattern, const std::string& one, const std::string& two = {});

}  // namespace tr716
