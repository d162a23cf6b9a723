// web_page_picture: what the web page's canvas must show for a page of the
// game. Plays the game headless on the answers of standard input (one per
// line, as orvak9-headless takes them) and draws the page where it stops,
// as the web device draws it on a canvas of the size given, once for each
// blink phase: OUTDIR/chars1-cursor1.rgba and so on (R, G, B, A bytes).
// Prints the page's mode, "text" or "graphics", and on the next line the
// page's description of its picture (empty when there is none).

#include <fstream>
#include <iostream>
#include <string>

#include "platform/headless/HeadlessDevice.h"
#include "platform/page/PixelPresenter.h"
#include "story/Story.h"
#include "tests/support/HeadlessRun.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: web_page_picture WIDTH HEIGHT OUTDIR < answers\n";
    return 2;
  }
  const int width = std::stoi(argv[1]);
  const int height = std::stoi(argv[2]);
  const std::string folder = argv[3];
  orvak::HeadlessDevice device;
  for (std::string line; std::getline(std::cin, line);) {
    device.typeLine(line);
  }
  orvak::Screen page;
  orvak::runHeadless(
      device,
      [](const orvak::Services& services) {
        orvak::Story story(services);
        story.run();
      },
      &page);
  for (const bool chars : {true, false}) {
    for (const bool cursor : {true, false}) {
      orvak::PixelPresenter picture(orvak::PixelFormat::Rgba8888);
      picture.present(&page, orvak::BlinkPhase{chars, cursor},
                      orvak::WindowSize{width, height});
      const std::string path = folder + "/chars" + (chars ? "1" : "0") +
                               "-cursor" + (cursor ? "1" : "0") + ".rgba";
      std::ofstream out(path, std::ios::binary);
      out.write(reinterpret_cast<const char*>(picture.pixels()),
                static_cast<std::streamsize>(width) * height * 4);
      if (!out) {
        std::cerr << "web_page_picture: cannot write " << path << '\n';
        return 1;
      }
    }
  }
  std::cout << (page.mode() == orvak::ScreenMode::TextMode ? "text"
                                                           : "graphics")
            << '\n'
            << page.pictureDescription() << '\n';
  return 0;
}
