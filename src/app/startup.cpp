/*
 * Starts the window program. StartUp fills the workspace from the settings files without any
 * window. RunWindowProgram then adds the prompts, translations and icon, shows the splash whose
 * callback builds the main window and opens the requested file, and runs the event loop.
 */
#include "app/startup.h"

#include <QApplication>
#include <QIcon>
#include <memory>

#include "files/new_data_set.h"
#include "files/settings_files.h"
#include "image/workspace.h"
#include "platform/paths.h"
#include "ui/common/apply_language.h"
#include "ui/common/qt_prompts.h"
#include "ui/link/link_commands.h"
#include "ui/main/frm_dialogs.h"
#include "ui/main/main_window.h"

namespace tr716 {

std::string CheckConfiguredPort(const std::string& configured) {
  return CheckConfiguredPort(configured, SystemPortLister());
}

void StartUp(tr716::Workspace& ws) {
  ws.Language.SetLanguage(1);  // until mysetup.ini names the language last chosen
  ws.Language.LanguageDir = ws.Paths.LanguageDir();
  ws.Identity = tr716::ModelIdentity{};
  ws.Identity.SetBand(tr716::kDefaultBandCode);

  const auto mysetup = tr716::EnsureUserMySetup(ws);
  ws.Setup = tr716::ReadStartupSettings(mysetup);
  ws.Language.SetLanguage(ws.Setup.Language);
  const bool firstRun = ws.Setup.IsFirstRun;
  // A configured port that is not present is replaced by what CheckConfiguredPort returns, and
  // that checked value is the one written back.
  ws.Setup.ComPort = CheckConfiguredPort(ws.Setup.ComPort);
  tr716::WriteStartupSettings(mysetup, ws.Setup, firstRun);

  tr716::StartDataSet(ws);
  // The factory switch is looked at after the new data set, which therefore never carries
  // test data of a template.
  ws.FactoryMode = tr716::FactoryMarkerPresent(ws.Paths);
  ws.Flags = tr716::ReadFeatureFlags(ws.Paths.ConfigDir / tr716::kSettingIniName);
}

int RunWindowProgram(QApplication& app, const std::string& openFile) {
  QApplication::setOrganizationName(QStringLiteral("tr716"));
  QApplication::setApplicationName(QStringLiteral("tr716"));
  QApplication::setApplicationVersion(QString::fromLatin1(kProgramVersion));

  tr716::Workspace ws;
  tr716::platform::InitWorkspacePaths(ws);
  QtPrompts prompts;
  ws.Prompts = &prompts;
  StartUp(ws);
  ApplyQtTranslations(ws.Language);
  const QIcon icon(QString::fromStdString((ws.Paths.DataDir / "tr716.png").string()));
  if (!icon.isNull()) QApplication::setWindowIcon(icon);

  std::unique_ptr<FrmMain> main;
  FrmSplash splash(ws, [&] {
    main = std::make_unique<FrmMain>(ws);
    tr716::InstallLinkCommands(main.get(), ws);
    prompts.SetParent(main.get());
    main->show();
    if (!openFile.empty()) main->OpenPath(QString::fromStdString(openFile));
  });
  splash.show();
  splash.repaint();
  const int code = app.exec();
  // main and prompts are destroyed at return, main first, so prompts is detached from the window
  // here; ws is destroyed last and is pointed at its own silent prompts instead of the local ones.
  prompts.SetParent(nullptr);
  ws.Prompts = &ws.Silent;
  return code;
}

}  // namespace tr716
