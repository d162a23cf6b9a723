#pragma once

#include <cstdint>

#include "platform/Services.h"
#include "presentation/Picture.h"

namespace orvak {

// The pictures a story scene can open with; their tables are beside their
// frames in ScenePictures.cpp.
enum class ScenePicture : std::uint8_t { Console, Corridor, MessageScreen };

// The story's picture step: the console and the corridor in the picture
// frame, which clears the page, shows the picture alone for the fixed pause
// and returns to the text mode (an empty page in light grey; the scene
// sets its narration colour afterwards); the message screen on its own.
void showScenePicture(const Services& services, ScenePicture picture);

// The framed screen with the private message and the sector question. Stays
// in the graphics mode and leaves the cursor on text row 8, column 14, where
// the scene's read prints its "? " inside the frame.
void messageScreenPicture(const Services& services);

// What each picture draws, in the order drawn: the message screen's is its
// frame.
Picture scenePictureDrawing(ScenePicture picture);

}  // namespace orvak
