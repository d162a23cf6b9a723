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

std::string name(SceneId id) {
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

SceneTable::SceneTable(std::vector<Scene> scenes,
                       std::vector<SceneId> stillToWrite)
    : scenes_(std::move(scenes)), stillToWrite_(std::move(stillToWrite)) {}

const Scene* SceneTable::find(SceneId id) const {
  const auto found = std::find_if(scenes_.begin(), scenes_.end(),
                                  [id](const Scene& s) { return s.id == id; });
  return found == scenes_.end() ? nullptr : &*found;
}

bool SceneTable::isStillToWrite(SceneId id) const {
  return std::find(stillToWrite_.begin(), stillToWrite_.end(), id) !=
         stillToWrite_.end();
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
    const auto listed =
        std::count(stillToWrite_.begin(), stillToWrite_.end(), id);
    if (records > 1) {
      report(name(id) + " has " + std::to_string(records) + " records");
    }
    if (listed > 1) {
      report(name(id) + " is listed " + std::to_string(listed) +
             " times as still to be written");
    }
    if (records > 0 && listed > 0) {
      report(name(id) + " has a record and is listed as still to be written");
    }
    if (records == 0 && listed == 0) {
      report(name(id) +
             " has no record and is not listed as still to be written");
    }
  }

  auto checkTarget = [&](const Scene& scene, const std::string& what,
                         SceneId target) {
    if (find(target) == nullptr && !isStillToWrite(target)) {
      report(name(scene.id) + ": " + what + " leads to " + name(target) +
             ", which has no record and is not listed as still to be written");
    }
  };

  for (const Scene& scene : scenes_) {
    const std::string here = name(scene.id) + ": ";
    const bool ending =
        !scene.steps.empty() && endsProgram(scene.steps.back().op);

    for (std::size_t i = 0; i < scene.steps.size(); ++i) {
      const SceneStep& step = scene.steps[i];
      const std::string which = "step " + std::to_string(i + 1);
      if (endsProgram(step.op) && i + 1 < scene.steps.size()) {
        report(here + which + " ends the program before the last step");
      }
      if ((step.op == StepOp::SetColor || step.op == StepOp::EndBanner) &&
          !step.color) {
        report(here + which + " has no colour");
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
      checkTarget(scene, which, row.next);
    }
    if (scene.fallThrough) {
      checkTarget(scene, "the fall-through", *scene.fallThrough);
    }
  }
  return faults;
}

}  // namespace orvak
