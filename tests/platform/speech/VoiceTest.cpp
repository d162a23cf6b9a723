/*
 * Plays short scripted games through a real Session, Console and Canvas and checks, in order, the
 * lines the Voice sends to its output. Each test queues its keys on the device first, then hands
 * play a game as a lambda. Pages and key waits reach the voice through VoiceDevice, and what it
 * says lands in one vector of strings that the test compares whole, so both order and repeats
 * count.
 */
#include "platform/speech/Voice.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Console.h"
#include "platform/ProgramEnd.h"
#include "platform/Session.h"
#include "platform/core/ToneQueue.h"

namespace orvak {
namespace {

// What reaches the voice's output, in order; a stop as "<stop>".
struct Heard final : SpeechOutput {
  explicit Heard(std::vector<std::string>& said) : said_(said) {}
  void say(std::string text) override { said_.push_back(std::move(text)); }
  void stop() override { said_.emplace_back("<stop>"); }
  std::vector<std::string>& said_;
};

// Feeds the voice as the window does: every page shown, the page again
// when the game waits for a key, Break as it is typed. Keys come from a
// script; the clock jumps to each deadline.
class VoiceDevice : public Device {
 public:
  explicit VoiceDevice(Voice& voice) : voice_(voice) {}

  void typeLine(std::string_view text) {
    for (const char byte : text) {
      keys_.push_back(Key::typed(static_cast<std::uint8_t>(byte)));
    }
    keys_.push_back(Key::of(KeyCode::Enter));
  }
  void type(Key key) { keys_.push_back(key); }

  void present(const Screen& screen) override {
    // Kept as a pointer, not a copy: the voice reads the screen as it stands when the wait begins,
    // so the screen must outlive the waits.
    page_ = &screen;
    voice_.presented(screen);
  }
  std::optional<Key> waitKey(Nanos deadline) override {
    if (deadline == kForever) {
      // Only a wait without a deadline counts as the game asking for a key; timed pauses announce
      // nothing.
      voice_.awaitsKey(*page_);
    } else if (keys_.empty() || keys_.front().code != KeyCode::Break) {
      // A timed wait ends at once as a timeout, leaving ordinary keys queued for the next read.
      // The clock never runs back: at 500, a deadline of 300 leaves it at 500.
      now_ = std::max(now_, deadline);
      return std::nullopt;
    }
    if (keys_.empty()) {
      // An endless wait with no key left could never return, so the exception unwinds the game
      // back to play.
      throw ProgramEnd{99};
    }
    const Key key = keys_.front();
    keys_.pop_front();
    if (key.code == KeyCode::Break) {
      // Told before the game receives the key, so the stop comes ahead of anything the game prints
      // in response.
      voice_.breakTyped();
    }
    return key;
  }
  Nanos now() override { return now_; }
  ToneQueue& tones() override { return tones_; }

 private:
  const Screen* page_ = &Screen::blank();
  Voice& voice_;
  std::deque<Key> keys_;
  Nanos now_{0};
  ToneQueue tones_{48000};
};

class VoiceTest : public testing::Test {
 protected:
  std::vector<std::string> play(
      const std::function<void(Console&, Canvas&)>& game) {
    Session session(device_);
    Console console(session);
    Canvas canvas(session);
    try {
      game(console, canvas);
    } catch (const ProgramEnd&) {
    }
    // Runs however the game ended, while the console that owns the screen is still alive.
    voice_.finish(console.screen());
    return said_;
  }

  // Declaration order matters: the output refers to said_ and the device to voice_, so each must
  // be built before, and destroyed after, what refers to it.
  std::vector<std::string> said_;
  Voice voice_{std::make_unique<Heard>(said_)};
  VoiceDevice device_{voice_};
};

TEST_F(VoiceTest, EachRowOnceThePromptAtTheReadTheAnswerAfterEnter) {
  // An empty answer: the first read gets Enter alone, and nothing is expected between its "?" and
  // the next question.
  device_.typeLine("");
  device_.typeLine("Y");
  const std::vector<std::string> said = play([](Console& console, Canvas&) {
    console.printLine("RED ALERT!");
    console.printLine("");
    console.printLine("PRESS ANY KEY TO CONTINUE");
    console.readAnswer();
    console.printLine("SHALL WE FIGHT?");
    // Left on an open row, so the read's mark joins it as "(Y/N)?"; after printLine the mark
    // stands alone as "?".
    console.printInline("(Y/N)");
    console.readAnswer();
    console.printLine("THEN FIGHT.");
    console.printInline("THE END");
    console.endProgram();
  });
  EXPECT_EQ(said,
            (std::vector<std::string>{"RED ALERT!", "PRESS ANY KEY TO CONTINUE",
                                      "?", "SHALL WE FIGHT?", "(Y/N)?", "Y",
                                      "THEN FIGHT.", "THE END"}));
}

TEST_F(VoiceTest, TheAnswerIsSaidBeforeTheNextPageClearsIt) {
  device_.typeLine("Y");
  const std::vector<std::string> said = play([](Console& console, Canvas&) {
    console.printLine("RED ALERT!");
    console.readAnswer();
    console.clear();
    console.printLine("THE ELEVATOR");
    console.endProgram();
  });
  EXPECT_EQ(said,
            (std::vector<std::string>{"RED ALERT!", "?", "Y", "THE ELEVATOR"}));
}

TEST_F(VoiceTest, APictureIsSaidByItsWordsOnceAndItsDrawingNever) {
  const std::vector<std::string> said =
      play([](Console& console, Canvas& canvas) {
        console.printLine("BEFORE");
        console.setMode(ScreenMode::GraphicsMode);
        canvas.describe("A STARSHIP ABOVE THE CURVE OF A PLANET");
        console.printLine("SHIP");
        canvas.line(PointF{0, 12}, PointF{639, 12});
        canvas.circle(PointF{320, 100}, 50);
        console.pause();
        console.setMode(ScreenMode::TextMode);
        console.printLine("AFTER");
        console.endProgram();
      });
  EXPECT_EQ(said,
            (std::vector<std::string>{
                "BEFORE", "Picture: A STARSHIP ABOVE THE CURVE OF A PLANET",
                "SHIP", "AFTER"}));
}

TEST_F(VoiceTest, BreakCutsShortWhatIsStillToBeSaidThenSaysItsNotice) {
  device_.type(Key::typed('N'));
  device_.type(Key::of(KeyCode::Break));
  // Answers the notice's wait for any key.
  device_.type(Key::typed(' '));
  const std::vector<std::string> said = play([](Console& console, Canvas&) {
    console.printLine("DO YOU SURRENDER?");
    console.readAnswer();
  });
  // The answer typed so far stands before the mark on the read's row.
  EXPECT_EQ(said, (std::vector<std::string>{
                      "DO YOU SURRENDER?", "?", "<stop>", "N*Break*",
                      "Hit any key to return to system"}));
}

}  // namespace
}  // namespace orvak
