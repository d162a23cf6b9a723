#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Services.h"
#include "platform/core/Color.h"
#include "platform/core/Screen.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/PageDump.h"
#include "story/GameScenes.h"
#include "story/Scene.h"
#include "story/SceneTable.h"
#include "story/Story.h"
#include "tests/support/HeadlessRun.h"

namespace orvak::storytest {

inline std::string nameOf(SceneId id) {
  return std::string(sceneName(id));
}

// The input runs out at the scene's read: the page stands as the player
// sees it, "? " included.
inline constexpr int kWaitsForAnswer = HeadlessDevice::kInputExhaustedStatus;

// Types each line of `script` (lines split at '\n') followed by Enter; an
// empty script is one empty line.
inline void typeLines(HeadlessDevice& device, std::string_view script) {
  while (true) {
    const std::size_t end = script.find('\n');
    device.typeLine(script.substr(0, end));
    if (end == std::string_view::npos) {
      return;
    }
    script.remove_prefix(end + 1);
  }
}

// The opening's three continue pages, credits, cast and briefing, each
// turned with Enter.
inline void typeOpeningPages(HeadlessDevice& device) {
  constexpr int kOpeningPages = 3;
  for (int page = 0; page < kOpeningPages; ++page) {
    device.typeLine("");
  }
}

// The page as it stood when a read began, before any key of it was typed.
struct ReadPage {
  std::string text;    // as Screen::text shows it
  std::string colors;  // as pageColors shows it
  ScreenMode mode = ScreenMode::TextMode;
};

struct GameOutcome {
  int status = 0;
  Screen page;
  std::vector<ReadPage> reads;  // every read of the run, the opening's too
  std::vector<HeadlessDevice::ToneRecord> tones;
};

// The whole game from the title: the opening pages turned, then `answers`
// (one per line). Ends where the game ends, or with status 3 at the first
// read after the answers ran out.
inline GameOutcome playGame(std::optional<std::string_view> answers,
                            const SceneTable& scenes = gameSceneTable()) {
  HeadlessDevice device;
  typeOpeningPages(device);
  if (answers) {
    typeLines(device, *answers);
  }
  GameOutcome outcome;
  device.atKeyWait([&outcome](const Screen& page) {
    outcome.reads.push_back({page.text(), pageColors(page), page.mode()});
  });
  outcome.status = runHeadless(
      device,
      [&scenes](const Services& services) {
        Story story(services, scenes);
        story.run();
      },
      &outcome.page);
  outcome.tones = device.toneLog();
  return outcome;
}

struct SceneOutcome {
  int status = 0;
  bool yielded = false;         // false when the scene ended the program
  std::optional<SceneId> next;  // what playScene yielded
  Screen page;
};

// One scene played on its own, with `answers` typed.
inline SceneOutcome playOneScene(SceneId id,
                                 std::string_view answers,
                                 const SceneTable& scenes = gameSceneTable()) {
  HeadlessDevice device;
  typeLines(device, answers);
  SceneOutcome outcome;
  outcome.status = runHeadless(
      device,
      [&](const Services& services) {
        Story story(services, scenes);
        outcome.next = story.playScene(id);
        outcome.yielded = true;
      },
      &outcome.page);
  return outcome;
}

// An answer typed at one scene and the scene it must lead to.
struct AnswerCase {
  SceneId scene;
  std::string_view typed;  // lines, split at '\n'
  SceneId next;
};

// Plays each case's scene on its own with its answer and checks where the
// story goes on.
inline void expectEachAnswerLeadsOn(std::span<const AnswerCase> answers) {
  for (const AnswerCase& answer : answers) {
    SCOPED_TRACE(nameOf(answer.scene) + " <- \"" + std::string(answer.typed) +
                 "\"");
    const SceneOutcome outcome = playOneScene(answer.scene, answer.typed);
    ASSERT_TRUE(outcome.yielded) << "status " << outcome.status;
    EXPECT_EQ(outcome.next, answer.next)
        << "went to " << (outcome.next ? nameOf(*outcome.next) : "nothing");
  }
}

// Longer than any sweep: waiting this long lets every queued tone start.
inline constexpr Nanos kTonesDrainTime = std::chrono::seconds(10);

struct PathOutcome {
  int status = 0;
  std::vector<SceneId> played;  // in the order played
  std::optional<SceneId> next;  // what the last scene played yielded
  Screen page;
  std::vector<HeadlessDevice::ToneRecord> tones;
};

// Scenes played one after another on one story, from `first`, with
// `answers` typed: up to and including `last`, or until the story is over,
// the program ends or the answers run out. The two remembered answers live
// as long as the story does, as in a whole run.
inline PathOutcome playPath(SceneId first,
                            std::string_view answers,
                            std::optional<SceneId> last = std::nullopt) {
  HeadlessDevice device;
  typeLines(device, answers);
  PathOutcome outcome;
  outcome.status = runHeadless(
      device,
      [&](const Services& services) {
        Story story(services);
        std::optional<SceneId> id = first;
        while (id) {
          outcome.played.push_back(*id);
          outcome.next = story.playScene(*id);
          if (id == last) {
            break;
          }
          id = outcome.next;
        }
        // Lets the last tones, still queued, start sounding.
        device.advanceBy(kTonesDrainTime);
      },
      &outcome.page);
  outcome.tones = device.toneLog();
  return outcome;
}

// A stand-in for a scene that a small table leaves out: it ends the program
// at once, so the table is whole and a way into it ends the run there.
inline constexpr SceneStep kStandInSteps[] = {EndProgram{}};

// `scenes`, and for every other scene a stand-in.
inline std::vector<Scene> withStandIns(std::span<const Scene> scenes) {
  std::vector<Scene> all(scenes.begin(), scenes.end());
  for (const Scene& game : gameSceneTable().scenes()) {
    if (std::none_of(scenes.begin(), scenes.end(),
                     [&game](const Scene& s) { return s.id == game.id; })) {
      all.push_back({.id = game.id, .steps = kStandInSteps});
    }
  }
  return all;
}

// A small table of `scenes`, whole with stand-ins for the rest.
inline SceneTable fixtureTable(std::span<const Scene> scenes) {
  return SceneTable(withStandIns(scenes));
}

// One expected row of a page: its text, and the colour of every cell that
// is not blank.
struct PageRow {
  std::string_view text;
  TextColor color = Screen::kStartColor;
};

// The 25 rows as Screen::text shows them.
inline std::string expectedText(std::span<const PageRow> rows) {
  std::string text;
  for (int row = 0; row < Screen::kRows; ++row) {
    if (row > 0) {
      text += '\n';
    }
    if (static_cast<std::size_t>(row) < rows.size()) {
      text += rows[static_cast<std::size_t>(row)].text;
    }
  }
  return text;
}

// The 25 rows as pageColors shows them.
inline std::string expectedColors(std::span<const PageRow> rows) {
  std::string colors;
  for (int row = 0; row < Screen::kRows; ++row) {
    if (row > 0) {
      colors += '\n';
    }
    if (static_cast<std::size_t>(row) < rows.size()) {
      const PageRow& expected = rows[static_cast<std::size_t>(row)];
      for (const char byte : expected.text) {
        colors += byte == ' ' ? '.' : colorLetter(expected.color);
      }
    }
  }
  return colors;
}

}  // namespace orvak::storytest
