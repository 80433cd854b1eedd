/*
 * Builds two link texts in the workspace's language: the port line, which shows the simulated
 * radio by its translated name, and the question asked before a read.
 */
#include "link/link_texts.h"

#include "i18n/texts.h"
#include "image/workspace.h"
#include "link/serial_port.h"

namespace tr716 {

std::string PortLine(const Workspace& ws, const std::string& port) {
  const std::string name =
      port == kSimulatedRadioPort ? ws.LangText(texts::kSimulatedRadioName) : port;
  return ws.LangText(texts::kPortLabel) + ": " + name;
}

std::string SaveBeforeReadText(const Workspace& ws) { return ws.LangText(texts::kSaveBeforeRead); }

}  // namespace tr716
