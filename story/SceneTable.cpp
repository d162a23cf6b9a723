#include "story/SceneTable.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace orvak {

namespace {

// The floors of the elevator's panel: the only numbers a deck prompt's rows
// may hold.
constexpr float kLowestFloor = 1;
constexpr float kHighestFloor = 5;

std::string nameOf(SceneId id) {
  return std::string(sceneName(id));
}

bool isFloor(float number) {
  return number >= kLowestFloor && number <= kHighestFloor &&
         std::floor(number) == number;
}

bool sameAnswer(const BranchRow& a, const BranchRow& b) {
  return a.text == b.text && a.number == b.number;
}

}  // namespace

SceneTable::SceneTable(std::vector<Scene> scenes)
    : scenes_(std::move(scenes)) {}

const Scene* SceneTable::find(SceneId id) const {
  const auto found = std::find_if(scenes_.begin(), scenes_.end(),
                                  [id](const Scene& s) { return s.id == id; });
  return found == scenes_.end() ? nullptr : &*found;
}

std::vector<std::string> SceneTable::faults() const {
  std::vector<std::string> faults;
  auto report = [&faults](std::string sentence) {
    faults.push_back(std::move(sentence));
  };

  for (int value = 0; value < kSceneIdCount; ++value) {
    const auto id = static_cast<SceneId>(value);
    const auto records =
        std::count_if(scenes_.begin(), scenes_.end(),
                      [id](const Scene& s) { return s.id == id; });
    if (records == 0) {
      report(nameOf(id) + " has no record");
    }
    if (records > 1) {
      report(nameOf(id) + " has " + std::to_string(records) + " records");
    }
  }

  for (const Scene& scene : scenes_) {
    const std::string here = nameOf(scene.id) + ": ";
    const bool ending = !scene.steps.empty() && endsProgram(scene.steps.back());
    for (std::size_t i = 0; i + 1 < scene.steps.size(); ++i) {
      if (endsProgram(scene.steps[i])) {
        report(here + "step " + std::to_string(i + 1) +
               " ends the program before the last step");
      }
    }

    if (ending || scene.id == SceneId::Victory) {
      const std::string why = ending ? "ends the program" : "ends the story";
      if (scene.fallThrough) {
        report(here + why + " but has a fall-through");
      }
      if (scene.prompt.kind != PromptKind::None) {
        report(here + why + " but asks for an answer");
      }
    } else if (!scene.fallThrough) {
      report(here + "has no fall-through and does not end the program");
    }

    const PromptKind kind = scene.prompt.kind;
    if (kind == PromptKind::None && !scene.branches.empty()) {
      report(here + "asks nothing but has branch rows");
    }
    if (kind == PromptKind::None && scene.prompt.slot) {
      report(here + "asks nothing but names a remembered slot");
    }
    if (kind == PromptKind::Number && scene.prompt.slot) {
      report(here + "keeps a number in a remembered slot");
    }
    if (kind == PromptKind::Remembered && !scene.prompt.slot) {
      report(here + "answers from memory but names no slot");
    }

    for (std::size_t i = 0; i < scene.branches.size(); ++i) {
      const BranchRow& row = scene.branches[i];
      const std::string which = "row " + std::to_string(i + 1);
      const bool wantsText =
          kind == PromptKind::Text || kind == PromptKind::Remembered;
      if (wantsText && (!row.text || row.number)) {
        report(here + which + " does not hold a text answer");
      }
      if (kind == PromptKind::Number &&
          (row.text || !row.number || !isFloor(*row.number))) {
        report(here + which + " does not hold a floor from 1 to 5");
      }
      for (std::size_t j = 0; j < i; ++j) {
        if (sameAnswer(scene.branches[j], row)) {
          report(here + which + " expects the same answer as row " +
                 std::to_string(j + 1));
        }
      }
    }
  }
  return faults;
}

}  // namespace orvak
