#include "story/SceneTable.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>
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

// The fields a step may carry besides its operation, one bit each, in the
// order of kStepFields.
enum StepFieldBit : unsigned {
  kColorBit = 1U << 0,
  kModeBit = 1U << 1,
  kPictureBit = 1U << 2,
  kSlotBit = 1U << 3,
  kTextBit = 1U << 4,
  kSuffixBit = 1U << 5,
  kUpTicksBit = 1U << 6,
  kDownTicksBit = 1U << 7,
};

struct StepField {
  std::string_view name;
  bool (*carried)(const SceneStep& step);
};

constexpr StepField kStepFields[] = {
    {"a colour", [](const SceneStep& s) { return s.color.has_value(); }},
    {"a mode", [](const SceneStep& s) { return s.mode.has_value(); }},
    {"a picture", [](const SceneStep& s) { return s.picture.has_value(); }},
    {"a slot", [](const SceneStep& s) { return s.slot.has_value(); }},
    {"a text", [](const SceneStep& s) { return s.text.has_value(); }},
    {"a suffix", [](const SceneStep& s) { return s.suffix.has_value(); }},
    {"up ticks", [](const SceneStep& s) { return s.upTicks.has_value(); }},
    {"down ticks", [](const SceneStep& s) { return s.downTicks.has_value(); }},
};

// The fields each operation reads: all of them it needs, and no other may
// be given (a colour on a printed line would be silently ignored).
constexpr unsigned fieldsUsed(StepOp op) {
  switch (op) {
    case StepOp::Clear:
    case StepOp::ContinuePage:
    case StepOp::EndProgram:
      return 0;
    case StepOp::SetMode:
      return kModeBit;
    case StepOp::SetColor:
      return kColorBit;
    case StepOp::PrintLine:
    case StepOp::PrintInline:
      return kTextBit;
    case StepOp::ShowPicture:
      return kPictureBit;
    case StepOp::Sweep:
      return kUpTicksBit | kDownTicksBit;
    case StepOp::ReadInto:
      return kSlotBit;
    case StepOp::EchoAnswer:
      return kTextBit | kSlotBit | kSuffixBit;
    case StepOp::EndBanner:
      return kColorBit | kTextBit;
  }
  return 0;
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
    const bool ending =
        !scene.steps.empty() && endsProgram(scene.steps.back().op);

    for (std::size_t i = 0; i < scene.steps.size(); ++i) {
      const SceneStep& step = scene.steps[i];
      const std::string which = "step " + std::to_string(i + 1);
      if (endsProgram(step.op) && i + 1 < scene.steps.size()) {
        report(here + which + " ends the program before the last step");
      }
      const unsigned used = fieldsUsed(step.op);
      for (std::size_t bit = 0; bit < std::size(kStepFields); ++bit) {
        const StepField& field = kStepFields[bit];
        const bool wanted = (used & (1U << bit)) != 0;
        if (field.carried(step) && !wanted) {
          report(here + which + " carries " + std::string(field.name) +
                 ", which its operation does not use");
        }
        if (!field.carried(step) && wanted) {
          report(here + which + " lacks " + std::string(field.name) +
                 ", which its operation needs");
        }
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
