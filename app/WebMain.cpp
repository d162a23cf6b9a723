// orvak9 in a web page: the game on the page's canvas, its keyboard and Web
// Audio. The page starts the program once the player has pressed a key or
// clicked (browsers allow sound only then); each run ends on its last page,
// and the page's play-again control starts the next.
//
// The run in progress is its key log, kept in the browser's storage a key
// at a time by web/keylog.js: a reloaded or discarded tab replays the kept
// log silently and at once, and the player goes on from the same read. A
// recording the player opens is replayed as it was played instead.

#include <emscripten.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "app/Version.h"
#include "platform/Run.h"
#include "platform/keylog/KeyLog.h"
#include "platform/text/CodePage437.h"
#include "platform/web/WebDevice.h"
#include "story/Story.h"

namespace {

// clang-format off
// The log a run starts with: the kept run or an opened recording, once;
// its bytes are copied out by keyLogCopy.
EM_JS(int, keyLogBytes, (), {
  const start = typeof OrvakKeyLog === "object" ? OrvakKeyLog.runStarts() : null;
  Module.keyLogStart = start ? new TextEncoder().encode(start.text) : null;
  Module.keyLogAsRecorded = start ? start.asRecorded : false;
  return Module.keyLogStart ? Module.keyLogStart.length : -1;
});
EM_JS(int, keyLogCopy, (std::uint8_t* buffer), {
  HEAPU8.set(Module.keyLogStart, buffer);
  Module.keyLogStart = null;
  return Module.keyLogAsRecorded ? 1 : 0;
});
EM_JS(void, keyLogBegins, (const char* header), {
  if (typeof OrvakKeyLog === "object") OrvakKeyLog.begins(UTF8ToString(header));
});
EM_JS(void, keyLogTaken, (const char* line), {
  if (typeof OrvakKeyLog === "object") OrvakKeyLog.taken(UTF8ToString(line));
});
EM_JS(void, keyLogRefused, (int line, const char* reason), {
  if (typeof OrvakKeyLog === "object") OrvakKeyLog.refused(line, UTF8ToString(reason));
});
// clang-format on

// The run's hooks: the log to start with, and every key taken kept.
orvak::RunHooks runHooks(const orvak::CodePage437& codePage) {
  orvak::KeyLogDevice::Setup setup;
  setup.wholeMilliseconds = true;
  if (const int bytes = keyLogBytes(); bytes >= 0) {
    std::string text(static_cast<std::size_t>(bytes), '\0');
    const bool asRecorded =
        keyLogCopy(reinterpret_cast<std::uint8_t*>(text.data())) != 0;
    auto parsed = orvak::parseKeyLog(text, codePage);
    if (auto* log = std::get_if<orvak::KeyLog>(&parsed)) {
      setup.replay = std::move(log->keys);
      setup.pace = asRecorded ? orvak::ReplayPace::AsRecorded
                              : orvak::ReplayPace::Silent;
    } else {
      const auto& fault = std::get<orvak::KeyLogFault>(parsed);
      keyLogRefused(fault.line, fault.reason.c_str());
    }
  }
  keyLogBegins(orvak::keyLogHeader(orvak::kVersion).c_str());
  setup.record = [&codePage](const orvak::LoggedKey& logged) {
    keyLogTaken(orvak::keyLogLine(logged, codePage).c_str());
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
