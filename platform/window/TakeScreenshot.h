#pragma once

#include <filesystem>
#include <optional>

#include "platform/core/Screen.h"

namespace orvak {

// The screenshot key: `page` saved as a PNG file in the screenshots folder
// (`folderAsked`, else the desktop's pictures folder), which is made where
// it is missing, and a line on stderr saying where, or why not. Whether
// it was saved.
bool takeScreenshot(const Screen& page,
                    const std::optional<std::filesystem::path>& folderAsked);

}  // namespace orvak
