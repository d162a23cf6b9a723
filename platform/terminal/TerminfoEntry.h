#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/ScreenWriter.h"
#include "platform/terminal/TerminalPresenter.h"

namespace orvak {

// The terminfo entry of the terminal that TERM names, read through
// ncurses's terminfo library. The game draws and reads its keys itself
// with the entry's strings: curses's own screen would cost an echoed key
// a second look at its copy of the page, and a reset of the colours.

// Reads the entry for the terminal on `fd`; false when there is none.
bool openTerminfo(int fd);
// The name of the entry read (TERM's, as "rxvt-unicode-256color").
std::string terminfoName();

// A string capability of the entry, its padding taken out; empty when the
// entry lacks it.
std::string terminfoString(std::string_view name);
bool terminfoFlag(std::string_view name);
// A number capability, or 0 when the entry lacks it.
int terminfoNumber(std::string_view name);
// The names of terminfo's standard key capabilities (kcuu1, kf1, ...).
std::vector<std::string_view> terminfoKeyNames();
// The strings the game draws with.
TerminalStrings terminfoDrawingStrings();
// What the entry lets the game do with the cursor and the blink.
TerminalLooks terminfoLooks();
// A parameterised string with its parameters filled in; empty when the
// string is.
std::string terminfoFormat(const std::string& format,
                           int first,
                           int second = 0);
// A string with one string parameter (%p1%s) filled in.
std::string terminfoFormatText(const std::string& format,
                               const std::string& text);

}  // namespace orvak
