#pragma once

#include <chrono>
#include <deque>
#include <optional>
#include <string>

#include "platform/Device.h"
#include "platform/page/PageView.h"
#include "platform/page/PixelPresenter.h"
#include "platform/text/CodePage437.h"
#include "platform/web/CursorMark.h"
#include "platform/web/ReadingLog.h"
#include "platform/web/SoundPump.h"
#include "platform/web/WebKeyMap.h"

namespace orvak {

// The machine of the web edition: the page on the web page's canvas, the
// keyboard of the browser window, and the sound through Web Audio. The
// game's blocking waits give the browser its turn (Asyncify): while the
// game waits, nothing runs but the timers of the next blink edge and, while
// tones sound, of the sound still to be made. What the game prints goes to
// the page's reading view as it is printed (ReadingLog), which is also what
// screen readers read.
//
// The browser side (web/page.js) makes the audio context on the player's
// first key or click, then starts the program; it hands key presses to
// keyDown() and tells of a canvas that lost its pixels.
class WebDevice : public Device {
 public:
  WebDevice();
  ~WebDevice() override;
  WebDevice(const WebDevice&) = delete;
  WebDevice& operator=(const WebDevice&) = delete;

  void present(const Screen& page) override;
  std::optional<Key> waitKey(Nanos deadline) override;
  Nanos now() override;
  ToneQueue& tones() override;
  bool playsTones() const override { return playsTones_; }

  // The last page stays, still blinking, and the web page offers to play
  // again; returns when the player takes the offer.
  void afterProgram(const Screen& page, const RunResult& result) override;

  // A key press on the web page: what the page does with it (a key for the
  // game is queued here).
  PcKeyAction keyDown(const WebKeyEvent& event);
  // The player asked for a new run after the end.
  void playAgain() { playAgain_ = true; }
  // The canvas was resized or cleared: everything is drawn again.
  void canvasLost();
  // The page itself as a PNG download: blinking characters lit, no cursor.
  void takeScreenshot() const;

 private:
  // Presents closer together than this are drawn as one frame, and a game
  // that only polls for keys gives the browser its turn this often.
  static constexpr Nanos kFrameInterval = std::chrono::milliseconds(16);

  const Screen* shownPage() const;
  // Draws what changed and mirrors the text, when anything did: the page
  // after a present, else only its blinking cells at a blink edge.
  void refresh(Nanos now);
  void draw(Nanos now);
  void blit(const std::vector<PixelRect>& changed);
  // When the canvas next changes with the blink, as far as anyone can see.
  Nanos nextVisibleBlink(Nanos now) const;
  // The phase the canvas is drawn in: the blinking text cursor is the
  // page's own element.
  BlinkPhase canvasPhase(Nanos now) const;
  void mirrorText();
  // Gives the browser its turn for at most `wait` (kForever: until woken);
  // `forKey` while the game waits for a key with no deadline (a read).
  void sleep(Nanos wait, bool forKey);

  bool playsTones_;
  SoundPump sound_;
  WebKeyMap keyMap_;
  CodePage437 codePage_;
  double openedMillis_;
  Nanos last_{0};

  // The page last presented, and held after the end; nullptr between runs.
  const Screen* page_ = nullptr;
  PixelPresenter picture_{PixelFormat::Rgba8888};
  bool presentPending_ = true;
  Nanos lastYield_{0};
  std::string mirrored_;
  std::string mirroredDescription_;
  PageView view_{codePage_, /*unicode=*/true};
  std::optional<ReadingLog> reading_{std::in_place, view_};
  bool awaitingKey_ = false;  // the game waits for a key with no deadline
  std::optional<CursorMark> cursor_;  // as the page was last told

  std::deque<Key> keys_;
  bool acceptingKeys_ = true;
  bool playAgain_ = false;
};

}  // namespace orvak
