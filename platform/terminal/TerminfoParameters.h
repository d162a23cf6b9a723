#pragma once

#include <string_view>

namespace orvak {

// How the game fills in a parameterised terminfo string: with numbers
// (cup's row and column, setaf's colour, Ss's shape) or with one string as
// %p1 (Cs's colour name).
enum class ParametersGiven { Numbers, OneText };

// Whether `format` reads its parameters as they are given. ncurses's tiparm
// takes a parameter that the string prints with %s (or measures with %l)
// as a pointer: a number handed to such a string is read as an address,
// and a second parameter that a one-text string asks for is read from
// nowhere. A string that does not fit is treated as absent.
bool parametersFit(std::string_view format, ParametersGiven given);

}  // namespace orvak
