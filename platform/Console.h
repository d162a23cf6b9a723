#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "platform/Device.h"
#include "platform/core/Color.h"
#include "platform/core/Screen.h"

namespace orvak {

// The page of text, the line reads and the program end. Every operation
// first looks for a pending Break; the Canvas and the Speaker ask the
// console to do the same before theirs.
class Console {
 public:
  // The fixed pause that holds a picture on the screen, the same at every
  // place the game pauses.
  static constexpr Nanos kPauseTime = std::chrono::seconds(3);
  static constexpr int kBellHz = 800;
  static constexpr float kBellTicks = 4.5f;  // about a quarter second

  explicit Console(Device& device);

  void setColor(TextColor color);
  void clear();
  void printLine(std::string_view text);
  void printInline(std::string_view text);
  std::string readAnswer();
  float readNumber();
  [[noreturn]] void endProgram();
  void setMode(ScreenMode mode);
  void pause();

  // Takes keys typed so far into the type-ahead, acting on Break and Pause.
  void checkBreak();
  // Waits until the clock reaches `deadline`, as checkBreak all the while.
  void waitUntil(Nanos deadline);
  // Waits until the tone queue takes another tone: at most one waits and
  // the sounding one has at most one period left.
  void awaitTonePacing();
  void present();

  const Screen& screen() const { return screen_; }
  Screen& screen() { return screen_; }
  Device& device() { return device_; }

 private:
  void print(std::string_view text);
  std::string readLine();
  // Shows the line being edited from its first cell; `startRow` moves up
  // when the window scrolls under a growing line.
  void echo(int& startRow,
            int startColumn,
            std::string_view line,
            std::size_t shownBytes,
            std::size_t position,
            bool insertMode);
  void redoFromStart(std::string_view message);
  Key nextKey();
  // Acts on Break and Pause at once; holds any other key for the next read.
  void take(Key key);
  [[noreturn]] void breakProgram();
  void bell();

  Device& device_;
  Screen screen_;
  std::deque<Key> typeAhead_;
};

}  // namespace orvak
