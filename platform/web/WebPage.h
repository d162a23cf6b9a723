#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/PcKeyboard.h"

namespace orvak {

class WebDevice;

// The web page as the program sees it: every call from the program into
// the page's script (web/*.js, as Module.page), typed, in one place. The
// page calls the other way through the orvak_* functions with the device
// it was given by attach(); no global holds it.
namespace webpage {

// The numbers the page and the program share, which the page checks
// against its own as it is attached: orvak_key_down's answers and the
// modifier bits of a key.
inline constexpr int kModifierCtrl = 1;
inline constexpr int kModifierShift = 2;
inline constexpr int kModifierAlt = 4;
inline constexpr int kModifierMeta = 8;
inline constexpr int kModifierNumLock = 16;

// The device the page's calls go to from now on (nullptr: none).
void attach(WebDevice* device);
// Gives the browser its turn for `millis` (negative: until woken).
void sleep(double millis, bool forKey);
int canvasWidth();
int canvasHeight();
void blit(const std::uint8_t* rgba,
          int width,
          int height,
          int x,
          int y,
          int areaWidth,
          int areaHeight);
// The audio context's rate, or 0 with no sound.
int sampleRate();
void play(const std::int16_t* samples,
          int count,
          double first,
          double dueMillis);
void cut();
void mirror(const char* text, const char* description);
void reading(const char* update, const std::uint8_t* bitmap);
// The text cursor's place on the canvas; a width of 0 for none.
void cursor(int x, int y, int width, int height, std::uint32_t rgb);
void ended(int status);
bool reducedMotion();
void saveImage(const std::uint8_t* rgba, int width, int height);

// The run's key log, kept by web/keylog.js in the browser's storage. The
// log a run starts with, once: an opened recording (replayed as it was
// played) or the kept run (replayed silently); nullopt for none.
struct StartingLog {
  std::string text;
  bool asRecorded = false;
};
std::optional<StartingLog> startingKeyLog();
void keyLogBegins(const char* header);
void keyLogTaken(const char* line);
// The starting log is no key log: `reason` at `line`.
void keyLogRefused(int line, const char* reason);

}  // namespace webpage
}  // namespace orvak
