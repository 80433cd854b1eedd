/*
 * Language selection and text lookup. LanguageState keeps the index and the language file's name
 * in step, and each LangText call rereads that file through the profile reader. Built-in texts sit
 * in one constant table indexed directly by the enumeration value, with their order checked at
 * compile time, and FillText fills numbered places in a pattern.
 */
#include "i18n/language.h"

#include <iterator>

#include "i18n/profile.h"

namespace tr716 {

void LanguageState::SetLanguage(int index) {
  // The index is normalised first, so IsChinese() on the next line sees only 1 or 2: index 0 or 3
  // becomes 1 and selects "english.ini".
  LanguageIndex = tr716::IsChinese(index) ? 2 : 1;
  LanguageFileName = IsChinese() ? "chinese.ini" : "english.ini";
}

std::string LanguageState::LangText(const std::string& section, const std::string& key) const {
  return ReadProfileString(LanguageFilePath(), section, key);
}

std::string LanguageState::LangText(int number) const {
  // A number such as 12 looks up key "12" in section OTHER; a negative number keeps its minus
  // sign.
  return LangText("OTHER", std::to_string(number));
}

namespace {
// One row of the table: the text it stands for, used only to check the order, and its two entries
// as UTF-8 literals.
struct Entry {
  BuiltinText text;
  const char* english;
  const char* chinese;
};
using T = BuiltinText;
// Adjacent literals join at compile time, so a line break becomes part of one entry; the macro is
// undefined right after the table.
#define CRLF "\r\n"
constexpr Entry kBuiltin[] = {
    {T::ReadTitle, "Read data from radio", "从对讲机读取数据"},
    {T::WriteTitle, "Write data to radio", "向对讲机写入数据"},
    {T::ProgressLabel, "Completion percentage:", "完成进度:"},
    {T::ConfirmRead, "Read data from radio." CRLF "Do you wish continue?",
     "从对讲机读取数据。" CRLF "是否继续？"},
    {T::ConfirmWrite, "Write data to radio." CRLF "Do you wish continue?",
     "向对讲机写入数据。" CRLF "是否继续？"},
    {T::WrongModel, "Model type is wrong. Overwrite?", "机型类型错误。"},
    {T::RadioKilled, "Radio is killed,can't be written!", "对讲机被遥毙，不能写入！"},
    {T::RadioStunned, "Radio is fainted,can't be written!", "对讲机被遥晕，不能写入！"},
    {T::WrongVersion, "Version is wrong. Overwrite?", "版本错误。"},
    {T::WrongBand, "Frequencys is wrong!", "频段类型错误！"},
    {T::NewWarning, "All data will be cleared.", "所有数据将被清空。"},
    {T::FileError, "file error.", "文件错误。"},
    {T::OverwriteQuestion, "file will be Overwrite,Continue?", "文件将被覆盖，是否继续？"},
    {T::ModifiedQuestion, "File has been modify,save it now?", "当前文件已被修改，是否现在保存？"},
    {T::DataFileType, "Data File", "数据文件"},
    {T::ModelChangeClears, "Frequency data will be cleared.", "频率数据将被清除。"},
    {T::WarningTitle, "Warning", "警告"},
    {T::Close, "&Close", "关闭(&C)"},
    {T::Help, "&Help", "帮助(&H)"},
    {T::PrintChannel, "Channel Infomation", "信道信息"},
    {T::PrintVhfChannel, "VHF Channel Infomation", "VHF信道信息"},
    {T::PrintRadioChannel, "Radio Channel Infomation", "Radio信道信息"},
    {T::PrintOption, "Option", "功能设定"},
    {T::PrintDtmf, "DTMF", "DTMF"},
    {T::Print2Tone, "2Tone", "2Tone"},
    {T::Print5Tone, "5Tone", "5Tone"},
    {T::PrintCommBook, "Communication Book", "通信簿"},
    {T::PrintEmbedded, "Embedded Message", "嵌入信息"},
    {T::PrintNothingSelected, "Please select printing items.", "请选择打印项目。"},
    {T::ReportTitle, "KESTRAVO_N Radio Programming Information", "KESTRAVO_N 对讲机编程信息"},
    {T::ReportFileName, "File Name", "文件名"},
    {T::ReportModelType, "Model Type", "机型类型"},
    {T::ReportFrequency, "Frequency", "频率"},
    {T::Off, "OFF", "关"},
    {T::On, "ON", "开"},
    {T::ConnectionLost, "The connection to the radio was lost.", "与对讲机的连接已断开。"},
    {T::PortNotSaved, "The port setting could not be saved.", "无法保存端口设置。"},
    {T::EmgTitle, "Embedded Message", "嵌入信息"},
    {T::EmgAreaCode, "Area Code", "销售区号"},
    {T::EmgManufactureCode, "Manufacture Code", "生产批号"},
    {T::EmgRadioType, "Radio Type", "机型"},
    {T::EmgFrequency, "Frequency", "频段"},
    {T::EmgSerialNumber, "Serial Number", "序列号"},
    {T::EmgProducedDate, "Producted Date", "出厂日期"},
    {T::EmgMaintainedDate, "Maintained Date", "维修日期"},
    {T::EmgMaintained, "Maintained", "维修原因"},
    {T::EmgDescription, "Description", ""},
    {T::EmgVersion, "Version", "固件版本"},
    {T::EmgUserCode, "User Code", "客户代码"},
    {T::EmgDealerCode, "Dealer Code", "经销商代码"},
    {T::EmgStockDate, "Stock Date", "入库时间"},
    {T::EmgSellDate, "Sell Date", "销售时间"},
    {T::EmgSeller, "Seller", "经手人"},
    {T::EmgDealerInformation, "Dealer Information", "经销商信息"},
    {T::BookFileType, "Book files", "通信簿文件"},
    {T::AllFileTypes, "All files", "所有文件"},
};
#undef CRLF

// Every text has its row, in the order of the enumeration, so a text is found by its number.
constexpr bool RowsInOrder() {
  // Fails the build if any row sits at the wrong position or the row count differs from Count_,
  // for example a new enumerator added without its row.
  std::size_t i = 0;
  for (const Entry& e : kBuiltin)
    if (static_cast<std::size_t>(e.text) != i++) return false;
  return i == static_cast<std::size_t>(BuiltinText::Count_);
}
static_assert(RowsInOrder(), "one row per BuiltinText, in its order");
}  // namespace

std::string Builtin(BuiltinText text, int languageIndex) {
  const auto at = static_cast<std::size_t>(text);
  // A value at or beyond the table's end, such as Count_ itself or a cast-in number, gives an
  // empty text rather than reading past the table.
  if (at >= std::size(kBuiltin)) return {};
  const Entry& e = kBuiltin[at];
  // Any index other than 2 gives the English entry.
  return IsChinese(languageIndex) ? e.chinese : e.english;
}

std::string Builtin(BuiltinText text, const LanguageState& lang) {
  return Builtin(text, lang.LanguageIndex);
}

std::string FillText(std::string_view pattern, const std::string& one, const std::string& two) {
  std::string out;
  out.reserve(pattern.size() + one.size() + two.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // A place is "%" followed by 1 or 2: "%1 of %2" with "3" and "7" gives "3 of 7", while "%3"
    // and a final "%" are copied as they are.
    if (pattern[i] == '%' && i + 1 < pattern.size() &&
        (pattern[i + 1] == '1' || pattern[i + 1] == '2')) {
      out += pattern[i + 1] == '1' ? one : two;
      // Steps over the digit as well; "%%1" copies the first "%" and fills the second place with
      // one.
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

}  // namespace tr716
