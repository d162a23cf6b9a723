#pragma once

namespace orvak {

// Opens /dev/null on each of standard input, output and error that the
// program was started with closed, so that no file opened later takes
// its number: a closed standard input then reads as an empty one (the
// game ends as at the end of any input) instead of whatever took
// descriptor 0. Call it first thing in main, before anything opens a
// file.
void openClosedStandardStreams();

}  // namespace orvak
