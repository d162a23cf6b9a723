#pragma once

#include <span>
#include <string>
#include <vector>

#include "story/Scene.h"
#include "story/SceneId.h"

namespace orvak {

// The records of the story's scenes, gathered from the acts, together with
// the scenes that belong to the story but have no record in this table. The
// game's table lists none; a table of a few scenes (a test's) lists the
// rest, which may then be branch targets that are never played.
class SceneTable {
 public:
  SceneTable(std::vector<Scene> scenes, std::vector<SceneId> stillToWrite);

  // The scene's record, or nullptr when it has none.
  const Scene* find(SceneId id) const;
  bool isStillToWrite(SceneId id) const;
  std::span<const Scene> scenes() const { return scenes_; }
  std::span<const SceneId> stillToWrite() const { return stillToWrite_; }

  // Every way in which the table is not whole, one sentence each; empty when
  // every scene has exactly one record or is listed as still to be written,
  // every row and fall-through leads to one of those, every scene that asks
  // nothing and does not end the program goes on somewhere, and each prompt
  // matches its rows. A few dozen records: cheap enough for every start.
  std::vector<std::string> faults() const;

 private:
  std::vector<Scene> scenes_;
  std::vector<SceneId> stillToWrite_;
};

}  // namespace orvak
