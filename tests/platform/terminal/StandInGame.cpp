// A small game for the end-to-end tests of the terminal edition: each
// scenario shows one thing the tests look at (the line editor, a banner's
// colours, a picture's cells, type-ahead) on the real terminal device.
//
//   terminal_stand_in SCENARIO [PID_FILE]
//
// PID_FILE, when given, gets the process id, for tests that send signals.

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/Run.h"
#include "platform/terminal/TerminalEdition.h"

namespace {

using orvak::Services;

// Reads answers and prints each back in brackets until the answer END.
void echoAnswers(const Services& s) {
  s.console.setColor(orvak::Color::LightCyan);
  s.console.printLine("TYPE A LINE");
  for (;;) {
    const std::string answer = s.console.readAnswer();
    s.console.printLine("[" + answer + "]");
    if (answer == "END") {
      s.console.endProgram();
    }
  }
}

// Reads answers and prints the bytes of each in hex, in brackets, until an
// empty answer: what a typed character is on the page.
void answerBytes(const Services& s) {
  for (;;) {
    const std::string answer = s.console.readAnswer();
    if (answer.empty()) {
      s.console.endProgram();
    }
    std::string hex;
    for (const char byte : answer) {
      char digits[4];
      std::snprintf(digits, sizeof digits, "%02X",
                    static_cast<unsigned char>(byte));
      hex += digits;
    }
    s.console.printLine("[" + hex + "]");
  }
}

// A blinking banner below a row of all sixteen colours, as a death ending
// shows it.
void banner(const Services& s) {
  s.console.clear();
  for (const orvak::Color color : orvak::kAllColors) {
    s.console.setColor(color);
    s.console.printInline(
        std::string(1, "0123456789ABCDEF"[orvak::colorNumber(color)]));
  }
  s.console.printLine("");
  s.console.setColor(orvak::Color::Yellow);
  s.console.printLine("THIS IS:");
  s.console.setColor(orvak::blinking(orvak::Color::Red));
  s.console.printLine("THE END");
  s.console.setColor(orvak::Color::LightGrey);
  if (s.console.readAnswer() != "STOP") {
    s.console.endProgram();
  }
}

// A picture under a line of text: a box across rows 3 and 4, a line and a
// small circle, read on, then the end in the graphics mode.
void picture(const Services& s) {
  s.console.setMode(orvak::ScreenMode::GraphicsMode);
  s.canvas.describe("A BOX, A LINE AND A CIRCLE");
  s.console.printLine("SHIP");
  s.canvas.box({8, 16}, {87, 31});
  s.canvas.line(orvak::PointF{96, 20}, orvak::PointF{175, 20});
  s.canvas.circle({300, 100}, 40);
  s.console.readAnswer();
  s.console.endProgram();
}

// A picture that reaches the foot of the bitmap, row 25, under the last
// text row, then a read there.
void tall(const Services& s) {
  s.console.setMode(orvak::ScreenMode::GraphicsMode);
  s.console.printLine("TALL");
  s.canvas.line(orvak::PointF{600, 199}, orvak::PointF{639, 199});
  for (int row = 2; row < orvak::Screen::kWindowRows; ++row) {
    s.console.printLine("");
  }
  s.console.readAnswer();
  s.console.endProgram();
}

// Keys typed while the game pauses and while a sweep plays are kept for
// the read after them.
void typeAhead(const Services& s) {
  s.console.printLine("WAIT");
  s.console.pause();
  s.speaker.sweep(0.11f, 0.12f);
  s.console.printLine("READ");
  const std::string answer = s.console.readAnswer();
  s.console.printLine("[" + answer + "]");
  s.console.endProgram();
}

// Prints numbered lines with no end, in changing colours: output for as
// long as the terminal takes it.
void flood(const Services& s) {
  for (unsigned line = 0;; ++line) {
    s.console.setColor(orvak::kAllColors[line % orvak::kAllColors.size()]);
    s.console.printLine("LINE " + std::to_string(line));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: terminal_stand_in "
                 "read|bytes|banner|picture|tall|typeahead|flood "
                 "[PID_FILE]\n");
    return 2;
  }
  const std::string_view scenario = argv[1];
  if (argc > 2) {
    std::ofstream(argv[2]) << getpid() << '\n';
  }
  void (*game)(const Services&) = nullptr;
  if (scenario == "read") {
    game = &echoAnswers;
  } else if (scenario == "bytes") {
    game = &answerBytes;
  } else if (scenario == "banner") {
    game = &banner;
  } else if (scenario == "picture") {
    game = &picture;
  } else if (scenario == "tall") {
    game = &tall;
  } else if (scenario == "typeahead") {
    game = &typeAhead;
  } else if (scenario == "flood") {
    game = &flood;
  } else {
    std::fprintf(stderr, "terminal_stand_in: unknown scenario\n");
    return 2;
  }
  orvak::RunResult result;
  {
    // Braille, whose cells the tests read back dot for dot.
    orvak::TerminalOptions options;
    options.terminalPictures = orvak::PictureStyle::Braille;
    orvak::TerminalEdition terminal(options);
    result = orvak::playGame(terminal.device(), game);
  }
  return orvak::finishRun("terminal_stand_in", result);
}
