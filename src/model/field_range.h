#pragma once
// The values a numeric record field may take so that its encoder accepts it. The encoders'
// own field tables answer this (ChannelFieldRange, OptionFieldRange), so that `tr716 apply`
// refuses exactly what `encode` and a write would refuse.
#include <cstdint>
#include <limits>

namespace tr716 {

struct FieldRange {
  int low = std::numeric_limits<std::int16_t>::min();
  int high = std::numeric_limits<std::int16_t>::max();

  bool Holds(long long v) const { return v >= low && v <= high; }
  bool operator==(const FieldRange&) const = default;
};

// A field the encoders do not store, or store whatever it holds: any 16-bit value.
inline constexpr FieldRange kAnyInt16{};

}  // namespace tr716
