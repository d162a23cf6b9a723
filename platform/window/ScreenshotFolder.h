#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orvak {

// What the choice of the screenshots' folder looks at, so that a test can
// give a made-up home: the environment, and the text of a file (nullopt
// when it cannot be read).
struct PlayerFolders {
  std::function<std::optional<std::string>(const char* name)> environment;
  std::function<std::optional<std::string>(const std::filesystem::path&)>
      readFile;
};

// The folder named in ~/.config/user-dirs.dirs (as xdg-user-dirs writes
// it: XDG_PICTURES_DIR="$HOME/Pictures"), with $HOME put in; nullopt when
// the text names none or names a relative folder.
std::optional<std::filesystem::path> picturesDirIn(std::string_view userDirs,
                                                   std::string_view home);

// Where Ctrl+F5 saves: `chosen` when the player named a folder; else an
// "ORVAK 9" folder in the player's pictures folder (XDG_PICTURES_DIR from
// the environment, else from user-dirs.dirs in XDG_CONFIG_HOME or
// ~/.config, else ~/Pictures). Nullopt with neither a choice nor a home.
std::optional<std::filesystem::path> screenshotFolder(
    const std::optional<std::filesystem::path>& chosen,
    const PlayerFolders& folders);

// The machine's own environment and files.
PlayerFolders systemFolders();

}  // namespace orvak
