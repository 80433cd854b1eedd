#pragma once
// Test names for tables of cases: the case's `what`, as letters and digits, so that CTest
// shows "bad_checksum_three_times_Retry" instead of the bytes of the case.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace tr716::testing {

struct NameFromWhat {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    std::string name;
    for (const char* p = info.param.what; *p; ++p) {
      const unsigned char c = static_cast<unsigned char>(*p);
      if (std::isalnum(c))
        name += static_cast<char>(c);
      else if (!name.empty() && name.back() != '_')
        name += '_';
    }
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name + "_" + std::to_string(info.index);
  }
};

}  // namespace tr716::testing
