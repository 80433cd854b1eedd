#pragma once
// The text of a Windows error code, for messages (the counterpart of strerror).
#include <string>

namespace tr716 {

std::string WindowsErrorText(unsigned long code);

}  // namespace tr716
