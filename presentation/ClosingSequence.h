#pragma once

#include "platform/Console.h"
#include "platform/Services.h"

namespace orvak {

// Everything after the victory, straight through: the two closing credit
// pages, the four sponsor pictures and the final notice, after which the
// program ends with status 0. Expects the page that the victory leaves: the
// text mode, brown in force, the victory text and its continue
// read on the screen.
[[noreturn]] void closingSequence(const Services& services);

// Printed below whatever is on the page, without a clear or a colour of
// their own: 22 credit lines and the continue page. The page scrolls, so at
// the read the credits fill rows 1 to 22 whatever stood above them.
void closingCastPage(Console& console);
// 16 more lines and the continue page, below the cast page's read.
void closingCrewPage(Console& console);

// The disclaimer, an empty row and "VERSION 1.0" from the top of the page,
// in the colour in force; then the program ends and the page stays.
[[noreturn]] void finalNotice(Console& console);

}  // namespace orvak
