#pragma once

#include "platform/core/Bitmap.h"
#include "platform/core/Point.h"

namespace orvak {

// Single-precision coordinates land on the nearest pixel, halves on the even
// neighbour: 37.5 -> 38, 264.5 -> 264, -0.5 -> 0, -1.5 -> -2. A value beyond
// the int range sticks to the nearest end of it and NaN lands on 0, so any
// float becomes some pixel position (most of them off the bitmap).
int roundHalfEven(float value);
Point roundPoint(PointF point);

// A solid white line, both ends included. It runs from the end with the
// smaller x (from `from` when both share x) and has one pixel per step along
// its longer axis (y when the two are equal); pixel k takes
// floor(k * minor / major + 3/4) steps along the shorter axis, so each of
// those steps comes a quarter pixel earlier than plain rounding would put it.
// Only the pixels inside the bitmap are set, and exactly those the whole line
// would set there: clipping trims the run of pixels, never the line's slope.
// Any int end points are safe, and the work is bounded by the bitmap's width.
void drawLine(Bitmap& bitmap, Point from, Point to);

// The outline of the axis-parallel rectangle with these opposite corners,
// drawn as the edges (first.x, second.y)-(second.x, second.y),
// (first.x, first.y)-(second.x, first.y), (second.x, first.y)-(second.x,
// second.y) and (first.x, first.y)-(first.x, second.y).
void drawBox(Bitmap& bitmap, Point first, Point second);

// The largest radius a 16-bit coordinate can carry.
inline constexpr int kMaxCircleRadiusPixels = 32767;

// The ellipse of horizontal radius `radius` and vertical radius
// radius x 107/256 around `centre`: 107/256 is close to 4/3 x 200/640, so on
// the 4:3 screen, where a pixel shows 2.4 times as high as wide, it looks
// round. Each point off the bitmap is skipped on its own, so a circle mostly
// outside leaves its visible arc. A negative radius or one above
// kMaxCircleRadiusPixels draws nothing: the pictures never ask for either.
void drawCircle(Bitmap& bitmap, Point centre, int radius);

}  // namespace orvak
