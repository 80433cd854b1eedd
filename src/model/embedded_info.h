#pragma once
// The radio's embedded identity data (image bytes 23..255).
#include <string>

namespace tr716 {

struct EmbeddedInfo {
  // Filled in with the embedded-message viewer.
  bool operator==(const EmbeddedInfo&) const = default;
};

}  // namespace tr716
