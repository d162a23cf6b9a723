// orvak9 in a web page: the game on the page's canvas, its keyboard and Web
// Audio. The page starts the program once the player has pressed a key or
// clicked (browsers allow sound only then); each run ends on its last page,
// and the page's play-again control starts the next.

#include <exception>
#include <iostream>

#include "platform/ProgramEnd.h"
#include "platform/Services.h"
#include "platform/core/ToneQueue.h"
#include "platform/web/WebDevice.h"
#include "story/Story.h"

namespace {

constexpr int kFaultStatus = 1;

void playOnce(orvak::WebDevice& device) {
  orvak::Console console(device);
  orvak::Canvas canvas(console);
  orvak::Speaker speaker(console);
  int status = 0;
  try {
    orvak::Story story(orvak::Services{console, canvas, speaker});
    story.run();
  } catch (const orvak::ProgramEnd& end) {
    status = end.status;
  } catch (const std::exception& fault) {
    std::cerr << "orvak9: " << fault.what() << '\n';
    status = kFaultStatus;
  }
  device.tones().silence();
  device.afterProgram(console.screen(), status);
}

}  // namespace

int main() {
  orvak::WebDevice device;
  for (;;) {
    playOnce(device);
  }
}
