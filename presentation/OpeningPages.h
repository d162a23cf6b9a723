#pragma once

#include "platform/Console.h"
#include "platform/Services.h"

namespace orvak {

// The three pages between the title and the first scene, always all three
// and in this order. Expects the empty text page that the title leaves;
// returns with magenta in force and the briefing page on the screen.
void openingPages(const Services& services);

// Rows 1 to 20 in cyan: four empty rows, fifteen credits, the continue line.
// The read on row 21 is already in the cast page's red.
void creditsPage(Console& console);
// Printed below the credits page's read without a clear, in red; it scrolls
// the top of the credits away. Its read is in the briefing's magenta.
void castPage(Console& console);
// A fresh page in the magenta in force: eleven rows of paragraphs, the
// lead-in, seven empty rows, the continue line on row 20 and its read on
// row 21, so it never scrolls.
void briefingPage(Console& console);

}  // namespace orvak
