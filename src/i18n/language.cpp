#include "i18n/language.h"

#include <array>

#include "i18n/profile.h"

namespace tr716 {

void LanguageState::SetLanguage(int index) {
  LanguageIndex = index == 2 ? 2 : 1;
  LanguageFileName = LanguageIndex == 2 ? "chinese.ini" : "english.ini";
}

std::string LanguageState::LangText(const std::string& section, const std::string& key) const {
  return ReadProfileString(LanguageFilePath(), section, key);
}

std::string LanguageState::LangText(int number) const {
  return LangText("OTHER", std::to_string(number));
}

namespace {
struct Pair {
  const char* english;
  const char* chinese;
};
#define CRLF "\r\n"
constexpr std::array<Pair, static_cast<std::size_t>(BuiltinText::Count_)> kBuiltin = {{
    {"Read data from radio", "从对讲机读取数据"},
    {"Write data to radio", "向对讲机写入数据"},
    {"Completion percentage:", "完成进度:"},
    {"Read data from radio." CRLF "Do you wish continue?", "从对讲机读取数据。" CRLF "是否继续？"},
    {"Write data to radio." CRLF "Do you wish continue?", "向对讲机写入数据。" CRLF "是否继续？"},
    {"Model type is wrong. Overwrite?", "机型类型错误。"},
    {"Radio is killed,can't be written!", "对讲机被遥毙，不能写入！"},
    {"Radio is fainted,can't be written!", "对讲机被遥晕，不能写入！"},
    {"Version is wrong. Overwrite?", "版本错误。"},
    {"Frequencys is wrong!", "频段类型错误！"},
    {"All data will be cleared.", "所有数据将被清空。"},
    {"file error.", "文件错误。"},
    {"file will be Overwrite,Continue?", "文件将被覆盖，是否继续？"},
    {"File has been modify,save it now?", "当前文件已被修改，是否现在保存？"},
    {"Data File", "数据文件"},
    {"Frequency data will be cleared.", "频率数据将被清除。"},
    {"Warning", "警告"},
    {"&Close", "关闭(&C)"},
    {"&Help", "帮助(&H)"},
    {"&OK", "确定(&O)"},
    {"&Cancel", "取消(&C)"},
    {"Select &All", "选择所有(&A)"},
    {"&Clear All", "清除所有(&C)"},
    {"&Set", "设置(&S)"},
    {"Channel Infomation", "信道信息"},
    {"VHF Channel Infomation", "VHF信道信息"},
    {"Radio Channel Infomation", "Radio信道信息"},
    {"Option", "功能设定"},
    {"DTMF", "DTMF"},
    {"2Tone", "2Tone"},
    {"5Tone", "5Tone"},
    {"Communication Book", "通信簿"},
    {"Embedded Message", "嵌入信息"},
    {"Please select printing items.", "请选择打印项目。"},
    {"KESTRAVO_N Radio Programming Information", "KESTRAVO_N 对讲机编程信息"},
    {"File Name", "文件名"},
    {"Model Type", "机型类型"},
    {"Frequency", "频率"},
    {"OFF", "关"},
    {"ON", "开"},
}};
#undef CRLF
}  // namespace

std::string Builtin(BuiltinText text, int languageIndex) {
  const Pair& p = kBuiltin[static_cast<std::size_t>(text)];
  return languageIndex == 2 ? p.chinese : p.english;
}

}  // namespace tr716
