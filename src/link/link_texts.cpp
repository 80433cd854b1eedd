#include "link/link_texts.h"

#include "image/workspace.h"
#include "link/serial_port.h"

namespace tr716 {

namespace {
const char* Standin(int number) {
  switch (number) {
    case linktext::kPortOpenFailed: return "Cannot open the serial port.";
    case linktext::kNoAnswerRetry: return "The radio does not respond. Retry?";
    case linktext::kReadDone: return "Data read from the radio successfully.";
    case linktext::kWriteDone: return "Data written to the radio successfully.";
    case linktext::kReadFailed: return "Reading the radio failed!";
    case linktext::kWriteFailed: return "Writing the radio failed!";
    case linktext::kIdentityReadFailed: return "Reading the embedded message failed!";
    case linktext::kStopCaption: return "&Stop";
    case linktext::kStopWriteQuestion:
      return "Stop writing? The radio will be left partly written; write again to complete it.";
    case linktext::kWriteStopped:
      return "Writing was stopped by the user. The radio is partly written; write again to "
             "complete it.";
    case linktext::kWriteStoppedUntouched:
      return "Writing was stopped by the user before any data was sent; the radio is unchanged.";
    case linktext::kTestDataNotKnown:
      return "The test data were not read from a radio or loaded from a test data file. "
             "Write them into the radio as its adjustment values?\nYes: write them. No: write "
             "the data without the test data. Cancel: write nothing.";
    case linktext::kWriteDoneWithoutTestBlock:
      return "Data written to the radio, but the test data were NOT written; the radio keeps "
             "its own adjustment values.";
    case linktext::kTestDataOfAnotherRadio:
      return "The test data to be written were read from another radio: its adjustment values "
             "(frequency, power, deviation) may put this radio off frequency or power. Write "
             "them into this radio anyway?\nYes: write them. No: write nothing.";
    default: return "";
  }
}
}  // namespace

std::string PortLine(const Workspace& ws, const std::string& port) {
  std::string label = ws.LangText(linktext::kPortLabel);
  if (label.empty()) label = "Port";
  std::string name = port;
  if (port == kSimulatedRadioPort) {
    const std::string shown = ws.LangText(linktext::kSimulatedRadioName);
    if (!shown.empty()) name = shown;
  }
  return label + ": " + name;
}

std::string LinkLangText(const Workspace& ws, int number) {
  std::string text = ws.LangText(number);
  return text.empty() ? std::string(Standin(number)) : text;
}

std::string SaveBeforeReadText(const Workspace& ws) {
  std::string text = ws.LangText("MSG", "9001");
  return text.empty() ? std::string("The data has been modified. Save it first?") : text;
}

}  // namespace tr716
