#pragma once

#include <string>
#include <string_view>

namespace orvak {

// A terminfo string without its padding marks ("$<2>", "$<5*/>"): the
// delays that only tputs and putp know to turn into waits. A string written
// straight to the terminal (the last page, the crash restore) must not
// carry them, or they show as text. Anything else starting with "$" stays.
std::string withoutPadding(std::string_view capability);

}  // namespace orvak
