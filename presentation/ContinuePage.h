#pragma once

#include <string_view>

#include "platform/Console.h"
#include "platform/core/Color.h"

namespace orvak {

inline constexpr std::string_view kContinueLine = "PRESS ANY KEY TO CONTINUE";

// The line that closes a page, and a read whose text nobody looks at. Only
// Enter turns the page, whatever the line says; a line the read refuses
// (a comma outside quotes) is asked for again with "Redo from start".
void continuePage(Console& console);

// The same, with the next page's colour set between the line and the read,
// so the "? " and the typed echo already show in that colour (the credits
// and cast pages).
void continuePage(Console& console, TextColor readColor);

}  // namespace orvak
