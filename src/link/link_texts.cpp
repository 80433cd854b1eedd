#include "link/link_texts.h"

#include "model/workspace.h"

namespace tr716 {

namespace {
const char* Standin(int number) {
  switch (number) {
    case linktext::kPortOpenFailed:
      return "Cannot open the serial port.";
    case linktext::kNoAnswerRetry:
      return "The radio does not respond. Retry?";
    case linktext::kReadDone:
      return "Data read from the radio successfully.";
    case linktext::kWriteDone:
      return "Data written to the radio successfully.";
    case linktext::kReadFailed:
      return "Reading the radio failed!";
    case linktext::kWriteFailed:
      return "Writing the radio failed!";
    case linktext::kIdentityReadFailed:
      return "Reading the embedded message failed!";
    default:
      return "";
  }
}
}  // namespace

std::string LinkLangText(const Workspace& ws, int number) {
  std::string text = ws.LangText(number);
  return text.empty() ? std::string(Standin(number)) : text;
}

std::string SaveBeforeReadText(const Workspace& ws) {
  std::string text = ws.LangText("MSG", "9001");
  return text.empty() ? std::string("The data has been modified. Save it first?") : text;
}

std::string LinkOwn(const Workspace& ws, LinkOwnText text) {
  const bool chinese = ws.Language.LanguageIndex == 2;
  switch (text) {
    case LinkOwnText::ConnectionLost:
      return chinese ? "与对讲机的连接已断开。" : "The connection to the radio was lost.";
  }
  return {};
}

}  // namespace tr716
