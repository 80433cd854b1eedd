#pragma once
// A moment as a calendar date and time of day, in UTC or in the computer's time zone (the
// thread-safe forms of gmtime and localtime, which differ between systems).
#include <ctime>

namespace tr716 {

std::tm UtcCalendar(std::time_t t);
std::tm LocalCalendar(std::time_t t);

}  // namespace tr716
