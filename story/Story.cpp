#include "story/Story.h"

#include <stdexcept>
#include <string>
#include <variant>

#include "presentation/ClosingSequence.h"
#include "presentation/ContinuePage.h"
#include "presentation/OpeningPages.h"
#include "presentation/ScenePictures.h"
#include "presentation/TitleSequence.h"
#include "story/EndBanner.h"

namespace orvak {

namespace {

std::string describe(const std::vector<std::string>& faults) {
  std::string text = "the scene table is not whole:";
  for (const std::string& fault : faults) {
    text += "\n  " + fault;
  }
  return text;
}

// The first answer row equal to `answer`: same length, same bytes. No case
// folding and no trimming beyond what the read itself did.
std::optional<SceneId> matchText(const Scene& scene, std::string_view answer) {
  for (const BranchRow& row : scene.branches) {
    if (row.text && *row.text == answer) {
      return row.next;
    }
  }
  return scene.fallThrough;
}

// The first row whose floor is exactly the single-precision value read:
// 4.0 is 4, while 4.5 is no floor at all and falls through.
std::optional<SceneId> matchNumber(const Scene& scene, float answer) {
  for (const BranchRow& row : scene.branches) {
    if (row.number && *row.number == answer) {
      return row.next;
    }
  }
  return scene.fallThrough;
}

// One handler per kind of step, chosen by the step's own record; a kind
// without a handler does not build.
template <typename... Handlers>
struct StepHandlers : Handlers... {
  using Handlers::operator()...;
};
// Not all compilers deduce an aggregate's arguments yet.
template <typename... Handlers>
StepHandlers(Handlers...) -> StepHandlers<Handlers...>;

}  // namespace

Story::Story(const Services& services, const SceneTable& scenes)
    : services_(services), scenes_(scenes) {
  if (const std::vector<std::string> faults = scenes_.faults();
      !faults.empty()) {
    throw std::logic_error(describe(faults));
  }
}

void Story::run() {
  titleSequence(services_);
  openingPages(services_);
  // No bound: the decks loop through the elevator, and the alien mother can
  // be fired at for as long as the player likes.
  std::optional<SceneId> next = SceneId::Transmission;
  while (next) {
    next = playScene(*next);
  }
  // The closing pages follow on the victory's own page, in its brown, and
  // end the program after the final notice.
  closingSequence(services_);
}

std::optional<SceneId> Story::playScene(SceneId id) {
  const Scene* scene = scenes_.find(id);
  if (scene == nullptr) {
    // Not for a table that passed the check, which has a record for every
    // scene.
    throw std::logic_error(std::string(sceneName(id)) + " has no record");
  }
  for (const SceneStep& step : scene->steps) {
    perform(step);
  }
  switch (scene->prompt.kind) {
    case PromptKind::None:
      return scene->fallThrough;
    case PromptKind::Text: {
      const std::string answer = services_.console.readAnswer();
      // Kept before any row is tested, whichever way the scene goes.
      if (scene->prompt.slot) {
        slot(*scene->prompt.slot) = answer;
      }
      return matchText(*scene, answer);
    }
    case PromptKind::Number:
      return matchNumber(*scene, services_.console.readNumber());
    case PromptKind::Remembered:
      // The table check makes sure a remembered prompt names its slot.
      return matchText(*scene, slot(*scene->prompt.slot));
  }
  return scene->fallThrough;
}

std::string_view Story::remembered(RememberedSlot which) const {
  return remembered_[static_cast<std::size_t>(which)];
}

std::string& Story::slot(RememberedSlot which) {
  return remembered_[static_cast<std::size_t>(which)];
}

void Story::perform(const SceneStep& step) {
  Console& console = services_.console;
  std::visit(
      StepHandlers{
          [&](const Clear&) { console.clear(); },
          [&](const SetMode& s) { console.setMode(*s.mode); },
          [&](const SetColor& s) { console.setColor(*s.color); },
          [&](const PrintLine& s) { console.printLine(*s.text); },
          [&](const PrintInline& s) { console.printInline(*s.text); },
          [&](const ShowPicture& s) {
            showScenePicture(services_, *s.picture);
          },
          [&](const Sweep& s) {
            services_.speaker.sweep(*s.upTicks, *s.downTicks);
          },
          [&](const ContinuePage&) { continuePage(console); },
          [&](const ReadInto& s) { slot(*s.slot) = console.readAnswer(); },
          [&](const EchoAnswer& s) {
            // Three prints on one line; a piece that does not fit on the
            // rest of the row starts the next one.
            console.printInline(*s.prefix);
            console.printInline(slot(*s.slot));
            console.printLine(*s.suffix);
          },
          [&](const EndBanner& s) { endBanner(console, *s.color, *s.text); },
          [&](const EndProgram&) { console.endProgram(); },
      },
      step);
}

void playStory(const Services& services) {
  Story(services).run();
}

}  // namespace orvak
