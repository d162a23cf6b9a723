#pragma once

#include <filesystem>
#include <optional>

namespace orvak {

// How the player asked for the window and its sound, from the command line.
struct WindowOptions {
  // Start with the sound off (the mute key turns it on).
  bool mute = false;
  int volumePercent = 100;  // 0 to 100 of the game's own loudness
  bool fullscreen = false;  // start in full screen
  // The window's first size as a whole multiple of 640x480; 0 picks the
  // largest 4:3 size that fits the desktop.
  int scale = 0;
  // Where Ctrl+F5 saves; unset: the player's pictures folder.
  std::optional<std::filesystem::path> screenshotsDir = std::nullopt;
  // Say what the game prints (speech-dispatcher); unset: where the
  // desktop's screen reader is on.
  std::optional<bool> speak = std::nullopt;
};

}  // namespace orvak
