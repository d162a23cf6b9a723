/*
 * Chains the capture, the choice of folder and the save, then picks the stderr line from two
 * optionals: no folder, or a folder but no saved path.
 */
#include "platform/window/TakeScreenshot.h"

#include <cstdio>
#include <string>
#include <system_error>

#include "platform/window/Screenshot.h"
#include "platform/window/ScreenshotFolder.h"

namespace orvak {

bool takeScreenshot(const Screen& page,
                    const std::optional<std::filesystem::path>& folderAsked) {
  const Frame shot = screenshotOf(page);
  const std::optional<std::filesystem::path> folder =
      screenshotFolder(folderAsked, systemFolders());
  std::optional<std::filesystem::path> saved;
  std::error_code made;
  std::string failure;
  if (folder) {
    // Errors land in `made` rather than being thrown, and the save is tried regardless.
    std::filesystem::create_directories(*folder, made);
    saved = saveScreenshot(shot, *folder, &failure);
  }
  // The folder's error came first, so its message replaces whatever reason the save gave.
  if (made) {
    failure = made.message();
  }
  if (saved) {
    std::fprintf(stderr, "orvak9: screenshot saved as %s\n", saved->c_str());
  } else if (folder) {
    std::fprintf(stderr, "orvak9: no screenshot: cannot write into %s%s%s\n",
                 folder->c_str(), failure.empty() ? "" : ": ", failure.c_str());
  } else {
    std::fputs("orvak9: no screenshot: no home folder to save it in\n", stderr);
  }
  return saved.has_value();
}

}  // namespace orvak
