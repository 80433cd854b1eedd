/*
 * Converts a time_t to a UTC or local calendar date through the Windows gmtime_s and localtime_s.
 */
#include <time.h>

#include "base/calendar.h"

namespace tr716 {

std::tm UtcCalendar(std::time_t t) {
  std::tm out{};
  ::gmtime_s(&out, &t);
  return out;
}

std::tm LocalCalendar(std::time_t t) {
  std::tm out{};
  ::localtime_s(&out, &t);
  return out;
}

}  // namespace tr716
