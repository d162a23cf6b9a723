#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Services.h"
#include "story/GameScenes.h"
#include "story/Scene.h"
#include "story/SceneTable.h"

namespace orvak {

// The program's main line: the title, the opening pages and the scenes one
// after another until one of them ends the program. Where the player stands
// is the scene being played, the two remembered answers and the screen;
// nothing else is kept.
class Story {
 public:
  // Throws std::logic_error naming every fault when `scenes` is not whole;
  // `scenes` must outlive the story.
  explicit Story(const Services& services,
                 const SceneTable& scenes = gameSceneTable());

  // From the title to the program end; never returns.
  [[noreturn]] void run();

  // Plays one scene and yields the next, or nullopt once the story is over
  // (after Victory). Does not return from a scene that ends the program.
  // Throws std::logic_error for a scene that has no record in the table (a
  // table of a few scenes only, never the game's own).
  std::optional<SceneId> playScene(SceneId id);

  // The text of a remembered slot: empty until an answer is stored there.
  std::string_view remembered(RememberedSlot slot) const;

 private:
  void perform(const SceneStep& step);
  std::string& slot(RememberedSlot slot);

  Services services_;
  const SceneTable& scenes_;
  // flameThrowerAnswer and engineSpeedAnswer, by slot.
  std::array<std::string, kRememberedSlotCount> remembered_;
};

// The whole game on `services`, from the title to the program end, on the
// game's own scene table.
[[noreturn]] void playStory(const Services& services);

}  // namespace orvak
