#pragma once

#include <SDL.h>

#include <array>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Device.h"
#include "platform/audio/AudioOutput.h"
#include "platform/page/FrameClock.h"
#include "platform/page/PixelPresenter.h"
#include "platform/page/WindowGeometry.h"
#include "platform/speech/Voice.h"
#include "platform/text/Cp437Text.h"
#include "platform/window/StaleWakeupFilter.h"
#include "platform/window/WindowFullScreen.h"
#include "platform/window/WindowNotes.h"
#include "platform/window/WindowOptions.h"

namespace orvak {

// The machine of the window edition: the page in an SDL window titled
// "ORVAK 9", the keyboard of that window, and the sound card, whose play
// position is the clock.
//
// The window opens at the scale asked for where it fits the desktop, else
// at the largest that does. Presents reach the window at once (those closer
// than 10 ms together as one frame); the pixel presenter says what changed,
// and only that is sent. While the game
// waits, the window sleeps on its events until the next key, the deadline
// or the next blink edge, and draws again after exposure or resizing; at a
// blink edge only the cells that blink are drawn again. The page is always
// laid out for the size the window really has. Closing the window ends the
// program from whatever wait it is in.
//
// Keys of the window itself, which the game never sees: Alt+Enter full
// screen and back (without a window manager, the window covers the screen
// itself), Ctrl+F5 a screenshot, Ctrl+F6 the sound off and on. What they
// did is noted in the title and, for a few seconds, on the window.
//
// Where a screen reader is in use (or asked for), the window speaks for
// itself (Voice): what the game prints, as it prints it, and the notes.
class WindowDevice : public Device {
 public:
  // The window and the sound, or nullptr when no window can be opened
  // (there is no display, or only a video driver that shows no one a
  // window).
  static std::unique_ptr<WindowDevice> open(const WindowOptions& options = {});
  ~WindowDevice() override;
  WindowDevice(const WindowDevice&) = delete;
  WindowDevice& operator=(const WindowDevice&) = delete;

  void present(const Screen& page) override;
  std::optional<Key> waitKey(Nanos deadline) override;
  Nanos now() override { return audio_->now(); }
  ToneQueue& tones() override { return audio_->tones(); }
  bool playsTones() const override { return audio_->playsTones(); }

  // After the program ended: the last page stays up, still blinking, until
  // the player presses a key or closes the window, the way it stays on the
  // screen of a machine that has left the game. Returns at once after a
  // fault, when the window is already closed, when the page is blank, and
  // when the game ended on the very key it waited for (the Break notice
  // asks for one). The title says what the window waits for.
  void afterProgram(const Screen& page, const RunResult& result) override;

  // The window, for tools that measure it.
  SDL_Window* sdlWindow() const { return window_; }

 private:
  WindowDevice(SDL_Window* window,
               std::unique_ptr<StaleWakeupFilter> wakeupFilter,
               const WindowOptions& options);

  Nanos sinceOpened() const;
  void handle(const SDL_Event& event);
  void handleKeyDown(const SDL_KeyboardEvent& event);
  [[noreturn]] void closeWindow();
  void setFullscreen(bool fullscreen);
  // Reads the size the window's drawable has now.
  void readDrawableSize();
  void takeScreenshot();
  void toggleMute();
  // The line on stderr that there is no sound device, once.
  // A note in the title and on the window for a few seconds, and said
  // where the window speaks.
  void note(std::string_view text);
  // Says once that no card opened, when that is known.
  void noteSoundDevice();
  void sayNoSound();
  bool blinkEdgePassed() const;
  // Renders the page and sends the window what changed since the last
  // frame (everything after a resize).
  void draw();
  // Between presents only the cells that blink change.
  void drawBlinkingCells();
  // The page as laid out for the window as it really is; SDL's surface may
  // be larger for a moment (a full screen asked for and refused).
  WindowSize pictureSize(const SDL_Surface& surface) const;
  // Puts the presenter's pixels of `changed` on the window and sends them.
  void send(SDL_Surface* surface, const std::vector<PixelRect>& changed);

  std::unique_ptr<StaleWakeupFilter> wakeupFilter_;
  std::unique_ptr<AudioOutput> audio_;
  std::unique_ptr<Voice> voice_;  // none: the window says nothing
  SDL_Window* window_;
  std::chrono::steady_clock::time_point opened_;
  std::optional<std::filesystem::path> screenshotsDir_;

  bool saidNoSound_ = false;
  WindowFullScreen fullScreen_;
  bool startedMuted_ = false;  // --mute: no card tried until Ctrl+F6
  WindowSize drawable_;        // as the window really has it

  // The page last presented, drawn again while the game waits; nullptr
  // outside a run.
  const Screen* page_ = nullptr;
  PixelPresenter picture_{PixelFormat::Xrgb8888};
  WindowNotes notes_;  // after the picture, which it covers the notes with
  bool presentPending_ = false;
  // Presents closer together than 10 ms are drawn as one frame; the last
  // of them reaches the window before the game next waits, and never later
  // than that.
  FrameClock frames_{std::chrono::milliseconds(10)};
  bool redrawWanted_ = true;
  bool exposed_ = false;

  Cp437Text text_;
  std::deque<Key> keys_;
  bool dropNextText_ = false;
  bool closed_ = false;
  bool endedOnAwaitedKey_ = false;
  bool holding_ = false;  // the last page held after the program
};

}  // namespace orvak
