#include "model/radio_image.h"

#include <algorithm>

namespace tr716 {

namespace {
struct FillStep {
  std::size_t first, last;
  std::uint8_t value;
};
// Applied in order: the last step overwrites part of the one before it.
constexpr FillStep kFill[] = {
    {0x0010, 0x00FF, 0x00}, {0x0100, 0x01FF, 0xFF}, {0x0200, 0x037F, 0x00},
    {0x0380, 0x039F, 0xFF}, {0x03A0, 0x3FFF, 0x00}, {0x03F0, 0x03FF, 0xFF},
};
}  // namespace

void FillImageDefaults(RadioImage& image) {
  for (const auto& step : kFill)
    std::fill(image.bytes.begin() + step.first, image.bytes.begin() + step.last + 1, step.value);
}

}  // namespace tr716
