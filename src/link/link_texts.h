#pragma once
// Texts of the radio link: the numbered language texts it shows (with an English stand-in
// when a language file lacks the key, so that no message box is ever empty) and the few
// texts it adds of its own, in English and Chinese.
#include <string>

namespace tr716 {

struct Workspace;

// "OTHER" numbers used by the link.
namespace linktext {
inline constexpr int kPortOpenFailed = 2002;
inline constexpr int kNoAnswerRetry = 2003;
inline constexpr int kReadDone = 2004;
inline constexpr int kWriteDone = 2005;
inline constexpr int kReadFailed = 2006;
inline constexpr int kWriteFailed = 2007;
inline constexpr int kIdentityReadFailed = 2008;
}  // namespace linktext

// LangText("OTHER", number), or the English stand-in when the language file has none.
std::string LinkLangText(const Workspace& ws, int number);
// "MSG" 9001, the question about unsaved changes before a read.
std::string SaveBeforeReadText(const Workspace& ws);

enum class LinkOwnText {
  ConnectionLost,  // the port vanished or failed during a transfer
};
std::string LinkOwn(const Workspace& ws, LinkOwnText text);

}  // namespace tr716
