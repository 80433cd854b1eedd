#pragma once
// A record text from the JSON form: JSON texts are UTF-8, record texts single bytes.
#include <cstddef>
#include <string>
#include <string_view>

#include "base/result.h"

namespace tr716 {

// The value a field of `width` characters stores for a JSON text, or what is wrong with it
// (in the error's detail): a character beyond U+00FF, bytes that are no UTF-8, a NUL, more
// than `width` characters. A value that ends in a blank keeps it behind a NUL, or the file's
// blank padding would swallow it ("HI " as a power-on text is sent as 48 49 20, "HI" as
// 48 49 00).
Result<std::string> RecordTextOfJson(std::string_view utf8, std::size_t width);

}  // namespace tr716
