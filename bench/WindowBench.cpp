// window_bench: what the window edition costs while the player thinks.
// Prints the time from start to the first page presented in the window,
// then the CPU time the whole process (game thread, audio thread) uses
// over 10 s at a prompt, for a plain question page and for an ending whose
// banner blinks, in a window of 1280x960 and one of 2880x2160 (or the
// sizes given as WIDTHxHEIGHT arguments). Needs a display large enough;
// bench/window-bench.sh provides one.

#include <SDL.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/Console.h"
#include "platform/ProgramEnd.h"
#include "platform/Run.h"
#include "platform/window/WindowDevice.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kIdleTime = std::chrono::seconds(10);
constexpr auto kSettleTime = std::chrono::seconds(1);

double processCpuSeconds() {
  timespec used{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
  return static_cast<double>(used.tv_sec) +
         static_cast<double>(used.tv_nsec) * 1e-9;
}

// A page like the game's questions: narration, the options, the prompt.
void questionPage(orvak::Console& console, bool blinkingBanner) {
  console.clear();
  console.setColor(orvak::Color::Yellow);
  for (int line = 0; line < 18; ++line) {
    console.printLine(
        "YOU HAVE BEEN FLOATING AROUND THE BRIDGE IN YOUR HOVER CHAIR FOR "
        "ABOUT AN HOUR");
  }
  if (blinkingBanner) {
    console.setColor(orvak::blinking(orvak::Color::Red));
    console.printLine("----------------------------THE END-----------------");
    console.setColor(orvak::Color::Yellow);
  }
  console.printLine("TYPE (Y)ES OR (N)O");
}

// Measures the game waiting at the prompt, from a second after the wait
// began (the page and the window's first frames drawn by then): the timer
// thread ends the wait by closing the window.
double idleCpuPercent(orvak::Console& console) {
  double percent = 0;
  std::thread timer([&percent] {
    std::this_thread::sleep_for(kSettleTime);
    const double before = processCpuSeconds();
    const auto start = Clock::now();
    std::this_thread::sleep_for(kIdleTime);
    const double used = processCpuSeconds() - before;
    const double wall =
        std::chrono::duration<double>(Clock::now() - start).count();
    percent = 100.0 * used / wall;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  });
  try {
    console.readAnswer();
  } catch (const orvak::ProgramEnd&) {
    // The timer closed the window.
  } catch (...) {
    timer.join();
    throw;
  }
  timer.join();
  return percent;
}

struct Size {
  int width;
  int height;
};

// The idle cost at a prompt in a window of `size`; nullopt without a
// display.
std::optional<double> idlePercentAt(Size size, bool blinkingBanner) {
  const std::unique_ptr<orvak::WindowDevice> window =
      orvak::WindowDevice::open();
  if (!window) {
    return std::nullopt;
  }
  SDL_SetWindowSize(window->sdlWindow(), size.width, size.height);
  double percent = 0;
  orvak::playGame(*window, [&](const orvak::Services& services) {
    questionPage(services.console, blinkingBanner);
    percent = idleCpuPercent(services.console);
  });
  return percent;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Size> sizes;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--first-frame") {
      continue;
    }
    Size size{};
    if (std::sscanf(argv[i], "%dx%d", &size.width, &size.height) != 2 ||
        size.width <= 0 || size.height <= 0) {
      std::fprintf(stderr, "usage: window_bench [WIDTHxHEIGHT ...]\n");
      return 2;
    }
    sizes.push_back(size);
  }
  // --first-frame: only the start-up, the moment the first page is on the
  // window given as the steady clock's nanoseconds (bench/start-bench
  // takes it against the moment it started the program).
  const bool firstFrameOnly =
      argc == 2 && std::string_view(argv[1]) == "--first-frame";
  if (firstFrameOnly) {
    sizes.clear();
  } else if (sizes.empty()) {
    sizes = {{1280, 960}, {2880, 2160}};
  }
  const auto started = Clock::now();
  double startupMillis = 0;
  {
    const std::unique_ptr<orvak::WindowDevice> window =
        orvak::WindowDevice::open();
    if (!window) {
      std::fprintf(stderr, "window_bench: no display\n");
      return 2;
    }
    orvak::playGame(*window, [&](const orvak::Services& services) {
      // The game's first act is a switch to the graphics mode, which
      // presents the empty page; it is on the window once the game first
      // waits.
      services.console.setMode(orvak::ScreenMode::GraphicsMode);
      window->waitKey(window->now() + std::chrono::nanoseconds(1));
      const auto shown = Clock::now();
      startupMillis =
          std::chrono::duration<double, std::milli>(shown - started).count();
      if (firstFrameOnly) {
        std::printf("first frame at %lld\n",
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::nanoseconds>(
                            shown.time_since_epoch())
                            .count()));
        std::fflush(stdout);
      }
    });
  }
  if (firstFrameOnly) {
    return 0;
  }
  std::printf("start-up to the first presented page: %.1f ms\n", startupMillis);
  for (const Size size : sizes) {
    // The banner's page has two kinds of blink edges.
    for (const bool blinking : {false, true}) {
      const std::optional<double> percent = idlePercentAt(size, blinking);
      if (!percent) {
        std::fprintf(stderr, "window_bench: no display\n");
        return 2;
      }
      std::printf("CPU over %lld s at a prompt%s, %dx%d: %.2f %% of one core\n",
                  static_cast<long long>(kIdleTime.count()),
                  blinking ? " under a blinking banner" : "", size.width,
                  size.height, *percent);
    }
  }
  return 0;
}
