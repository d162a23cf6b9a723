#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Session.h"
#include "platform/core/Color.h"
#include "platform/core/Screen.h"

namespace orvak {

// The page of text, the line reads and the program end. Every operation
// first looks for a pending Break.
class Console {
 public:
  // The fixed pause that holds a picture on the screen, the same at every
  // place the game pauses.
  static constexpr Nanos kPauseTime = std::chrono::seconds(3);

  explicit Console(Session& session) : session_(session) {}

  void setColor(TextColor color);
  void clear();
  void printLine(std::string_view text);
  void printInline(std::string_view text);
  std::string readAnswer();
  float readNumber();
  [[noreturn]] void endProgram();
  void setMode(ScreenMode mode);
  void pause();

  const Screen& screen() const { return session_.screen(); }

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

  Session& session_;
  Screen& screen_ = session_.screen();
};

}  // namespace orvak
