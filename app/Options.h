#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "platform/page/PictureStyle.h"

namespace orvak {

// The three programs; each takes its own list of the options below.
enum class Program : std::uint8_t { Window, Terminal, Headless };

// What the command line asks for. The game itself never sees an option:
// these only choose how the editions show, sound and record it.
struct PlayOptions {
  bool help = false;
  bool version = false;

  // Sound, where there is a sound card (window and terminal).
  bool mute = false;
  int volumePercent = 100;

  // The window.
  bool fullscreen = false;
  // The window's first size in whole multiples of 640x480; none: the
  // largest that fits the desktop.
  std::optional<int> scale;
  // Where Ctrl+F5 saves its pictures; none: the player's pictures folder.
  std::optional<std::string> screenshotsFolder;
  // Whether the window says what the game prints; none: where the
  // desktop's screen reader is on.
  std::optional<bool> speak;

  // The terminal, and the window when it falls back to the terminal.
  // Plain lines even on a terminal, for a screen reader reading it.
  bool plain = false;
  std::optional<std::string> transcriptPath;
  // How the terminal shows the pictures; none: each edition's own default.
  std::optional<PictureStyle> pictures;

  // The run's key log: where to record it, and one to replay first.
  std::optional<std::string> recordPath;
  std::optional<std::string> replayPath;

  // The headless player's dumps for tests and tools.
  bool pages = false;
  bool colors = false;
  bool tones = false;
  std::optional<std::string> bitmapPath;

  friend bool operator==(const PlayOptions&, const PlayOptions&) = default;
};

struct ParsedOptions {
  PlayOptions options;
  // One line, starting with the program's name, when the command line is
  // bad; empty when it is good.
  std::string error;
};

inline constexpr int kUsageStatus = 2;

std::string_view programName(Program program);

// Reads argv[1] .. argv[argc - 1]. A value follows its option as the next
// argument or after '=' (--volume 40, --volume=40); the last of a repeated
// option counts.
ParsedOptions parseOptions(Program program, int argc, const char* const* argv);

std::string helpText(Program program);
// "orvak9 (ORVAK 9) 0.9.0".
std::string versionLine(Program program);

// What every main does first: prints the error (to `err`), the help or the
// version (to `out`), and returns the exit status to stop with; nullopt
// when the game is to be played.
std::optional<int> answerOptions(Program program,
                                 const ParsedOptions& parsed,
                                 std::ostream& out,
                                 std::ostream& err);

// The body of every main: the command line read and answered (help,
// version, a bad option), then `play` with the options; a fault that
// escapes is one line on stderr and status 1 (guardMain).
int runMain(Program program,
            int argc,
            const char* const* argv,
            const std::function<int(const PlayOptions&)>& play);

}  // namespace orvak
