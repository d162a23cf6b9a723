#pragma once

#include <cstdint>

#include "platform/Services.h"
#include "presentation/Picture.h"

namespace orvak {

// The sponsor pictures of the closing sequence, in the order they are
// shown; their tables and frames are in SponsorPictures.cpp. The crew
// portrait is the title's starship, kShipPicture, and has no table of its
// own.
enum class SponsorPicture : std::uint8_t {
  Antacid,
  MenuRobot,
  CrewPortrait,
  Zoo
};

// One sponsor picture in its frame: a clear (none before the crew portrait,
// which follows the robot's already cleared page), the graphics mode, the
// caption at the top left before any line is drawn, the drawing, the pause,
// and back to the text mode with brown set and the page cleared in it.
void showSponsorPicture(const Services& services, SponsorPicture picture);

// What each picture draws, in the order drawn.
Picture sponsorPictureDrawing(SponsorPicture picture);

}  // namespace orvak
