/*
 * Decides where screenshots are saved, by trying sources in order until one gives a usable folder:
 * the player's choice, the environment, the user-dirs.dirs file, then Pictures in the home. Folder
 * values from the environment and the file both go through folderOf, which puts in the home and
 * refuses relative paths. The environment and files are reached only through PlayerFolders, which
 * systemFolders fills with the real ones. Nothing is created here; the caller makes the folder.
 */
#include "platform/window/ScreenshotFolder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace orvak {

namespace {

// Also handed on as a C string through data(), so it must stay a view of a whole literal.
constexpr std::string_view kPicturesKey = "XDG_PICTURES_DIR";
constexpr std::string_view kHomeVariable = "$HOME";
constexpr const char* kGameFolder = "ORVAK 9";

// Dropping "\r" lets lines with Windows endings parse too; a blank text gives an empty view.
std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) {
    return {};
  }
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// A folder as the shell would read it: "$HOME" at the start is the home,
// a backslash keeps the next character as it is. Only absolute folders
// count.
std::optional<std::filesystem::path> folderOf(std::string_view value,
                                              std::string_view home) {
  std::string folder;
  // The name must end there: "$HOME/Pictures" is expanded, but "$HOMES/x" keeps its "$" and is
  // refused below as not absolute.
  if (value.substr(0, kHomeVariable.size()) == kHomeVariable &&
      (value.size() == kHomeVariable.size() ||
       value[kHomeVariable.size()] == '/')) {
    // Without this, "$HOME/Pictures" with no home would become "/Pictures" at the root.
    if (home.empty()) {
      return std::nullopt;
    }
    folder = home;
    value.remove_prefix(kHomeVariable.size());
  }
  for (std::size_t i = 0; i < value.size(); ++i) {
    // "a\$b" becomes "a$b"; a backslash at the very end has nothing to protect and is kept. The
    // home was added before this loop, so its own backslashes stay.
    if (value[i] == '\\' && i + 1 < value.size()) {
      ++i;
    }
    folder += value[i];
  }
  if (folder.empty() || folder.front() != '/') {
    return std::nullopt;
  }
  return std::filesystem::path(folder);
}

}  // namespace

std::optional<std::filesystem::path> picturesDirIn(std::string_view userDirs,
                                                   std::string_view home) {
  // Each matching line replaces this, even with nullopt, so a relative last entry cancels a good
  // earlier one.
  std::optional<std::filesystem::path> found;
  while (!userDirs.empty()) {
    const auto end = userDirs.find('\n');
    const std::string_view line = trimmed(userDirs.substr(0, end));
    // The last line may lack a newline; npos + 1 would wrap to 0, remove nothing and loop forever.
    userDirs.remove_prefix(end == std::string_view::npos ? userDirs.size()
                                                         : end + 1);
    const auto equals = line.find('=');
    if (line.empty() || line.front() == '#' ||
        equals == std::string_view::npos ||
        trimmed(line.substr(0, equals)) != kPicturesKey) {
      continue;
    }
    std::string_view value = trimmed(line.substr(equals + 1));
    // A lone quote is both front and back, so the size is checked first and it is left as it is.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    // As when the shell reads the file, the last line wins.
    found = folderOf(value, home);
  }
  return found;
}

std::optional<std::filesystem::path> screenshotFolder(
    const std::optional<std::filesystem::path>& chosen,
    const PlayerFolders& folders) {
  // The choice is taken as given: no game folder is added and a relative path is allowed.
  if (chosen) {
    return chosen;
  }
  const std::string home = folders.environment("HOME").value_or("");
  // A value that folderOf refuses does not end the search; the file is tried next.
  if (const auto pictures = folders.environment(kPicturesKey.data())) {
    if (auto folder = folderOf(*pictures, home)) {
      return *folder / kGameFolder;
    }
  }
  std::optional<std::filesystem::path> config;
  // An empty or relative XDG_CONFIG_HOME counts as unset, and ~/.config is used.
  if (const auto configHome = folders.environment("XDG_CONFIG_HOME");
      configHome && !configHome->empty() && configHome->front() == '/') {
    config = std::filesystem::path(*configHome);
  } else if (!home.empty()) {
    config = std::filesystem::path(home) / ".config";
  }
  if (config) {
    if (const auto text = folders.readFile(*config / "user-dirs.dirs")) {
      if (auto folder = picturesDirIn(*text, home)) {
        return *folder / kGameFolder;
      }
    }
  }
  // A relative home would make the result depend on the working directory.
  if (home.empty() || home.front() != '/') {
    return std::nullopt;
  }
  return std::filesystem::path(home) / "Pictures" / kGameFolder;
}

PlayerFolders systemFolders() {
  return PlayerFolders{
      [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (value == nullptr) {
          return std::nullopt;
        }
        // Copied, because a later change of the environment may invalidate getenv's pointer.
        return std::string(value);
      },
      [](const std::filesystem::path& path) -> std::optional<std::string> {
        std::ifstream file(path);
        if (!file) {
          return std::nullopt;
        }
        // An empty file gives an empty text, not nullopt, which is kept for files that cannot be
        // opened.
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
      }};
}

}  // namespace orvak
