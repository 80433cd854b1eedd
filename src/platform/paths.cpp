/*
 * Works out the read-only data folder and the per-user configuration folder, each from an
 * environment override or from Qt's locations, and stores both in a Workspace along with the
 * language folder taken from ws.Paths.
 */
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include "image/workspace.h"

namespace tr716::platform {

namespace {
std::filesystem::path FromQt(const QString& path) {
  return std::filesystem::path(path.toStdString());
}
}  // namespace

std::filesystem::path DataDir() {
  const QByteArray env = qgetenv("TR716_DATA_DIR");
  // The override is returned as given: it is not cleaned, created or checked.
  if (!env.isEmpty()) return std::filesystem::path(env.toStdString());
  const QString app = QCoreApplication::applicationDirPath();
  return FromQt(QDir::cleanPath(app + "/../share/tr716"));
}

std::filesystem::path ConfigDir() {
  QString dir = QString::fromLocal8Bit(qgetenv("TR716_CONFIG_DIR"));
  if (dir.isEmpty()) {
    dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/tr716";
  }
  // The result of mkpath is ignored, so a folder that cannot be created is still returned.
  QDir().mkpath(dir);
  return FromQt(dir);
}

void InitWorkspacePaths(Workspace& ws) {
  ws.Paths.DataDir = DataDir();
  ws.Paths.ConfigDir = ConfigDir();
  ws.Language.LanguageDir = ws.Paths.LanguageDir();
}

}  // namespace tr716::platform
