#pragma once
// Texts of the radio link: the numbered language texts it shows, with an English stand-in
// when a language file lacks the key, so that no message box is ever empty. Its few texts
// of its own are built-in pairs (BuiltinText, i18n/language.h).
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
// Stopping a transfer from its progress window.
inline constexpr int kStopCaption = 2020;            // the Stop button
inline constexpr int kStopWriteQuestion = 2021;      // asked before a write is stopped
inline constexpr int kWriteStopped = 2022;           // a write stopped after its first block
inline constexpr int kWriteStoppedUntouched = 2023;  // a write stopped before any block
// The port line under a link problem: the port dialog's label and its simulated radio.
inline constexpr int kPortLabel = 1402;
inline constexpr int kSimulatedRadioName = 1403;
// Factory mode.
inline constexpr int kTestDataNotKnown = 8019;           // asked before such test data go out
inline constexpr int kWriteDoneWithoutTestBlock = 8020;  // a write that left the test block
inline constexpr int kTestDataOfAnotherRadio = 8024;     // asked before they go into this one
}  // namespace linktext

// LangText("OTHER", number), or the English stand-in when the language file has none.
std::string LinkLangText(const Workspace& ws, int number);
// "Port: ttyUSB0" in the program's language, the simulated radio by its shown name: the line
// that a link problem's message ends with, so that the user knows which port was tried.
std::string PortLine(const Workspace& ws, const std::string& port);
// "MSG" 9001, the question about unsaved changes before a read.
std::string SaveBeforeReadText(const Workspace& ws);

}  // namespace tr716
