#pragma once
// The tool-bar pictures, drawn at run time so that no picture file is needed.
#include <QIcon>
#include <QString>

namespace tr716 {

// kind: "new", "open", "save", "read", "port", "write", "cut", "copy", "paste", "delete",
// "about"; an unknown kind gives an empty icon.
QIcon ToolIcon(const QString& kind);

}  // namespace tr716
