/*
 * Plays small programs on the console against scripted keys and a virtual clock, then checks the
 * page, cursor, colours, answers, tones and times. Each test queues its keys on a HeadlessDevice
 * first, because a read that finds none left ends the run. play() then runs the program and hands
 * back its exit status with the final Screen, while answers leave through variables the program
 * captures. Times are exact, since the device's clock moves by the waits of the program and not by
 * real time.
 */
#include "platform/Console.h"

#include <gtest/gtest.h>

#include "platform/Session.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/PageDump.h"
#include "tests/support/HeadlessRun.h"

namespace orvak {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// The first `rows` rows of the page, as text.
std::string topRows(const Screen& screen, int rows) {
  // Rows count from 1, and rowText leaves out trailing blanks, so a prompt with nothing typed
  // reads as "?" and an empty row as a bare line end.
  std::string text;
  for (int row = 1; row <= rows; ++row) {
    text += screen.rowText(row) + "\n";
  }
  return text;
}

struct Played {
  int status = -1;
  Screen screen;
};

Played play(HeadlessDevice& device,
            const std::function<void(const Services&)>& program) {
  Played played;
  played.status = runHeadless(device, program, &played.screen);
  return played;
}

TEST(ConsoleTest, LongLiteralFillsWholeRowsWithNoBlankRowAfter) {
  HeadlessDevice device;
  const Played played = play(device, [](const Services& s) {
    // 240 characters are exactly three rows of 80. The line end after a full row must not add a
    // row of its own, so NEXT belongs on row 4.
    s.console.printLine(std::string(240, 'X'));
    s.console.printLine("NEXT");
  });
  EXPECT_EQ(topRows(played.screen, 5), std::string(80, 'X') + "\n" +
                                           std::string(80, 'X') + "\n" +
                                           std::string(80, 'X') + "\nNEXT\n\n");
}

TEST(ConsoleTest, FitCheckMovesATextThatWouldNotFitOntoANewRow) {
  const std::string leadIn(52, 'L');
  struct Case {
    std::string answer;
    std::string expected;
  };
  // After the 52 characters of the lead-in, FAST ends at column 56 and stays on the row. Thirty
  // more would reach 82, past column 80, so that text moves whole to row 2 instead of being split
  // at the edge.
  const Case kCases[] = {
      {"FAST", leadIn + "FAST" + "TAILTAIL\n\n"},
      {std::string(30, 'A'),
       leadIn + "\n" + std::string(30, 'A') + "TAILTAIL\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.answer);
    HeadlessDevice device;
    const Played played = play(device, [&](const Services& s) {
      s.console.printInline(leadIn);
      s.console.printInline(c.answer);
      s.console.printLine("TAILTAIL");
    });
    EXPECT_EQ(topRows(played.screen, 2), c.expected);
  }
}

TEST(ConsoleTest, ClearKeepsTheColourForTheNextText) {
  HeadlessDevice device;
  const Played played = play(device, [](const Services& s) {
    s.console.printLine("OLD");
    s.console.setColor(Color::Yellow);
    s.console.clear();
    s.console.printInline("NEW");
  });
  EXPECT_EQ(played.screen.cursorRow(), 1);
  // The three letters of NEW are yellow, and the row ends there, so nothing of OLD is left behind
  // them.
  EXPECT_EQ(pageColors(played.screen).substr(0, 4), "eee\n");
  // A cell nobody wrote to since the clear holds the colour too: clearing fills the page with
  // blanks in the colour in force.
  EXPECT_EQ(played.screen.cell(20, 40), (Cell{' ', 0x0E}));
}

TEST(ConsoleTest, ReadAnswerTakesTheItemOfTheTypedLine) {
  struct Case {
    std::string typed;
    std::string answer;
  };
  // Blanks around an item are dropped and case is kept. Quotes are taken off, and a comma between
  // them belongs to the text instead of starting a second item. An empty line is a valid, empty
  // answer.
  const Case kCases[] = {
      {"  Y  ", "Y"}, {"y", "y"}, {"\"Y\"", "Y"}, {"\"A,B\"", "A,B"}, {"", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.typed);
    HeadlessDevice device;
    device.typeLine(c.typed);
    // Differs from every expected answer, so the empty line's case can't pass without the read
    // giving its result.
    std::string answer = "unset";
    const Played played = play(
        device, [&](const Services& s) { answer = s.console.readAnswer(); });
    EXPECT_EQ(answer, c.answer);
    // The page shows the line as typed, quotes and leading blanks included, not the item taken
    // from it. Trailing blanks go because rowText drops them: "  Y  " is expected as "?   Y".
    std::string echoed = "? " + c.typed;
    echoed.erase(echoed.find_last_not_of(' ') + 1);
    EXPECT_EQ(topRows(played.screen, 2), echoed + "\n\n");
    EXPECT_EQ(played.screen.cursorRow(), 2);
    EXPECT_EQ(played.screen.cursorColumn(), 1);
  }
}

TEST(ConsoleTest, RefusedLinesAskAgainAfterRedoFromStart) {
  struct Case {
    bool number;
    std::string typed;
    std::string page;
  };
  // A comma outside quotes makes two items, even with nothing after it, and one is wanted, so the
  // line is refused. 1E39 is a number but beyond the largest float, about 3.4E38, which puts
  // Overflow ahead of the usual message.
  const Case kCases[] = {
      {false, "Y,", "? Y,\n\nRedo from start\n? OK\n"},
      {false, "A,B", "? A,B\n\nRedo from start\n? OK\n"},
      {true, "TWO", "? TWO\n\nRedo from start\n? 7\n"},
      {true, "2,3", "? 2,3\n\nRedo from start\n? 7\n"},
      {true, "1E39", "? 1E39\n\nOverflow\nRedo from start\n? 7\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.typed);
    HeadlessDevice device;
    device.typeLine(c.typed);
    device.typeLine(c.number ? "7" : "OK");
    std::string answer;
    float number = 0;
    const Played played = play(device, [&](const Services& s) {
      if (c.number) {
        number = s.console.readNumber();
      } else {
        answer = s.console.readAnswer();
      }
    });
    // The page is compared one row further than its expected text, so anything printed after the
    // accepted answer shows up as a difference.
    const int rows =
        static_cast<int>(std::count(c.page.begin(), c.page.end(), '\n'));
    EXPECT_EQ(topRows(played.screen, rows + 1), c.page + "\n");
    if (c.number) {
      EXPECT_EQ(number, 7.0f);
    } else {
      EXPECT_EQ(answer, "OK");
    }
  }
}

TEST(ConsoleTest, ReadNumberGivesTheValueOfTheLine) {
  struct Case {
    std::string typed;
    float value;
  };
  // Blanks inside a number are skipped, so "2 3" is 23, and &H starts a hexadecimal one. An empty
  // line is 0, not a refusal. 2.0000001 is less than half a float step above 2 and so rounds to 2.
  const Case kCases[] = {
      {"2", 2},   {" 2 ", 2},  {"2.0", 2}, {"+2", 2},        {"2E0", 2},
      {"&H2", 2}, {"2 3", 23}, {"", 0},    {"2.0000001", 2}, {"4.5", 4.5f},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.typed);
    HeadlessDevice device;
    device.typeLine(c.typed);
    // Not 0, which is the value expected of the empty line.
    float number = -1;
    play(device, [&](const Services& s) { number = s.console.readNumber(); });
    EXPECT_EQ(number, c.value);
  }
}

TEST(ConsoleTest, PromptFollowsAnInlineTextAndWrapsFromColumn80) {
  HeadlessDevice device;
  device.typeLine("N");
  device.typeLine("Q");
  const Played played = play(device, [](const Services& s) {
    s.console.printInline(std::string(13, ' '));
    s.console.readAnswer();
    // "? " fills columns 79 and 80, so editing starts on the next row.
    s.console.printInline(std::string(78, '-'));
    s.console.readAnswer();
  });
  EXPECT_EQ(topRows(played.screen, 5), std::string(13, ' ') + "? N\n" +
                                           std::string(78, '-') + "?\n" +
                                           "Q\n\n\n");
}

TEST(ConsoleTest, EditingKeysChangeTheLineAndItsEcho) {
  HeadlessDevice device;
  for (const char byte : std::string("ABCD")) {
    device.type(Key::typed(static_cast<std::uint8_t>(byte)));
  }
  // The line goes from ABCD to XABCD with the insert, then to XABC with the Backspace at the end.
  // Left stands on the C, and Z replaces it: XABZ. Were insert still on, the result would be
  // XABZC.
  device.type(Key::of(KeyCode::Home));
  device.type(Key::of(KeyCode::Insert));
  device.type(Key::typed('X'));
  device.type(Key::of(KeyCode::End));  // also switches insert off
  device.type(Key::of(KeyCode::Backspace));
  device.type(Key::of(KeyCode::Left));
  device.type(Key::typed('Z'));
  device.type(Key::of(KeyCode::Enter));
  std::string answer;
  const Played played =
      play(device, [&](const Services& s) { answer = s.console.readAnswer(); });
  EXPECT_EQ(answer, "XABZ");
  EXPECT_EQ(played.screen.rowText(1), "? XABZ");
}

TEST(ConsoleTest, AGrowingLineScrollsTheWindowUnderIt) {
  HeadlessDevice device;
  device.typeLine(std::string(100, 'W'));
  const Played played = play(device, [](const Services& s) {
    for (int row = 1; row <= 23; ++row) {
      s.console.printLine("LINE " + std::to_string(row));
    }
    s.console.readAnswer();
  });
  EXPECT_EQ(played.screen.rowText(1), "LINE 3");
  EXPECT_EQ(played.screen.rowText(22), "? " + std::string(78, 'W'));
  EXPECT_EQ(played.screen.rowText(23), std::string(22, 'W'));
  EXPECT_EQ(played.screen.rowText(24), "");
  EXPECT_EQ(played.screen.rowText(25), "");
}

TEST(ConsoleTest, TheByteBeyond255SoundsTheBellAndIsNotTaken) {
  HeadlessDevice device;
  device.typeLine(std::string(256, 'B'));
  std::string answer;
  play(device, [&](const Services& s) {
    answer = s.console.readAnswer();
    s.console.pause();  // lets the virtual clock run while the bell sounds
  });
  // The refused byte leaves the line usable: the Enter that typeLine adds after it still answers
  // with the first 255.
  EXPECT_EQ(answer, std::string(255, 'B'));
  ASSERT_EQ(device.toneLog().size(), 1u);
  EXPECT_EQ(device.toneLog()[0].frequencyHz, Session::kBellHz);
}

TEST(ConsoleTest, ABellStillSoundingIsTheBellOfTheNextRefusedKeyToo) {
  // A full line, then refused keys typed `apart` from each other, then the
  // keys that still edit the line and Enter right after the last. Refusals
  // within one bell's quarter second ring no bell of their own and cost no
  // wait, so Enter answers at once however many came; the keys the line
  // can take are all taken.
  struct Case {
    const char* name;
    int refusedKeys;
    Nanos apart;
    std::size_t bells;
  };
  // A bell lasts 250 ms. With a key every 30 ms the next one to find silence is the ninth after,
  // at 270 ms, so keys 0, 9, 18 and so on up to 72 ring: 9 bells for 80 keys. Keys a second apart
  // each find silence.
  const Case kCases[] = {
      {"a paste past the limit", 100000, Nanos{0}, 1},
      {"keys held down", 80, milliseconds(30), 9},
      {"keys a second apart", 3, seconds(1), 3},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    HeadlessDevice device;
    Nanos at{0};
    for (int key = 0; key < 255; ++key) {
      device.typeAt(at, Key::typed('B'));
    }
    for (int key = 0; key < c.refusedKeys; ++key) {
      device.typeAt(at, Key::typed('X'));
      // Also advanced after the last refused key, so at ends as the time of the three editing
      // keys, from which the answer's delay is measured below.
      at += c.apart;
    }
    for (const Key key : {Key::of(KeyCode::Backspace), Key::typed('Z'),
                          Key::of(KeyCode::Enter)}) {
      device.typeAt(at, key);
    }
    std::string answer;
    Nanos answeredAt{0};
    play(device, [&](const Services& s) {
      answer = s.console.readAnswer();
      answeredAt = device.now();
      s.console.pause();  // lets the last bell sound out
    });
    // Backspace makes room by taking the 255th B, and Z fills it; none of the refused X keys gets
    // in.
    EXPECT_EQ(answer, std::string(254, 'B') + "Z");
    EXPECT_LT(answeredAt - at, milliseconds(1));
    EXPECT_EQ(device.toneLog().size(), c.bells);
  }
}

TEST(ConsoleTest, KeysTypedDuringAPauseAreTakenByTheNextRead) {
  HeadlessDevice device;
  device.typeAt(seconds(1), Key::typed('G'));
  device.typeAt(seconds(2), Key::of(KeyCode::Enter));
  std::string answer;
  play(device, [&](const Services& s) {
    s.console.pause();
    answer = s.console.readAnswer();
  });
  EXPECT_EQ(answer, "G");
  // Both keys were waiting when the pause ended, so the read adds no time of its own. The keys
  // don't cut the pause short either.
  EXPECT_EQ(device.now(), Console::kPauseTime);
}

TEST(ConsoleTest, PauseKeySuspendsUntilTheNextKeyWhichIsSwallowed) {
  // Suspended 1 s into a pause and resumed at 10 s: the 3 s of the pause
  // stood still meanwhile, so 2 s of it are left after the resume.
  HeadlessDevice device;
  device.typeAt(seconds(1), Key::of(KeyCode::Pause));
  device.typeAt(seconds(10), Key::typed('R'));  // resumes, not typed
  device.typeAt(seconds(11), Key::typed('S'));  // typed ahead in the pause
  // Comes after the pause has ended at 12 s, so the read starts with the S already waiting and
  // then waits a second for this key.
  device.typeAt(seconds(13), Key::of(KeyCode::Enter));
  std::string answer;
  Nanos pauseEnded{0};
  play(device, [&](const Services& s) {
    s.console.pause();
    pauseEnded = device.now();
    answer = s.console.readAnswer();
  });
  EXPECT_EQ(pauseEnded, seconds(12));
  EXPECT_EQ(answer, "S");
}

TEST(ConsoleTest, EnterEndsBelowTheWholeLineWhereverTheEditPositionIs) {
  // 88 bytes run onto a second row; Home puts the edit position on the
  // first. The refusal's empty row, and the lines after it, come below
  // both rows.
  HeadlessDevice device;
  // The unquoted comma at the end makes the line two items, which is what gets it refused.
  for (const char byte : std::string(87, 'A') + ",") {
    device.type(Key::typed(static_cast<std::uint8_t>(byte)));
  }
  device.type(Key::of(KeyCode::Home));
  device.type(Key::of(KeyCode::Enter));
  device.typeLine("OK");
  const Played played = play(device, [](const Services& s) {
    s.console.readAnswer();
    s.console.printLine("NEXT");
  });
  // If Enter went on from the edit position instead, the message would run over the second row,
  // the one with nine A's and the comma.
  EXPECT_EQ(topRows(played.screen, 6), "? " + std::string(78, 'A') + "\n" +
                                           std::string(9, 'A') + ",\n" +
                                           "\n"
                                           "Redo from start\n"
                                           "? OK\n"
                                           "NEXT\n");
}

TEST(ConsoleTest, BreakEndsTheProgramWithItsTwoMessages) {
  struct Case {
    const char* name;
    ScreenMode mode;
    Key breakKey;
  };
  // Break arrives in two forms, as a key of its own and as the typed byte 3, and both must end the
  // program alike.
  const Case kCases[] = {
      {"Ctrl+Break in a read", ScreenMode::TextMode, Key::of(KeyCode::Break)},
      {"Ctrl+C in a read", ScreenMode::TextMode, Key::typed(3)},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    HeadlessDevice device;
    device.type(Key::typed('A'));
    device.type(c.breakKey);
    device.type(Key::typed('Q'));  // the key that returns to the system
    bool returned = false;
    const Played played = play(device, [&](const Services& s) {
      s.console.printLine("QUESTION");
      s.console.readAnswer();
      returned = true;
    });
    // The read never comes back to the program, so the statement after it doesn't run, yet
    // runHeadless still returns normally with status 0.
    EXPECT_FALSE(returned);
    EXPECT_EQ(played.status, 0);
    // The break message follows the unfinished A on the same row, without a line end of its own
    // first.
    EXPECT_EQ(topRows(played.screen, 4),
              "QUESTION\n? A*Break*\nHit any key to return to system\n\n");
    EXPECT_EQ(played.screen.cursorRow(), 4);
  }
}

TEST(ConsoleTest, BreakInGraphicsModeReturnsToABlankTextPage) {
  HeadlessDevice device;
  device.typeAt(milliseconds(500), Key::of(KeyCode::Break));
  device.type(Key::typed(' '));
  const Played played = play(device, [](const Services& s) {
    s.console.setMode(ScreenMode::GraphicsMode);
    s.console.printLine("PICTURE");
    s.console.pause();
  });
  EXPECT_EQ(played.status, 0);
  EXPECT_EQ(played.screen.mode(), ScreenMode::TextMode);
  // 24 line ends separate 25 empty rows: neither PICTURE nor a message is left on the text page.
  EXPECT_EQ(played.screen.text(), std::string(24, '\n'));
  // The break cuts the pause short at once; waited out, it would have ended later than this.
  EXPECT_EQ(device.now(), milliseconds(500));
}

TEST(ConsoleTest, EndProgramLeavesThePageBelowTheLastLine) {
  HeadlessDevice device;
  const Played played = play(device, [](const Services& s) {
    s.console.setColor(blinking(Color::Red));
    s.console.printInline("THE END");
    s.console.endProgram();
  });
  EXPECT_EQ(played.status, 0);
  EXPECT_EQ(topRows(played.screen, 2), "THE END\n\n");
  // Each k is a letter in blinking red and the dot is the blank between the words: ending the
  // program leaves the colours of the page as they were.
  EXPECT_EQ(pageColors(played.screen).substr(0, 8), "kkk.kkk\n");
  EXPECT_EQ(played.screen.cursorRow(), 2);
  EXPECT_EQ(played.screen.cursorColumn(), 1);
}

TEST(ConsoleTest, RunningOutOfScriptedKeysStopsTheHeadlessRun) {
  HeadlessDevice device;
  device.typeLine("ONE");
  const Played played = play(device, [](const Services& s) {
    // This read uses up the one scripted line. The next prints its prompt, finds no key and ends
    // the run with a status of its own, so a script that is too short can't leave a test waiting
    // forever.
    s.console.readAnswer();
    s.console.readAnswer();
  });
  EXPECT_EQ(played.status, HeadlessDevice::kInputExhaustedStatus);
  EXPECT_EQ(topRows(played.screen, 2), "? ONE\n?\n");
}

}  // namespace
}  // namespace orvak
