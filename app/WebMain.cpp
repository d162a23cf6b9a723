// orvak9 in a web page: the game on the page's canvas, its keyboard and Web
// Audio. The page starts the program once the player has pressed a key or
// clicked (browsers allow sound only then); each run ends on its last page,
// and the page's play-again control starts the next.
//
// The run in progress is its key log, kept in the browser's storage a key
// at a time by web/keylog.js: a reloaded or discarded tab replays the kept
// log silently and at once, and the player goes on from the same read. A
// recording the player opens is replayed as it was played instead.

#include <string>
#include <variant>

#include "app/Version.h"
#include "platform/Run.h"
#include "platform/keylog/KeyLog.h"
#include "platform/text/CodePage437.h"
#include "platform/web/WebDevice.h"
#include "platform/web/WebPage.h"
#include "story/Story.h"

namespace {

// The run's hooks: the log to start with, and every key taken kept.
orvak::RunHooks runHooks(const orvak::CodePage437& codePage) {
  orvak::KeyLogDevice::Setup setup;
  setup.wholeMilliseconds = true;
  if (const auto start = orvak::webpage::startingKeyLog()) {
    auto parsed = orvak::parseKeyLog(start->text, codePage);
    if (auto* log = std::get_if<orvak::KeyLog>(&parsed)) {
      setup.replay = std::move(log->keys);
      setup.pace = start->asRecorded ? orvak::ReplayPace::AsRecorded
                                     : orvak::ReplayPace::Silent;
    } else {
      const auto& fault = std::get<orvak::KeyLogFault>(parsed);
      orvak::webpage::keyLogRefused(fault.line, fault.reason.c_str());
    }
  }
  orvak::webpage::keyLogBegins(orvak::keyLogHeader(orvak::kVersion).c_str());
  setup.record = [&codePage](const orvak::LoggedKey& logged) {
    orvak::webpage::keyLogTaken(orvak::keyLogLine(logged, codePage).c_str());
  };
  orvak::RunHooks hooks;
  hooks.keyLog = std::move(setup);
  return hooks;
}

}  // namespace

int main() {
  orvak::WebDevice device;
  const orvak::CodePage437 codePage;
  for (;;) {
    orvak::playGame(device, orvak::playStory, runHooks(codePage));
  }
}
