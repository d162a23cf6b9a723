/*
 * Turns a command line into PlayOptions and answers --help, --version and mistakes before a game
 * starts. One table, kOptions, drives it: parseOptions finds a row by name and lets its setter
 * check and store the value, while helpText prints the same rows, so an option is added in one
 * place. Each row carries the set of programs that take it, and both readers skip the rows of
 * other programs. runMain runs the steps in order: parse, answer, and then play if nothing was
 * answered.
 */
#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <iostream>
#include <ostream>

#include "app/Version.h"
#include "platform/Run.h"

namespace orvak {
namespace {

// Which programs take an option: a bit per Program.
using ProgramSet = std::uint8_t;
// Window, Terminal and Headless are 0, 1 and 2, so their bits are 1, 2 and 4; kPlaying is then 3
// and kAll 7. The set is one byte wide, which leaves room for eight programs.
constexpr ProgramSet bitOf(Program program) {
  return static_cast<ProgramSet>(1U << static_cast<unsigned>(program));
}
constexpr ProgramSet kWindow = bitOf(Program::Window);
constexpr ProgramSet kTerminal = bitOf(Program::Terminal);
constexpr ProgramSet kHeadless = bitOf(Program::Headless);
// The window plays in the terminal when there is no display, so it takes
// the terminal's options too.
constexpr ProgramSet kPlaying = kWindow | kTerminal;
constexpr ProgramSet kAll = kPlaying | kHeadless;

// The whole text has to be the number: "40%" stops before the end and is refused, as are an empty
// text, a leading space or plus sign, and a number too large for int. "-1" does parse, and falls
// to the range check.
std::optional<int> wholeNumber(std::string_view text, int lowest, int highest) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, fault] = std::from_chars(text.data(), end, value);
  if (text.empty() || fault != std::errc() || stop != end || value < lowest ||
      value > highest) {
    return std::nullopt;
  }
  return value;
}

// The limits are also written out in the valueRule texts of --volume and --scale, and the two have
// to change together.
constexpr int kHighestVolumePercent = 100;
// 8 x 640x480 is 5120x3840, past any desktop made so far.
constexpr int kHighestScale = 8;

// Sets the option's field from its value; false when the value is bad.
using Setter = bool (*)(PlayOptions&, std::string_view value);

// An empty valueName makes the option a switch: its setter gets an empty value and has to return
// true, because the line for a refused value quotes valueRule, which a switch leaves empty. A row
// with a valueName needs a valueRule as well.
struct OptionRow {
  std::string_view name;
  std::string_view shortName = {};  // empty for none
  // For --help: the value's name, empty for a switch; what the value must
  // be, for the error line; and what the option does.
  std::string_view valueName = {};
  std::string_view valueRule = {};
  std::string_view help;
  // Left at 0, no program takes the option, and it shows up in no help text.
  ProgramSet programs = 0;
  // Called without a check for null, so every row has to give one.
  Setter set = nullptr;
};

// clang-format off
constexpr OptionRow kOptions[] = {
    {.name = "--mute", .help = "play without sound", .programs = kPlaying,
     .set = [](PlayOptions& o, std::string_view) { return o.mute = true; }},
    {.name = "--volume", .valueName = "N",
     .valueRule = "a whole number from 0 to 100",
     .help = "sound volume in per cent (default 100)", .programs = kPlaying,
     .set = [](PlayOptions& o, std::string_view value) {
       const std::optional<int> percent = wholeNumber(value, 0, kHighestVolumePercent);
       // A refused value leaves the volume as it was, since the field is a plain int with no state
       // for "none".
       o.volumePercent = percent.value_or(o.volumePercent);
       return percent.has_value();
     }},
    {.name = "--fullscreen", .help = "start in full screen (Alt+Enter leaves it)",
     .programs = kWindow,
     .set = [](PlayOptions& o, std::string_view) { return o.fullscreen = true; }},
    {.name = "--scale", .valueName = "N", .valueRule = "a whole number from 1 to 8",
     .help = "open the window at N times 640x480 (default: the largest\n"
             "that fits the desktop)",
     .programs = kWindow,
     .set = [](PlayOptions& o, std::string_view value) {
       o.scale = wholeNumber(value, 1, kHighestScale);
       return o.scale.has_value();
     }},
    {.name = "--screenshots", .valueName = "DIR", .valueRule = "a folder name",
     .help = "save Ctrl+F5 screenshots in DIR", .programs = kWindow,
     .set = [](PlayOptions& o, std::string_view value) {
       // Stored before it is judged, so an empty name, as in "--screenshots=", still lands in the
       // field. The false stops the parse with an error, and answerOptions then keeps the game
       // from starting. The other options that take a file name work the same way.
       o.screenshotsFolder = std::string(value);
       return !value.empty();
     }},
    {.name = "--speak",
     .help = "say what the game prints, through speech-dispatcher (the\n"
             "default where the desktop's screen reader is on)",
     .programs = kWindow,
     .set = [](PlayOptions& o, std::string_view) { o.speak = true; return true; }},
    {.name = "--no-speak", .help = "say nothing, even with a screen reader on",
     .programs = kWindow,
     .set = [](PlayOptions& o, std::string_view) { o.speak = false; return true; }},
    {.name = "--plain",
     .help = "play in plain lines, even on a terminal, the pictures in\n"
             "words: the way to play with a terminal screen reader",
     .programs = kPlaying,
     .set = [](PlayOptions& o, std::string_view) { return o.plain = true; }},
    {.name = "--transcript", .valueName = "FILE", .valueRule = "a file name",
     .help = "append each page, as it stands at every answer, to FILE",
     .programs = kPlaying,
     .set = [](PlayOptions& o, std::string_view value) {
       o.transcriptPath = std::string(value);
       return !value.empty();
     }},
    {.name = "--pictures", .valueName = "STYLE",
     .valueRule = "blocks, braille, ascii or words",
     .help = "draw the pictures in the terminal in STYLE: blocks (the\n"
             "default on a terminal), braille, ascii, or words (one line\n"
             "saying what the picture shows; the default as plain lines)",
     .programs = kPlaying,
     .set = [](PlayOptions& o, std::string_view value) {
       o.pictures = pictureStyleNamed(value);
       return o.pictures.has_value();
     }},
    {.name = "--record", .valueName = "FILE", .valueRule = "a file name",
     .help = "write the run's key log to FILE, each key as it is taken",
     .programs = kAll,
     .set = [](PlayOptions& o, std::string_view value) {
       o.recordPath = std::string(value);
       return !value.empty();
     }},
    {.name = "--replay", .valueName = "FILE", .valueRule = "a file name",
     .help = "play the key log in FILE first, each key at its moment;\n"
             "where it ends, the player goes on",
     .programs = kAll,
     .set = [](PlayOptions& o, std::string_view value) {
       o.replayPath = std::string(value);
       return !value.empty();
     }},
    {.name = "--pages",
     .help = "at every read, before any key is typed, print a line\n"
             "\"--- read N ---\" and the page as it stands",
     .programs = kHeadless,
     .set = [](PlayOptions& o, std::string_view) { return o.pages = true; }},
    {.name = "--colors",
     .help = "after the final page, print \"--- colors ---\" and the\n"
             "page's colours: one character per cell, the colour number\n"
             "in base 32 (0-9, a-v; blinking is 16 more, so blinking red\n"
             "is k), '.' for a blank cell",
     .programs = kHeadless,
     .set = [](PlayOptions& o, std::string_view) { return o.colors = true; }},
    {.name = "--tones",
     .help = "then print \"--- tones ---\" and one line per tone played:\n"
             "start time in milliseconds, frequency in Hz, length in\n"
             "timer periods",
     .programs = kHeadless,
     .set = [](PlayOptions& o, std::string_view) { return o.tones = true; }},
    {.name = "--bitmap", .valueName = "FILE", .valueRule = "a file name",
     .help = "write the final bitmap of the graphics mode to FILE (PNG)",
     .programs = kHeadless,
     .set = [](PlayOptions& o, std::string_view value) {
       o.bitmapPath = std::string(value);
       return !value.empty();
     }},
    {.name = "--help", .shortName = "-h", .help = "print this text and stop",
     .programs = kAll,
     .set = [](PlayOptions& o, std::string_view) { return o.help = true; }},
    {.name = "--version", .help = "print the version and stop", .programs = kAll,
     .set = [](PlayOptions& o, std::string_view) { return o.version = true; }},
};
// clang-format on

struct ProgramText {
  std::string_view name;
  // Ends with its own line break, as exitStatus does; helpText adds one more after this text to
  // get the blank line before the options.
  std::string_view about;
  std::string_view exitStatus;
};

// clang-format off
constexpr ProgramText kPrograms[] = {
    {.name = "orvak9",
     .about = "Plays ORVAK 9 in a window, with the PC speaker's tones on the sound card.\n"
              "With no display it plays in the terminal it is started from, as\n"
              "orvak9-tty does.\n",
     .exitStatus = "Exit status: 0 after every ending and after Break; 1 for a fault in\n"
                   "the game; 2 for a bad option, a transcript that cannot be written,\n"
                   "or no display and no terminal to play on. In a terminal, SIGHUP,\n"
                   "SIGINT and SIGTERM from outside end it by that signal.\n"},
    {.name = "orvak9-tty",
     .about = "Plays ORVAK 9 in the terminal it is started from (80x24 or more), with\n"
              "the tones on the sound card when there is one. When standard input or\n"
              "output is not a terminal it plays as plain lines.\n",
     .exitStatus = "Exit status: 0 after every ending and after Break; 1 for a fault in\n"
                   "the game; 2 for a bad option, a transcript that cannot be written,\n"
                   "or a terminal too small. SIGHUP, SIGINT and SIGTERM from outside\n"
                   "give the terminal back and end it by that signal.\n"},
    {.name = "orvak9-headless",
     .about = "Plays ORVAK 9 on a machine with no screen, no speaker and a virtual clock.\n"
              "Each line of standard input is typed, followed by Enter, as the game waits\n"
              "for keys (a trailing carriage return is dropped). When the game ends, the\n"
              "final page is printed: 25 rows, trailing blanks trimmed.\n",
     .exitStatus = "Exit status: the game's own (0 after every ending); 3 when the input ran\n"
                   "out while the game still waited for a key, after printing the page so far;\n"
                   "1 when the scene table is not whole; 2 for a bad option, or a bitmap file\n"
                   "or standard output that cannot be written.\n"},
};
// clang-format on

const ProgramText& textOf(Program program) {
  // The enum's value is the index, so kPrograms has to keep the order of Program and have a row
  // for each of its values.
  return kPrograms[static_cast<std::size_t>(program)];
}

bool takes(const OptionRow& row, Program program) {
  return (row.programs & bitOf(program)) != 0;
}

// Null when this program has no such option. One that only another program takes counts as unknown
// too: orvak9-tty refuses --scale just as it would a misspelt name.
const OptionRow* findOption(Program program, std::string_view name) {
  for (const OptionRow& row : kOptions) {
    // Without the test for an empty shortName, an empty argument would match the first row that
    // has no short name.
    if (takes(row, program) && (row.name == name || (!row.shortName.empty() &&
                                                     row.shortName == name))) {
      return &row;
    }
  }
  return nullptr;
}

// The message with any control character of an argument it quotes shown
// as \xNN: the error stays one line, and a terminal shows it as text.
std::string errorLine(Program program, std::string_view message) {
  std::string line = std::string(programName(program)) + ": ";
  for (const char c : message) {
    // Where char is signed, bytes from 0x80 up would be negative and pass for control characters.
    // As unsigned they go through unchanged, so UTF-8 names stay readable, while a line break
    // (0x0A) becomes \x0a.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      constexpr char kHex[] = "0123456789abcdef";
      line += "\\x";
      line += kHex[byte >> 4];
      line += kHex[byte & 0xF];
    } else {
      line += c;
    }
  }
  return line + " (try --help)";
}

}  // namespace

std::string_view programName(Program program) {
  return textOf(program).name;
}

// Goes from left to right and stops at the first mistake, with the options before it already set;
// the caller has to look at `error` before using `options`. Setters run in the order given, so
// after "--speak --no-speak" the field is false.
ParsedOptions parseOptions(Program program, int argc, const char* const* argv) {
  ParsedOptions parsed;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    const std::size_t equals = argument.find('=');
    const bool longForm = argument.starts_with("--");
    // Without an '=' the position is npos, and substr then takes the whole argument. Only the long
    // form is split: "-h=1" is looked up as it stands and is not found.
    const std::string_view name =
        longForm ? argument.substr(0, equals) : argument;
    const OptionRow* row = findOption(program, name);
    if (row == nullptr) {
      // For a long option only the name is quoted: "--foo=bar" gives "unknown option '--foo'".
      parsed.error =
          errorLine(program, std::string(argument.starts_with('-')
                                             ? "unknown option '"
                                             : "unexpected argument '") +
                                 std::string(longForm ? name : argument) + "'");
      return parsed;
    }
    const bool inlineValue = longForm && equals != std::string_view::npos;
    std::string_view value;
    if (row->valueName.empty()) {
      if (inlineValue) {
        parsed.error =
            errorLine(program, std::string(row->name) + " takes no value");
        return parsed;
      }
    } else if (inlineValue) {
      // Split at the first '=' only, so "--record=a=b" names the file "a=b". Nothing after the '='
      // is an empty value, which is left to the setter to refuse.
      value = argument.substr(equals + 1);
    } else if (i + 1 < argc) {
      // The next argument is the value whatever it looks like: "--record --mute" records to a file
      // called "--mute". Moving i on keeps the loop from reading it as an option.
      value = argv[++i];
    } else {
      parsed.error = errorLine(program, std::string(row->name) + " needs " +
                                            std::string(row->valueRule));
      return parsed;
    }
    if (!row->set(parsed.options, value)) {
      parsed.error =
          errorLine(program, std::string(row->name) + " needs " +
                                 std::string(row->valueRule) + ", not '" +
                                 std::string(value) + "'");
      return parsed;
    }
  }
  return parsed;
}

std::string helpText(Program program) {
  // The widest left part now, "  --transcript FILE", is 19 characters, so each help text starts in
  // the same column.
  constexpr std::size_t kOptionColumn = 22;
  const ProgramText& text = textOf(program);
  std::string help = "Usage: " + std::string(text.name) + " [OPTION]...\n\n" +
                     std::string(text.about) + "\nOptions:\n";
  for (const OptionRow& row : kOptions) {
    if (!takes(row, program)) {
      continue;
    }
    std::string left = "  ";
    if (!row.shortName.empty()) {
      left += std::string(row.shortName) + ", ";
    }
    left += std::string(row.name);
    if (!row.valueName.empty()) {
      left += " " + std::string(row.valueName);
    }
    // At least one space always follows the left part: 19 characters are padded to 22, but 25
    // would grow to 26 and push that first line of help to the right.
    left.resize(std::max(left.size() + 1, kOptionColumn), ' ');
    // Continuation lines of the help start under its first.
    std::string_view rest = row.help;
    // Each pass moves one line of help with its line break into `left` and indents the next; the
    // last line, or the only one, stays in `rest`.
    for (std::size_t newline; (newline = rest.find('\n')) != rest.npos;) {
      left += std::string(rest.substr(0, newline + 1)) +
              std::string(kOptionColumn, ' ');
      rest.remove_prefix(newline + 1);
    }
    help += left + std::string(rest) + "\n";
  }
  return help + "\n" + std::string(text.exitStatus);
}

// Has no line break of its own; answerOptions adds it, while helpText already ends with one.
std::string versionLine(Program program) {
  return std::string(programName(program)) + " (ORVAK 9) " + kVersion;
}

std::optional<int> answerOptions(Program program,
                                 const ParsedOptions& parsed,
                                 std::ostream& out,
                                 std::ostream& err) {
  // An error comes before everything else: "--help --bogus" prints the error and gives status 2,
  // because parsing goes on past --help.
  if (!parsed.error.empty()) {
    err << parsed.error << '\n';
    return kUsageStatus;
  }
  if (!parsed.options.help && !parsed.options.version) {
    return std::nullopt;
  }
  // Help wins when both are asked for. The flush pushes the text out now, so that a failed write
  // shows in the test of `out` below rather than after the status is chosen.
  out << (parsed.options.help ? helpText(program) : versionLine(program) + "\n")
      << std::flush;
  if (!out) {
    // A full disk or a closed pipe: the text the player asked for is lost.
    err << programName(program) << ": cannot write to standard output\n";
    return kUsageStatus;
  }
  return 0;
}

int runMain(Program program,
            int argc,
            const char* const* argv,
            const std::function<int(const PlayOptions&)>& play) {
  // Parsing and answering run inside the guard too, so an exception thrown there is handled like
  // one from the game. `parsed` lives until `play` returns, so `play` may keep references to the
  // options for the length of the run, but not beyond it.
  return guardMain(programName(program), [&] {
    const ParsedOptions parsed = parseOptions(program, argc, argv);
    if (const std::optional<int> stop =
            answerOptions(program, parsed, std::cout, std::cerr)) {
      return *stop;
    }
    return play(parsed.options);
  });
}

}  // namespace orvak
