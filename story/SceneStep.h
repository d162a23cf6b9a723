#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/core/Color.h"
#include "platform/core/Screen.h"
#include "presentation/ScenePictures.h"
#include "story/RememberedSlot.h"

namespace orvak {

enum class StepOp : std::uint8_t {
  Clear,         // Console::clear
  SetMode,       // Console::setMode with `mode`
  SetColor,      // Console::setColor with `color`, in force until the next
  PrintLine,     // Console::printLine of `text`; an empty text is a blank line
  PrintInline,   // Console::printInline of `text`
  ShowPicture,   // showScenePicture with `picture`
  Sweep,         // Speaker::sweep with `upTicks` and `downTicks`
  ContinuePage,  // "PRESS ANY KEY TO CONTINUE" and a read nobody looks at
  ReadInto,      // Console::readAnswer into `slot`; no branch is taken on it
  EchoAnswer,    // `text`, the text of `slot` and `suffix` as one line
  EndBanner,     // the blinking banner `text` in `color`; ends the program
  EndProgram,    // Console::endProgram
};

// One step of a scene: an operation and the fields it reads. The scene
// tables write each step as one row with designated initialisers, naming
// only the fields its operation uses.
struct SceneStep {
  StepOp op = StepOp::Clear;
  std::optional<TextColor> color{};
  ScreenMode mode = ScreenMode::TextMode;
  ScenePicture picture = ScenePicture::Console;
  RememberedSlot slot = RememberedSlot::FlameThrower;
  std::string_view text{};
  std::string_view suffix{};
  float upTicks = 0;
  float downTicks = 0;
};

// The two steps after which nothing of the scene runs any more.
constexpr bool endsProgram(StepOp op) {
  return op == StepOp::EndBanner || op == StepOp::EndProgram;
}

}  // namespace orvak
