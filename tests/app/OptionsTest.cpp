/*
 * Checks the command-line side of the three programs: parseOptions, helpText, versionLine and
 * answerOptions. Tables of argument lists go through parse(), which builds an argv as main would
 * receive it, and the result is compared either with a PlayOptions built by with() or with the
 * exact error text. The help and version texts are searched for the pieces they must and must not
 * hold. The last two tests hand a parsed result to answerOptions, which prints to the streams it
 * is given and tells whether the program should end and with what status. The cases share no
 * state, so they can be added or moved freely.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace orvak {
namespace {

ParsedOptions parse(Program program, std::initializer_list<const char*> args) {
  std::vector<const char*> argv{"program"};
  argv.insert(argv.end(), args.begin(), args.end());
  return parseOptions(program, static_cast<int>(argv.size()), argv.data());
}

// Starts from a default PlayOptions and lets `change` set what the case expects, so a field the
// lambda doesn't name is expected to keep its default. The parameter is a plain function pointer,
// so only lambdas that capture nothing fit.
PlayOptions with(void (*change)(PlayOptions&)) {
  PlayOptions options;
  change(options);
  return options;
}

struct GoodCase {
  Program program;
  // An initializer_list doesn't own its elements. The arrays behind these lists live as long as
  // the kCases table they are written in, so a case must not be copied out to something that
  // outlives the table.
  std::initializer_list<const char*> args;
  PlayOptions expected;
};

TEST(OptionsTest, GoodCommandLinesFillTheirFields) {
  // The first case, with no arguments, pins the defaults. The volume cases take both ends of the
  // range, 0 and 100, and cover both spellings, "--volume 0" and "--volume=100".
  const GoodCase kCases[] = {
      {Program::Window, {}, {}},
      {Program::Window, {"--mute"}, with([](PlayOptions& o) {
         o.mute = true;
       })},
      {Program::Window, {"--volume", "0"}, with([](PlayOptions& o) {
         o.volumePercent = 0;
       })},
      {Program::Terminal, {"--volume=100"}, with([](PlayOptions& o) {
         o.volumePercent = 100;
       })},
      // The last of a repeated option counts.
      {Program::Window,
       {"--volume", "10", "--volume=55"},
       with([](PlayOptions& o) { o.volumePercent = 55; })},
      {Program::Window,
       {"--fullscreen", "--scale", "3"},
       with([](PlayOptions& o) {
         o.fullscreen = true;
         o.scale = 3;
       })},
      {Program::Window,
       {"--screenshots", "/tmp/shots"},
       with([](PlayOptions& o) { o.screenshotsFolder = "/tmp/shots"; })},
      // The last word on speech holds; no word leaves it to the desktop.
      {Program::Window, {"--speak"}, with([](PlayOptions& o) {
         o.speak = true;
       })},
      {Program::Window, {"--speak", "--no-speak"}, with([](PlayOptions& o) {
         o.speak = false;
       })},
      {Program::Window, {"--plain"}, with([](PlayOptions& o) {
         o.plain = true;
       })},
      {Program::Terminal, {"--plain"}, with([](PlayOptions& o) {
         o.plain = true;
       })},
      // A value is taken as it is, even one that looks like an option.
      {Program::Terminal, {"--transcript", "--mute"}, with([](PlayOptions& o) {
         o.transcriptPath = "--mute";
       })},
      {Program::Terminal,
       {"--transcript=game=1.txt", "--pictures", "braille"},
       with([](PlayOptions& o) {
         // Only the first '=' parts the name from the value, so "--transcript=game=1.txt" gives
         // the path "game=1.txt", not "game".
         o.transcriptPath = "game=1.txt";
         o.pictures = PictureStyle::Braille;
       })},
      {Program::Terminal, {"--pictures=ascii"}, with([](PlayOptions& o) {
         o.pictures = PictureStyle::Ascii;
       })},
      {Program::Terminal,
       {"--pictures", "words", "--pictures", "blocks"},
       with([](PlayOptions& o) { o.pictures = PictureStyle::Blocks; })},
      // The window falls back to the terminal, so it takes its options.
      {Program::Window,
       {"--transcript", "t.txt", "--pictures=words"},
       with([](PlayOptions& o) {
         o.transcriptPath = "t.txt";
         o.pictures = PictureStyle::Words;
       })},
      {Program::Headless,
       {"--pages", "--colors", "--tones", "--bitmap", "b.png"},
       with([](PlayOptions& o) {
         o.pages = o.colors = o.tones = true;
         o.bitmapPath = "b.png";
       })},
      {Program::Headless, {"--bitmap=b.png"}, with([](PlayOptions& o) {
         o.bitmapPath = "b.png";
       })},
      {Program::Headless, {"-h"}, with([](PlayOptions& o) { o.help = true; })},
      {Program::Terminal, {"--help"}, with([](PlayOptions& o) {
         o.help = true;
       })},
      {Program::Window, {"--version"}, with([](PlayOptions& o) {
         o.version = true;
       })},
  };
  for (const GoodCase& c : kCases) {
    const ParsedOptions parsed = parse(c.program, c.args);
    // The arguments joined again into one line, used only to name the case when it fails.
    std::string line;
    for (const char* arg : c.args) {
      line += std::string(arg) + " ";
    }
    // All cases share the two checks below, so without this trace a failure would not tell which
    // command line caused it.
    SCOPED_TRACE(std::string(programName(c.program)) + " " + line);
    EXPECT_EQ(parsed.error, "");
    // EXPECT_TRUE reports no more than that the two differ, not which field, so start from the
    // traced command line when this fails.
    EXPECT_TRUE(parsed.options == c.expected);
  }
}

struct BadCase {
  Program program;
  std::initializer_list<const char*> args;
  // The whole message, compared character for character, so a change of wording in the parser has
  // to be made here too.
  const char* error;
};

TEST(OptionsTest, BadCommandLinesGetOneLineNamingTheFault) {
  // An unknown option is named without its value: "--loud=3" is reported as '--loud'. A missing
  // value and a bad one read differently: "--volume" alone ends at the range, while an empty value
  // adds "not ''". The twenty nines are more than 64 bits can hold, so a number that overflows
  // must be refused, not wrapped into the range. In the last cases a newline is expected as the
  // four characters \x0a, hence the doubled backslash in the literals.
  const BadCase kCases[] = {
      {Program::Window,
       {"--loud"},
       "orvak9: unknown option '--loud' (try --help)"},
      {Program::Window,
       {"--loud=3"},
       "orvak9: unknown option '--loud' (try --help)"},
      {Program::Terminal,
       {"-x"},
       "orvak9-tty: unknown option '-x' (try --help)"},
      {Program::Terminal,
       {"Y"},
       "orvak9-tty: unexpected argument 'Y' (try --help)"},
      // Each program takes only its own options.
      {Program::Terminal,
       {"--fullscreen"},
       "orvak9-tty: unknown option '--fullscreen' (try --help)"},
      {Program::Headless,
       {"--mute"},
       "orvak9-headless: unknown option '--mute' (try --help)"},
      {Program::Terminal,
       {"--speak"},
       "orvak9-tty: unknown option '--speak' (try --help)"},
      {Program::Window,
       {"--pages"},
       "orvak9: unknown option '--pages' (try --help)"},
      {Program::Window,
       {"--volume"},
       "orvak9: --volume needs a whole number from 0 to 100 (try --help)"},
      {Program::Window,
       {"--volume", "101"},
       "orvak9: --volume needs a whole number from 0 to 100, not '101' (try "
       "--help)"},
      {Program::Terminal,
       {"--volume=-1"},
       "orvak9-tty: --volume needs a whole number from 0 to 100, not '-1' "
       "(try --help)"},
      {Program::Window,
       {"--volume", "50%"},
       "orvak9: --volume needs a whole number from 0 to 100, not '50%' (try "
       "--help)"},
      {Program::Window,
       {"--volume", ""},
       "orvak9: --volume needs a whole number from 0 to 100, not '' (try "
       "--help)"},
      {Program::Window,
       {"--volume", "99999999999999999999"},
       "orvak9: --volume needs a whole number from 0 to 100, not "
       "'99999999999999999999' (try --help)"},
      {Program::Window,
       {"--scale", "0"},
       "orvak9: --scale needs a whole number from 1 to 8, not '0' (try "
       "--help)"},
      {Program::Window,
       {"--scale=2.5"},
       "orvak9: --scale needs a whole number from 1 to 8, not '2.5' (try "
       "--help)"},
      {Program::Window,
       {"--screenshots="},
       "orvak9: --screenshots needs a folder name, not '' (try --help)"},
      {Program::Terminal,
       {"--transcript"},
       "orvak9-tty: --transcript needs a file name (try --help)"},
      // The style's name is matched exactly, and the old switch is gone.
      {Program::Terminal,
       {"--pictures", "Blocks"},
       "orvak9-tty: --pictures needs blocks, braille, ascii or words, not "
       "'Blocks' (try --help)"},
      {Program::Window,
       {"--pictures"},
       "orvak9: --pictures needs blocks, braille, ascii or words (try --help)"},
      {Program::Headless,
       {"--pictures=words"},
       "orvak9-headless: unknown option '--pictures' (try --help)"},
      {Program::Terminal,
       {"--braille-pictures"},
       "orvak9-tty: unknown option '--braille-pictures' (try --help)"},
      {Program::Headless,
       {"--bitmap"},
       "orvak9-headless: --bitmap needs a file name (try --help)"},
      {Program::Window,
       {"--mute=yes"},
       "orvak9: --mute takes no value (try --help)"},
      // The first fault is the one reported.
      {Program::Window,
       {"--mute", "--bad", "--worse"},
       "orvak9: unknown option '--bad' (try --help)"},
      // Control characters in what is quoted stay text on the one line.
      {Program::Terminal,
       {"--a\nb"},
       "orvak9-tty: unknown option '--a\\x0ab' (try --help)"},
      {Program::Terminal,
       {"--volume=\x1b[2J\x7f"},
       "orvak9-tty: --volume needs a whole number from 0 to 100, not "
       "'\\x1b[2J\\x7f' (try --help)"},
  };
  for (const BadCase& c : kCases) {
    // Only the error is looked at; what the options hold after a fault is left open.
    EXPECT_EQ(parse(c.program, c.args).error, c.error);
  }
}

// Help is searched for pieces instead of being compared whole, so descriptions can be reworded as
// long as these pieces stay.
TEST(OptionsTest, HelpListsEachProgramsOwnOptions) {
  struct Case {
    Program program;
    // Each piece must match exactly, line breaks included: "blocks (the\n" also pins the place
    // where that description wraps.
    std::vector<std::string> shown;
    // These must appear nowhere in the text, so one program's help can't even mention such an
    // option while describing another.
    std::vector<std::string> hidden;
  };
  const Case kCases[] = {
      {Program::Window,
       {"Usage: orvak9 [OPTION]...", "--volume N", "--fullscreen", "--scale N",
        "--screenshots DIR", "--transcript FILE", "--pictures STYLE",
        "--version", "Exit status:"},
       {"--pages", "--bitmap"}},
      {Program::Terminal,
       {"Usage: orvak9-tty [OPTION]...", "--mute", "--transcript FILE",
        "--pictures STYLE", "blocks (the\n"},
       {"--fullscreen", "--scale", "--screenshots", "--pages"}},
      {Program::Headless,
       {"Usage: orvak9-headless [OPTION]...", "-h, --help", "--pages",
        "--colors", "--tones", "--bitmap FILE", "3 when the input ran"},
       {"--mute", "--transcript"}},
  };
  for (const Case& c : kCases) {
    const std::string help = helpText(c.program);
    for (const std::string& text : c.shown) {
      EXPECT_NE(help.find(text), std::string::npos) << text << " in\n" << help;
    }
    for (const std::string& text : c.hidden) {
      EXPECT_EQ(help.find(text), std::string::npos) << text << " in\n" << help;
    }
    // Every line fits an 80-column terminal.
    std::istringstream lines(help);
    // getline drops the newline, so a line of exactly 80 characters passes. The size is in bytes,
    // so a character outside ASCII would count more than once.
    for (std::string line; std::getline(lines, line);) {
      EXPECT_LE(line.size(), 80U) << line;
    }
  }
}

// Pins the layout of the two columns. The description starts after 22 characters (2 spaces, the 7
// of "--pages", 13 spaces), and the wrapped line is indented by the same 22 spaces.
TEST(OptionsTest, HelpContinuesALongOptionTextUnderItsFirstLine) {
  const std::string help = helpText(Program::Headless);
  EXPECT_NE(help.find("  --pages             at every read, before any key is "
                      "typed, print a line\n"
                      "                      \"--- read N ---\" and the page"),
            std::string::npos)
      << help;
}

// The opening is pinned as exact text: the program's own name, then the game's in brackets.
TEST(OptionsTest, VersionNamesTheProgramAndTheGame) {
  const std::string line = versionLine(Program::Terminal);
  EXPECT_TRUE(line.starts_with("orvak9-tty (ORVAK 9) ")) << line;
  EXPECT_NE(line.find_first_of("0123456789"), std::string::npos) << line;
}

TEST(OptionsTest, AnswerOptionsStopsForHelpVersionAndFaultsOnly) {
  struct Case {
    std::initializer_list<const char*> args;
    // No value means that the program goes on to play; a value is the exit status it should end
    // with at once.
    std::optional<int> status;
    bool printsOut;
    bool printsErr;
  };
  const Case kCases[] = {
      {{}, std::nullopt, false, false},
      {{"--mute"}, std::nullopt, false, false},
      {{"--help"}, 0, true, false},
      {{"--version"}, 0, true, false},
      {{"--nope"}, kUsageStatus, false, true},
  };
  for (const Case& c : kCases) {
    std::ostringstream out;
    std::ostringstream err;
    // The same program goes to both calls, as the parse decides which options exist and the answer
    // carries the program's name.
    EXPECT_EQ(answerOptions(Program::Window, parse(Program::Window, c.args),
                            out, err),
              c.status);
    // Only whether each stream got text is checked, so help and version must leave the error
    // stream empty, and a fault must leave the output empty. The wording is pinned by the tests
    // above.
    EXPECT_EQ(!out.str().empty(), c.printsOut);
    EXPECT_EQ(!err.str().empty(), c.printsErr);
  }
}

// A caller that asked for help and got none must not see status 0, so the failed write turns an
// otherwise good command line into a fault.
TEST(OptionsTest, HelpThatCannotBeWrittenIsAFault) {
  std::ostringstream out;
  // With badbit set beforehand, everything written to `out` fails, as on a closed or full standard
  // output.
  out.setstate(std::ios::badbit);
  std::ostringstream err;
  EXPECT_EQ(answerOptions(Program::Terminal,
                          parse(Program::Terminal, {"--help"}), out, err),
            kUsageStatus);
  EXPECT_EQ(err.str(), "orvak9-tty: cannot write to standard output\n");
}

}  // namespace
}  // namespace orvak
