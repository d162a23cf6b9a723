#include "presentation/ContinuePage.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/headless/PageDump.h"
#include "tests/presentation/PresentationTestSupport.h"

namespace orvak {
namespace {

using testsupport::runThenEnd;

// Whatever is typed before Enter is shown and dropped; the page turns on
// the first line the read accepts and takes no more than that one.
TEST(ContinuePageTest, TakesOneAcceptedLineAndDropsIt) {
  HeadlessDevice device;
  device.typeLine("ANY KEY");
  device.typeLine("NEXT");
  std::string nextAnswer;
  const auto outcome = runThenEnd(device, [&](const Services& services) {
    continuePage(services.console);
    nextAnswer = services.console.readAnswer();
  });
  ASSERT_EQ(outcome.status, 0);
  EXPECT_EQ(nextAnswer, "NEXT");
  EXPECT_EQ(outcome.screen->text(),
            "PRESS ANY KEY TO CONTINUE\n"
            "? ANY KEY\n"
            "? NEXT" +
                std::string(22, '\n'));
}

// "Y," holds a comma outside quotes: the read refuses it with an empty row,
// "Redo from start" and a new prompt, and the page turns only on the next
// line.
TEST(ContinuePageTest, RefusedLineIsAskedForAgain) {
  HeadlessDevice device;
  device.typeLine("Y,");
  device.typeLine("");
  const auto outcome = runThenEnd(
      device, [](const Services& services) { continuePage(services.console); });
  ASSERT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.screen->text(),
            "PRESS ANY KEY TO CONTINUE\n"
            "? Y,\n"
            "\n"
            "Redo from start\n"
            "?" +
                std::string(20, '\n'));
}

// Only Enter turns the page: with no Enter to come the read is still
// waiting when the script runs out.
TEST(ContinuePageTest, WaitsForEnter) {
  HeadlessDevice device;
  device.type(Key::typed('X'));
  const auto outcome = runThenEnd(
      device, [](const Services& services) { continuePage(services.console); });
  EXPECT_EQ(outcome.status, 3);
}

// The credits and cast pages set the next page's colour between the line
// and the read: the line keeps the old colour, the "? " and the echo take
// the new one, and so does everything after.
TEST(ContinuePageTest, ColourSetBeforeTheRead) {
  HeadlessDevice device;
  device.typeLine("OK");
  std::optional<TextColor> colorAfter;
  const auto outcome = runThenEnd(device, [&](const Services& services) {
    services.console.setColor(Color::Cyan);
    continuePage(services.console, Color::Red);
    colorAfter = services.console.screen().color();
  });
  ASSERT_EQ(outcome.status, 0);
  EXPECT_EQ(colorAfter, Color::Red);
  EXPECT_EQ(pageColors(*outcome.screen),
            "33333.333.333.33.33333333\n"
            "4.44" +
                std::string(23, '\n'));
}

}  // namespace
}  // namespace orvak
