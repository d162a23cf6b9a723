#pragma once

#include <SDL.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Time.h"
#include "platform/page/PixelPresenter.h"

namespace orvak {

// The window's title and its notes: what a key of the window did, after
// the game's name in the title and drawn on the window over the page's
// foot for a few seconds (by the device's clock), then gone again; and the
// note the title keeps while the last page is held.
class WindowNotes {
 public:
  // How long a note stays in the title and on the window.
  static constexpr Nanos kNoteTime = std::chrono::seconds(3);

  WindowNotes(SDL_Window* window, const PixelPresenter& picture);

  // `note` in the title and on the window, from `now` on.
  void note(std::string_view note, Nanos now);
  // `note` on the window alone.
  void noteOnWindow(std::string_view note, Nanos now);
  // The title's note for as long as the window holds the last page.
  void holdTitle(std::string_view note);
  // Takes away the notes whose time is up at `now`.
  void expire(Nanos now);
  // When the next note's time is up, kForever while none shows.
  Nanos titleNoteEnds() const { return titleNoteEnds_; }
  Nanos windowNoteEnds() const { return windowNoteEnds_; }

  // Whether the window shrank under the note since the last frame: the
  // next frame is to be drawn whole, and it draws the note.
  bool redrawWanted() const { return redrawWanted_; }
  void drawn() { redrawWanted_ = false; }
  // After a frame: puts the note on top of the page again where the frame
  // drew `whole` or over the note, adding its area to `rects`.
  void drawAfterFrame(SDL_Surface* surface,
                      const std::vector<PixelRect>& changed,
                      bool whole,
                      std::vector<SDL_Rect>& rects);

 private:
  // Covers the note drawn last with the page again and draws the one that
  // stands now, if any.
  void refresh(SDL_Surface* surface);
  // Draws the note over the window's pixels and adds its area to `rects`.
  void draw(SDL_Surface* surface, std::vector<SDL_Rect>& rects);
  void setTitle(const std::string& title);

  SDL_Window* window_;
  const PixelPresenter& picture_;
  std::string title_;
  std::string plainTitle_;  // the title when no note is shown
  Nanos titleNoteEnds_ = kForever;
  std::string windowNote_;  // empty when none is shown
  Nanos windowNoteEnds_ = kForever;
  PixelRect noteArea_;  // where the note was drawn last
  bool redrawWanted_ = false;
};

// "ORVAK 9", and `note` after it.
std::string titleWith(std::string_view note);

}  // namespace orvak
