#pragma once
// What the block codec tests share: bytes of the image as a vector, and a data set with the
// default model's identity over an image filled as a new radio leaves its unused bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "image/data_set.h"
#include "image/encode_all.h"
#include "model/model_identity.h"
#include "model/radio_image.h"

namespace tr716::testing {

using Bytes = std::vector<std::uint8_t>;

inline Bytes At(const RadioImage& image, std::size_t first, std::size_t count) {
  const auto s = image.span(first, count);
  return Bytes(s.begin(), s.end());
}

struct ImageFixture : ::testing::Test {
  ImageFixture() { FillImageDefaults(image); }
  RadioDataSet data;
  ModelIdentity identity;
  RadioImage image;
};

}  // namespace tr716::testing
