#pragma once

#include <string>
#include <string_view>

namespace host {

// RFC 3986 percent-encoding for a query value: every byte but the unreserved
// ones (letters, digits, "-", ".", "_", "~") becomes %XX, so nothing in the
// text can end the value, start another or leave the query.
std::string percentEncode(std::string_view text);

}  // namespace host
