#pragma once
// A workspace started as the window program starts it, in one language, with every
// signalling editor offered: the dialogs' layout and accessibility checks open them all.
#include <QTemporaryDir>

#include "app/startup.h"
#include "image/workspace.h"

namespace editor_test {

inline void StartInLanguage(tr716::Workspace& ws, const QTemporaryDir& configDir, int language) {
  ws.Paths.DataDir = TR716_DATA_DIR;
  ws.Paths.ConfigDir = configDir.path().toStdString();
  tr716::StartUp(ws);
  ws.Language.SetLanguage(language);
  ws.Flags = {1, 1, 1, 0};
}

}  // namespace editor_test
