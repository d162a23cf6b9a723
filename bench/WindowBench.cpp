// window_bench: what the window edition costs while the player thinks.
// Prints the time from start to the first page presented in the window,
// then the CPU time the whole process (game thread, audio thread) uses
// over 10 s at a prompt, for a plain question page and for an ending whose
// banner blinks. Needs a display; bench/window-bench.sh provides one.

#include <SDL.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "platform/Console.h"
#include "platform/ProgramEnd.h"
#include "platform/Run.h"
#include "platform/window/WindowDevice.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kIdleTime = std::chrono::seconds(10);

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

// Measures from the moment the game waits at the prompt: the timer thread
// ends the wait by closing the window.
double idleCpuPercent(orvak::Console& console) {
  double percent = 0;
  std::thread timer([&percent] {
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

}  // namespace

int main() {
  const auto started = Clock::now();
  double startupMillis = 0;
  double plainPercent = 0;
  std::unique_ptr<orvak::WindowDevice> window = orvak::WindowDevice::open();
  if (!window) {
    std::fprintf(stderr, "window_bench: no display\n");
    return 2;
  }
  orvak::playGame(*window, [&](const orvak::Services& services) {
    // The game's first act is a switch to the graphics mode, which
    // presents the empty page; it is on the window once the game first
    // waits.
    orvak::Console& console = services.console;
    console.setMode(orvak::ScreenMode::GraphicsMode);
    window->waitKey(window->now() + std::chrono::nanoseconds(1));
    startupMillis =
        std::chrono::duration<double, std::milli>(Clock::now() - started)
            .count();
    services.console.setMode(orvak::ScreenMode::TextMode);
    questionPage(services.console, false);
    plainPercent = idleCpuPercent(services.console);
  });
  // The second window: the blinking banner, two kinds of blink edges.
  double blinkingPercent = 0;
  window.reset();
  window = orvak::WindowDevice::open();
  if (!window) {
    std::fprintf(stderr, "window_bench: no display\n");
    return 2;
  }
  orvak::playGame(*window, [&](const orvak::Services& services) {
    questionPage(services.console, true);
    blinkingPercent = idleCpuPercent(services.console);
  });
  std::printf("start-up to the first presented page: %.1f ms\n", startupMillis);
  std::printf("CPU over %lld s at a prompt: %.2f %% of one core\n",
              static_cast<long long>(kIdleTime.count()), plainPercent);
  std::printf("CPU over %lld s at a prompt under a blinking banner: %.2f %%\n",
              static_cast<long long>(kIdleTime.count()), blinkingPercent);
  return 0;
}
