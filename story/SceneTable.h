#pragma once

#include <span>
#include <string>
#include <vector>

#include "story/Scene.h"

namespace orvak {

// The records of the story's scenes, gathered from the acts.
class SceneTable {
 public:
  explicit SceneTable(std::vector<Scene> scenes);

  // The scene's record, or nullptr when it has none.
  const Scene* find(SceneId id) const;
  std::span<const Scene> scenes() const { return scenes_; }

  // Every way in which the table is not whole, one sentence each; empty when
  // every scene has exactly one record, a scene ends the program only in its
  // last step, every scene that does not end the program (but Victory) goes
  // on somewhere, and each prompt matches its rows. Cheap enough for every
  // start.
  std::vector<std::string> faults() const;

 private:
  std::vector<Scene> scenes_;
};

}  // namespace orvak
