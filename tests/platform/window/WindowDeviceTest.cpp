// The window device opened in this process with the player's options, in
// the X server of the end-to-end tests (no window manager).

#include "platform/window/WindowDevice.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>

#include "platform/Console.h"
#include "platform/Run.h"
#include "tests/platform/window/PngSize.h"

namespace orvak {
namespace {

std::pair<int, int> windowSize(const WindowDevice& device) {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(device.sdlWindow(), &width, &height);
  return {width, height};
}

TEST(WindowDeviceTest, AScaleOpensThatMultipleOf640x480) {
  for (const int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    const std::unique_ptr<WindowDevice> device =
        WindowDevice::open(WindowOptions{.scale = scale});
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(windowSize(*device), std::pair(640 * scale, 480 * scale));
  }
  // Without one, the largest 4:3 window in 15/16 of the 1366x1024 screen.
  const std::unique_ptr<WindowDevice> device = WindowDevice::open();
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(windowSize(*device), std::pair(1280, 960));
}

TEST(WindowDeviceTest, FullScreenWhereNoOneGrantsItIsABorderlessWindowOverAll) {
  const std::unique_ptr<WindowDevice> device =
      WindowDevice::open(WindowOptions{.fullscreen = true});
  ASSERT_NE(device, nullptr);
  const Uint32 flags = SDL_GetWindowFlags(device->sdlWindow());
  EXPECT_EQ(flags & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
  EXPECT_NE(flags & SDL_WINDOW_BORDERLESS, 0u);
  EXPECT_EQ(windowSize(*device), std::pair(1366, 1024));
  int x = -1;
  int y = -1;
  SDL_GetWindowPosition(device->sdlWindow(), &x, &y);
  EXPECT_EQ(std::pair(x, y), std::pair(0, 0));
}

TEST(WindowDeviceTest, ScreenshotsGoToTheFolderTheOptionNames) {
  const std::filesystem::path folder =
      std::filesystem::path(testing::TempDir()) /
      ("orvak-shots-" + std::to_string(getpid())) / "made on demand";
  std::filesystem::remove_all(folder.parent_path());
  const std::unique_ptr<WindowDevice> device =
      WindowDevice::open(WindowOptions{.screenshotsDir = folder});
  ASSERT_NE(device, nullptr);
  const std::filesystem::path shot = folder / "orvak9-001.png";
  playGame(*device, [&](const Services& services) {
    services.console.printLine("A PAGE TO SAVE");
    SDL_Event press{};
    press.type = SDL_KEYDOWN;
    press.key.windowID = SDL_GetWindowID(device->sdlWindow());
    press.key.keysym.sym = SDLK_F5;
    press.key.keysym.mod = KMOD_LCTRL;
    SDL_PushEvent(&press);
    // Bounded: the press is taken as soon as the device looks at its
    // events.
    const Nanos end = device->now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(shot) && device->now() < end) {
      device->waitKey(device->now() + std::chrono::milliseconds(20));
    }
    // Closed, so that the page is not held for a key.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  });
  ASSERT_TRUE(std::filesystem::exists(shot));
  EXPECT_EQ(pngSize(shot), std::pair(1280, 960));
  std::filesystem::remove_all(folder.parent_path());
}

}  // namespace
}  // namespace orvak
