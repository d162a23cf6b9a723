/*
 * Shows short messages in a window's title and over its picture, with a separate deadline for each
 * place. A new message sets text and deadline and repaints at once; expire, given the current
 * time, takes back what has run out. The message goes onto the window surface and not into the
 * presenter's pixels, and noteArea_ remembers the part it covers so that those pixels can restore
 * it. When a frame paints over that part, drawAfterFrame puts the message back.
 */
#include "platform/window/WindowNotes.h"

#include <algorithm>

#include "platform/page/WindowGeometry.h"
#include "platform/window/WindowNote.h"
#include "platform/window/WindowPixels.h"
#include "platform/window/X11Window.h"

namespace orvak {

namespace {

constexpr std::string_view kTitle = "ORVAK 9";
constexpr std::string_view kTitleSeparator = " \u2014 ";

bool overlaps(const PixelRect& a, const PixelRect& b) {
  return a.x < b.x + b.widthPixels && b.x < a.x + a.widthPixels &&
         a.y < b.y + b.heightPixels && b.y < a.y + a.heightPixels;
}

}  // namespace

std::string titleWith(std::string_view note) {
  std::string title(kTitle);
  if (!note.empty()) {
    title += kTitleSeparator;
    title += note;
  }
  return title;
}

WindowNotes::WindowNotes(SDL_Window* window, const PixelPresenter& picture)
    : window_(window), picture_(picture), title_(kTitle), plainTitle_(kTitle) {}

void WindowNotes::note(std::string_view note, Nanos now) {
  setTitle(titleWith(note));
  titleNoteEnds_ = now + kNoteTime;
  noteOnWindow(note, now);
}

void WindowNotes::noteOnWindow(std::string_view note, Nanos now) {
  windowNote_ = note;
  windowNoteEnds_ = now + kNoteTime;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface != nullptr) {
    // A note before is covered by the page again first.
    refresh(surface);
  }
}

// The held text becomes the title that expire falls back to, so a later note replaces it for three
// seconds and then gives way to it again.
void WindowNotes::holdTitle(std::string_view note) {
  plainTitle_ = titleWith(note);
  titleNoteEnds_ = kForever;
  setTitle(plainTitle_);
}

void WindowNotes::expire(Nanos now) {
  if (now >= titleNoteEnds_) {
    titleNoteEnds_ = kForever;
    setTitle(plainTitle_);
  }
  if (now >= windowNoteEnds_) {
    // With the deadline at kForever, later calls do not repaint again. The text is cleared before
    // refresh, which would otherwise draw it once more.
    windowNoteEnds_ = kForever;
    windowNote_.clear();
    if (SDL_Surface* surface = SDL_GetWindowSurface(window_)) {
      refresh(surface);
    }
  }
}

void WindowNotes::drawAfterFrame(SDL_Surface* surface,
                                 const std::vector<PixelRect>& changed,
                                 bool whole,
                                 std::vector<SDL_Rect>& rects) {
  const bool covered = std::any_of(
      changed.begin(), changed.end(),
      [&](const PixelRect& area) { return overlaps(area, noteArea_); });
  // The note stays on top of the page, and is placed anew for a new size.
  if (!windowNote_.empty() && (whole || covered)) {
    draw(surface, rects);
  }
}

void WindowNotes::refresh(SDL_Surface* surface) {
  const WindowSize size = picture_.size();
  // noteArea_ was placed for the presenter's size, so on a smaller surface it could reach beyond
  // the surface's pixels.
  if (surface->w < size.widthPixels || surface->h < size.heightPixels) {
    // The window shrank since the last frame: the next one draws the note.
    redrawWanted_ = true;
    return;
  }
  std::vector<SDL_Rect> rects;
  const PixelRect before = noteArea_;
  // The old area is restored before the new note is drawn, since a shorter text would leave the
  // ends of a longer one showing.
  if (before.widthPixels > 0) {
    copyPicture(surface, picture_, before);
    rects.push_back(
        SDL_Rect{before.x, before.y, before.widthPixels, before.heightPixels});
  }
  noteArea_ = PixelRect{};
  if (!windowNote_.empty()) {
    draw(surface, rects);
  }
  if (!rects.empty()) {
    SDL_UpdateWindowSurfaceRects(window_, rects.data(),
                                 static_cast<int>(rects.size()));
  }
}

void WindowNotes::draw(SDL_Surface* surface, std::vector<SDL_Rect>& rects) {
  const WindowSize size = picture_.size();
  const PixelRect picture = letterbox(size.widthPixels, size.heightPixels);
  const Frame note = noteImage(windowNote_, noteGlyphScale(picture));
  const PixelRect placed = notePlacement(
      size, picture, WindowSize{note.widthPixels, note.heightPixels});
  // Only what lies on the window: a tiny window shows part of the note.
  noteArea_ =
      PixelRect{placed.x, placed.y,
                std::min(placed.widthPixels, size.widthPixels - placed.x),
                std::min(placed.heightPixels, size.heightPixels - placed.y)};
  if (noteArea_.widthPixels <= 0 || noteArea_.heightPixels <= 0) {
    noteArea_ = PixelRect{};
    return;
  }
  // The pitch is that of the whole image even when the area is clipped: a 176 pixel wide note in a
  // 100 pixel wide window copies 100 pixels a row but steps 704 bytes.
  copyToWindow(surface, noteArea_,
               reinterpret_cast<const std::uint8_t*>(note.pixels.data()),
               note.widthPixels * static_cast<int>(sizeof(std::uint32_t)));
  rects.push_back(SDL_Rect{noteArea_.x, noteArea_.y, noteArea_.widthPixels,
                           noteArea_.heightPixels});
}

void WindowNotes::setTitle(const std::string& title) {
  if (title != title_) {
    title_ = title;
    if (!x11SetTitle(window_, title_)) {
      SDL_SetWindowTitle(window_, title_.c_str());
    }
  }
}

}  // namespace orvak
