#pragma once
// Record and language texts are UTF-8 std::string in the core; widgets take QString.
#include <QString>
#include <string>

inline QString Q(const std::string& s) { return QString::fromStdString(s); }
