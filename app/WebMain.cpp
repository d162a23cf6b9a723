// orvak9 in a web page: the game on the page's canvas, its keyboard and Web
// Audio. The page starts the program once the player has pressed a key or
// clicked (browsers allow sound only then); each run ends on its last page,
// and the page's play-again control starts the next.

#include "platform/Run.h"
#include "platform/web/WebDevice.h"
#include "story/Story.h"

int main() {
  orvak::WebDevice device;
  for (;;) {
    orvak::playGame(device, orvak::playStory);
  }
}
