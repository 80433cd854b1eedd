#pragma once
// Runs checks of number texts under a decimal comma: once with the C++ global locale using
// ',' (and '.' to group thousands), once with the C library's numeric locale de_DE.UTF-8 when
// the machine has it. Texts in files and on the line must come out the same either way.
#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <locale>
#include <sstream>
#include <string>

namespace tr716::testing {

struct CommaPunct : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

// `check` is called with the name of the locale in force; the previous locales come back after.
inline void UnderDecimalComma(const std::function<void(const char* what)>& check) {
  const std::locale previous =
      std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
  std::ostringstream probe;
  probe << 1.5;
  const bool inForce = probe.str() == "1,5";
  EXPECT_TRUE(inForce) << "the comma is not in force: " << probe.str();
  if (inForce) check("global C++ locale with a decimal comma");
  std::locale::global(previous);

  const std::string oldNumeric = std::setlocale(LC_NUMERIC, nullptr);
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr) {
    check("C numeric locale de_DE.UTF-8");
    std::setlocale(LC_NUMERIC, oldNumeric.c_str());
  }
}

}  // namespace tr716::testing
