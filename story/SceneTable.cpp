/*
 * Holds the scene records and checks that they fit together before a story is played on them.
 * faults() first counts the records of each SceneId, then passes each record through four checks
 * that append sentences to one shared list, so a single run reports faults from the whole table.
 * Story's constructor throws when that list is not empty, and playScene relies on the check when
 * it reads a remembered prompt's slot without testing it.
 */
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

// A fraction inside the range fails the last test: 4.5 has the floor 4, which is not 4.5. NaN
// already fails the comparisons.
bool isFloor(float number) {
  return number >= kLowestFloor && number <= kHighestFloor &&
         std::floor(number) == number;
}

// `next` is left out on purpose: the first matching row wins, so a later row with the same answer
// is never taken, wherever it leads.
bool sameAnswer(const BranchRow& a, const BranchRow& b) {
  return a.text == b.text && a.number == b.number;
}

using Report = std::vector<std::string>;

// A step that ends the program anywhere but last.
void stepFaults(const Scene& scene, const std::string& here, Report& faults) {
  // Written as i + 1 < size() because size() - 1 would wrap round to a huge number for a scene
  // without steps.
  for (std::size_t i = 0; i + 1 < scene.steps.size(); ++i) {
    if (endsProgram(scene.steps[i])) {
      faults.push_back(here + "step " + std::to_string(i + 1) +
                       " ends the program before the last step");
    }
  }
}

// A scene ends the program, ends the story or falls through: never two.
void endFaults(const Scene& scene, const std::string& here, Report& faults) {
  // The emptiness test must come first, since back() on an empty span is undefined.
  const bool ending = !scene.steps.empty() && endsProgram(scene.steps.back());
  // Victory has no program-ending step; its empty fall-through is what makes Story::run leave its
  // loop for the closing pages.
  if (ending || scene.id == SceneId::Victory) {
    const std::string why = ending ? "ends the program" : "ends the story";
    if (scene.fallThrough) {
      faults.push_back(here + why + " but has a fall-through");
    }
    if (scene.prompt.kind != PromptKind::None) {
      faults.push_back(here + why + " but asks for an answer");
    }
  } else if (!scene.fallThrough) {
    // Without this check playScene would return nullopt here, and the story would go to its
    // closing pages as if after Victory.
    faults.push_back(here + "has no fall-through and does not end the program");
  }
}

// The prompt's kind against its rows and its remembered slot.
void promptFaults(const Scene& scene, const std::string& here, Report& faults) {
  const PromptKind kind = scene.prompt.kind;
  if (kind == PromptKind::None && !scene.branches.empty()) {
    faults.push_back(here + "asks nothing but has branch rows");
  }
  if (kind == PromptKind::None && scene.prompt.slot) {
    faults.push_back(here + "asks nothing but names a remembered slot");
  }
  // playScene stores an answer only for a Text prompt, so a slot named here would stay unwritten.
  if (kind == PromptKind::Number && scene.prompt.slot) {
    faults.push_back(here + "keeps a number in a remembered slot");
  }
  if (kind == PromptKind::Remembered && !scene.prompt.slot) {
    faults.push_back(here + "answers from memory but names no slot");
  }
}

// Each row holds the kind of answer its prompt takes, and a different one
// from every row above it.
void branchFaults(const Scene& scene, const std::string& here, Report& faults) {
  const PromptKind kind = scene.prompt.kind;
  const bool wantsText =
      kind == PromptKind::Text || kind == PromptKind::Remembered;
  for (std::size_t i = 0; i < scene.branches.size(); ++i) {
    const BranchRow& row = scene.branches[i];
    const std::string which = "row " + std::to_string(i + 1);
    if (wantsText && (!row.text || row.number)) {
      faults.push_back(here + which + " does not hold a text answer");
    }
    // The order matters: `number` is known to be set before it is dereferenced.
    if (kind == PromptKind::Number &&
        (row.text || !row.number || !isFloor(*row.number))) {
      faults.push_back(here + which + " does not hold a floor from 1 to 5");
    }
    // Looking only at earlier rows reports each pair once, at the later row: three equal rows give
    // 2 against 1, 3 against 1 and 3 against 2.
    for (std::size_t j = 0; j < i; ++j) {
      if (sameAnswer(scene.branches[j], row)) {
        faults.push_back(here + which + " expects the same answer as row " +
                         std::to_string(j + 1));
      }
    }
  }
}

}  // namespace

// The vector is owned, but each Scene's steps and branches are spans, so the arrays behind them
// must outlive the table.
SceneTable::SceneTable(std::vector<Scene> scenes)
    : scenes_(std::move(scenes)) {}

// The pointer leads into scenes_ and is good only while the table lives.
const Scene* SceneTable::find(SceneId id) const {
  const auto found = std::find_if(scenes_.begin(), scenes_.end(),
                                  [id](const Scene& s) { return s.id == id; });
  return found == scenes_.end() ? nullptr : &*found;
}

std::vector<std::string> SceneTable::faults() const {
  std::vector<std::string> faults;
  // Counting through the values works because the SceneId enumerators run from 0 without gaps.
  for (int value = 0; value < kSceneIdCount; ++value) {
    const auto id = static_cast<SceneId>(value);
    const auto records =
        std::count_if(scenes_.begin(), scenes_.end(),
                      [id](const Scene& s) { return s.id == id; });
    if (records == 0) {
      faults.push_back(nameOf(id) + " has no record");
    }
    if (records > 1) {
      faults.push_back(nameOf(id) + " has " + std::to_string(records) +
                       " records");
    }
  }

  for (const Scene& scene : scenes_) {
    const std::string here = nameOf(scene.id) + ": ";
    stepFaults(scene, here, faults);
    endFaults(scene, here, faults);
    promptFaults(scene, here, faults);
    branchFaults(scene, here, faults);
  }
  return faults;
}

}  // namespace orvak
