/*
 * Checks where screenshots are to be saved, with the player's environment and files played by two
 * maps, so that no real home folder matters. A folder the player names comes first, then
 * XDG_PICTURES_DIR from the environment, then the one in user-dirs.dirs, and last Pictures in the
 * home. The parser of user-dirs.dirs is also tested by itself, on text alone.
 */
#include "platform/window/ScreenshotFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace orvak {
namespace {

// A made-up player: their environment and their files.
PlayerFolders fakeFolders(const std::map<std::string, std::string>& environment,
                          const std::map<std::string, std::string>& files) {
  // Both lookups capture their map by value, so the result can outlive the temporary maps a test
  // passes in.
  return PlayerFolders{
      [environment](const char* name) -> std::optional<std::string> {
        const auto found = environment.find(name);
        if (found == environment.end()) {
          return std::nullopt;
        }
        return found->second;
      },
      [files](const std::filesystem::path& path) -> std::optional<std::string> {
        // Files are found by the exact path text, so a path spelled in another way counts as a
        // file that is not there.
        const auto found = files.find(path.string());
        if (found == files.end()) {
          return std::nullopt;
        }
        return found->second;
      }};
}

// Bilder differs from the fallback name Pictures, so the result tells whether this file was read.
constexpr const char* kUserDirs =
    "# This file is written by xdg-user-dirs-update\n"
    "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
    "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n"
    "XDG_VIDEOS_DIR=\"$HOME/Videos\"\n";

TEST(ScreenshotFolderTest, ThePlayersPicturesFolderInItsOwnSubfolder) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> environment;
    std::map<std::string, std::string> files;
    // Holds nullopt where no folder can be made out.
    std::optional<std::string> folder;
  };
  // The expected folder tells which source won. With XDG_CONFIG_HOME at /etc/ann, for instance,
  // the file in ~/.config names Wrong, so reading it by mistake would give /home/ann/Wrong/ORVAK
  // 9.
  const Case kCases[] = {
      {"no pictures folder named: ~/Pictures",
       {{"HOME", "/home/ann"}},
       {},
       "/home/ann/Pictures/ORVAK 9"},
      {"user-dirs.dirs in ~/.config",
       {{"HOME", "/home/ann"}},
       {{"/home/ann/.config/user-dirs.dirs", kUserDirs}},
       "/home/ann/Bilder/ORVAK 9"},
      {"user-dirs.dirs in XDG_CONFIG_HOME",
       {{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", "/etc/ann"}},
       {{"/etc/ann/user-dirs.dirs", kUserDirs},
        {"/home/ann/.config/user-dirs.dirs",
         "XDG_PICTURES_DIR=\"$HOME/Wrong\"\n"}},
       "/home/ann/Bilder/ORVAK 9"},
      {"the environment wins over the file",
       {{"HOME", "/home/ann"}, {"XDG_PICTURES_DIR", "/srv/pictures"}},
       {{"/home/ann/.config/user-dirs.dirs", kUserDirs}},
       "/srv/pictures/ORVAK 9"},
      {"the environment's $HOME is the home",
       {{"HOME", "/home/ann"}, {"XDG_PICTURES_DIR", "$HOME/Fotos"}},
       {},
       "/home/ann/Fotos/ORVAK 9"},
      {"a relative folder in the environment is passed over",
       {{"HOME", "/home/ann"}, {"XDG_PICTURES_DIR", "Fotos"}},
       {{"/home/ann/.config/user-dirs.dirs", kUserDirs}},
       "/home/ann/Bilder/ORVAK 9"},
      {"a file without the pictures line",
       {{"HOME", "/home/ann"}},
       {{"/home/ann/.config/user-dirs.dirs", "XDG_MUSIC_DIR=\"$HOME/M\"\n"}},
       "/home/ann/Pictures/ORVAK 9"},
      {"no home and nothing named: nowhere", {}, {}, std::nullopt},
      {"no home, an absolute pictures folder",
       {{"XDG_PICTURES_DIR", "/media/shots"}},
       {},
       "/media/shots/ORVAK 9"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // The nullopt says that the player named no folder, which leaves the choice to the environment
    // and the files.
    const auto folder =
        screenshotFolder(std::nullopt, fakeFolders(c.environment, c.files));
    // Must stop the test on a mismatch, since *c.folder below needs a value.
    ASSERT_EQ(folder.has_value(), c.folder.has_value());
    if (folder) {
      EXPECT_EQ(folder->string(), *c.folder);
    }
  }
}

TEST(ScreenshotFolderTest, AFolderNamedByThePlayerIsTakenAsItIs) {
  // Without the first argument these folders would give /srv/p/ORVAK 9. The named folder wins, and
  // no subfolder is added to it.
  const auto folder = screenshotFolder(
      std::filesystem::path("/tmp/shots"),
      fakeFolders({{"HOME", "/home/ann"}, {"XDG_PICTURES_DIR", "/srv/p"}}, {}));
  ASSERT_TRUE(folder);
  EXPECT_EQ(folder->string(), "/tmp/shots");
}

TEST(ScreenshotFolderTest, UserDirsAreReadAsTheShellWouldReadThem) {
  struct Case {
    const char* text;
    std::optional<std::string> folder;
  };
  // $HOME counts only as a whole name, so $HOMEWORK is not the home followed by WORK, and
  // XDG_PICTURES_DIRS is another variable. Blanks around the parts and a carriage return at the
  // end are passed over, a backslash keeps a quote inside the value, and the last of two
  // assignments holds.
  const Case kCases[] = {
      {"XDG_PICTURES_DIR=\"$HOME/Pictures\"", "/home/ann/Pictures"},
      {"  XDG_PICTURES_DIR = \"$HOME/My Pictures\"  \r",
       "/home/ann/My Pictures"},
      {"XDG_PICTURES_DIR=\"/data/pics\"", "/data/pics"},
      {"XDG_PICTURES_DIR=\"$HOME\"", "/home/ann"},
      {"XDG_PICTURES_DIR=\"$HOME/a\\\"b\"", "/home/ann/a\"b"},
      {"#XDG_PICTURES_DIR=\"/commented\"", std::nullopt},
      {"XDG_PICTURES_DIR=\"pictures\"", std::nullopt},  // relative
      {"XDG_PICTURES_DIR=\"$HOMEWORK/x\"", std::nullopt},
      {"XDG_PICTURES_DIRS=\"/x\"", std::nullopt},
      {"XDG_PICTURES_DIR=\"/first\"\nXDG_PICTURES_DIR=\"/second\"", "/second"},
      {"", std::nullopt},
      {"=\n==\n\"", std::nullopt},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    // The second argument stands for $HOME. The result is the pictures folder itself, without the
    // ORVAK 9 subfolder.
    const auto folder = picturesDirIn(c.text, "/home/ann");
    ASSERT_EQ(folder.has_value(), c.folder.has_value());
    if (folder) {
      EXPECT_EQ(folder->string(), *c.folder);
    }
  }
}

}  // namespace
}  // namespace orvak
