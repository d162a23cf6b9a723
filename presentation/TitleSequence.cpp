/*
 * Plays the title as a picture interlude driven by constant data.
 */
#include "presentation/TitleSequence.h"

namespace orvak {

void titleSequence(const Services& services) {
  pictureInterlude(services, kTitleFrame);
}

}  // namespace orvak
