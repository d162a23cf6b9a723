/*
 * Carries calls from C++ over to the script object Module.page, and the key log's calls to the
 * global OrvakKeyLog. Each public function passes its arguments to a JavaScript body defined
 * through Emscripten's macros, turning bools and enums into plain ints on the way. Pointers arrive
 * in the script as offsets into the program's memory, so text is decoded there and sample or pixel
 * buffers are handed on as bare offsets. Only the sleep suspends the C++ side; the other calls
 * return at once with their result.
 */
#include "platform/web/WebPage.h"

#include <emscripten.h>

namespace orvak::webpage {

namespace {

// The page's side: web/*.js sets up Module.page.
// clang-format off
EM_JS(void, jsAttach, (void* device, int deliver, int ignore, int screenshot,
                       int mute, int fullscreen, int ctrl, int shift, int alt,
                       int meta, int numLock), {
  Module.page.attach(device, { deliver, ignore, screenshot, mute, fullscreen },
                     { ctrl, shift, alt, meta, numLock });
});
// Awaiting the promise suspends the C++ stack and lets browser events run, so exported functions
// such as orvak_key_down can change the device before this returns.
EM_ASYNC_JS(void, jsSleep, (double millis, int forKey), {
  await Module.page.sleep(millis, forKey !== 0);
});
EM_JS(int, jsCanvasWidth, (), { return Module.page.canvasWidth(); });
EM_JS(int, jsCanvasHeight, (), { return Module.page.canvasHeight(); });
EM_JS(void, jsBlit, (const std::uint8_t* rgba, int width, int height,
                     int x, int y, int areaWidth, int areaHeight), {
  Module.page.blit(rgba, width, height, x, y, areaWidth, areaHeight);
});
EM_JS(int, jsSampleRate, (), { return Module.page.sampleRate(); });
// The sample number travels as a double, which a script takes as an ordinary number and which is
// exact up to 2^53.
EM_JS(void, jsPlay, (const std::int16_t* samples, int count, double first,
                     double dueMillis), {
  Module.page.play(samples, count, first, dueMillis);
});
EM_JS(void, jsCut, (), { Module.page.cut(); });
EM_JS(void, jsMirror, (const char* text, const char* description), {
  Module.page.mirror(UTF8ToString(text), UTF8ToString(description));
});
// The update must be valid JSON, or the parse throws.
EM_JS(void, jsReading, (const char* update, const std::uint8_t* bitmap), {
  Module.page.reading(JSON.parse(UTF8ToString(update)), bitmap);
});
EM_JS(void, jsCursor, (int x, int y, int width, int height, int rgb), {
  Module.page.cursor(x, y, width, height, rgb);
});
EM_JS(void, jsEnded, (int status), { Module.page.ended(status); });
EM_JS(int, jsReducedMotion, (), { return Module.page.reducedMotion() ? 1 : 0; });
// WebDevice::takeScreenshot frees its pixels on returning, so the page has to copy them during
// this call.
EM_JS(void, jsSaveImage, (const std::uint8_t* rgba, int width, int height), {
  Module.page.saveImage(rgba, width, height);
});
// The key log's module is a classic script before the page's modules; a
// page without it keeps no run.
EM_JS(int, jsKeyLogBytes, (), {
  const start = typeof OrvakKeyLog === "object" ? OrvakKeyLog.runStarts() : null;
  Module.keyLogStart = start ? new TextEncoder().encode(start.text) : null;
  Module.keyLogAsRecorded = start ? start.asRecorded : false;
  return Module.keyLogStart ? Module.keyLogStart.length : -1;
});
// Needs a jsKeyLogBytes call just before that did not return -1, and a buffer of at least that
// many bytes. The encoded text is let go here, so each copy needs a new jsKeyLogBytes call.
EM_JS(int, jsKeyLogCopy, (std::uint8_t* buffer), {
  HEAPU8.set(Module.keyLogStart, buffer);
  Module.keyLogStart = null;
  return Module.keyLogAsRecorded ? 1 : 0;
});
EM_JS(void, jsKeyLogBegins, (const char* header), {
  if (typeof OrvakKeyLog === "object") OrvakKeyLog.begins(UTF8ToString(header));
});
EM_JS(void, jsKeyLogTaken, (const char* line), {
  if (typeof OrvakKeyLog === "object") OrvakKeyLog.taken(UTF8ToString(line));
});
EM_JS(void, jsKeyLogRefused, (int line, const char* reason), {
  if (typeof OrvakKeyLog === "object") OrvakKeyLog.refused(line, UTF8ToString(reason));
});
// clang-format on

constexpr int number(PcKeyAction action) {
  return static_cast<int>(action);
}

}  // namespace

// Hands the script the numbers behind the enum and the modifier bits, so that it need not repeat
// them. A null device detaches: the exported functions do nothing for it.
void attach(WebDevice* device) {
  jsAttach(device, number(PcKeyAction::Deliver), number(PcKeyAction::Ignore),
           number(PcKeyAction::Screenshot), number(PcKeyAction::ToggleMute),
           number(PcKeyAction::ToggleFullscreen), kModifierCtrl, kModifierShift,
           kModifierAlt, kModifierMeta, kModifierNumLock);
}

// WebDevice passes -1 for a wait with no deadline.
void sleep(double millis, bool forKey) {
  jsSleep(millis, forKey ? 1 : 0);
}

int canvasWidth() {
  return jsCanvasWidth();
}

int canvasHeight() {
  return jsCanvasHeight();
}

void blit(const std::uint8_t* rgba,
          int width,
          int height,
          int x,
          int y,
          int areaWidth,
          int areaHeight) {
  jsBlit(rgba, width, height, x, y, areaWidth, areaHeight);
}

int sampleRate() {
  return jsSampleRate();
}

void play(const std::int16_t* samples,
          int count,
          double first,
          double dueMillis) {
  jsPlay(samples, count, first, dueMillis);
}

void cut() {
  jsCut();
}

void mirror(const char* text, const char* description) {
  jsMirror(text, description);
}

void reading(const char* update, const std::uint8_t* bitmap) {
  jsReading(update, bitmap);
}

void cursor(int x, int y, int width, int height, std::uint32_t rgb) {
  // A 0xRRGGBB colour stays below 2^24, so the cast to int keeps its value.
  jsCursor(x, y, width, height, static_cast<int>(rgb));
}

void ended(int status) {
  jsEnded(status);
}

bool reducedMotion() {
  return jsReducedMotion() != 0;
}

void saveImage(const std::uint8_t* rgba, int width, int height) {
  jsSaveImage(rgba, width, height);
}

// Fetches the log in two steps, because the string must have its size before the script can write
// into it.
std::optional<StartingLog> startingKeyLog() {
  const int bytes = jsKeyLogBytes();
  // Only a negative count means no log; a count of 0 is a log with empty text.
  if (bytes < 0) {
    return std::nullopt;
  }
  // The size is in UTF-8 bytes, not characters: "é" takes two. The bytes are copied straight into
  // the string, which keeps its own terminator.
  StartingLog log{std::string(static_cast<std::size_t>(bytes), '\0')};
  log.asRecorded =
      jsKeyLogCopy(reinterpret_cast<std::uint8_t*>(log.text.data())) != 0;
  return log;
}

void keyLogBegins(const char* header) {
  jsKeyLogBegins(header);
}

void keyLogTaken(const char* line) {
  jsKeyLogTaken(line);
}

void keyLogRefused(int line, const char* reason) {
  jsKeyLogRefused(line, reason);
}

}  // namespace orvak::webpage
