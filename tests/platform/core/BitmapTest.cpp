#include "platform/core/Bitmap.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace orvak {
namespace {

// The first four pixels of each listed row, one "y: ...." line per row.
std::string rowStarts(const Bitmap& bitmap, std::initializer_list<int> rows) {
  std::string out;
  for (int y : rows) {
    out += std::to_string(y) + ": " + bitmap.dump(0, y, 4, 1);
  }
  return out;
}

// The text scroll of the graphics mode: pixel rows 8-191 up by one text row,
// rows 184-191 cleared, the bottom text row 192-199 left alone.
TEST(BitmapTest, ScrollMovesRowsUpClearsTheGapAndKeepsTheBottomRow) {
  Bitmap bitmap;
  bitmap.set(0, 0);
  bitmap.set(1, 8);
  bitmap.set(2, 191);
  bitmap.set(3, 195);
  bitmap.moveRows(8, 0, 184);
  bitmap.clearRows(184, 8);
  EXPECT_EQ(rowStarts(bitmap, {0, 8, 183, 184, 191, 195}),
            "0: .#..\n"
            "8: ....\n"
            "183: ..#.\n"
            "184: ....\n"
            "191: ....\n"
            "195: ...#\n");
}

TEST(BitmapTest, MovingRowsDownCopiesOverlappingRowsIntact) {
  Bitmap bitmap;
  bitmap.set(0, 10);
  bitmap.set(1, 11);
  bitmap.set(2, 12);
  bitmap.moveRows(10, 11, 3);
  EXPECT_EQ(rowStarts(bitmap, {10, 11, 12, 13}),
            "10: #...\n"
            "11: #...\n"
            "12: .#..\n"
            "13: ..#.\n");
}

TEST(BitmapTest, PixelsOffTheBitmapAreNeverSetAndReadAsBlack) {
  Bitmap bitmap;
  bitmap.set(-1, 0);
  bitmap.set(640, 5);
  bitmap.set(0, 200);
  bitmap.set(5, -1);
  EXPECT_EQ(bitmap.countSet(), 0);
  bitmap.set(0, 0);
  bitmap.set(639, 199);
  bitmap.set(639, 199, false);
  EXPECT_EQ(bitmap.dump(-2, -1, 4, 3),
            "....\n"
            "..#.\n"
            "....\n");
  EXPECT_EQ(bitmap.countSet(), 1);
}

TEST(BitmapTest, RowRangesBeyondTheBitmapAreHeldInside) {
  Bitmap bitmap;
  bitmap.set(3, 195);
  bitmap.set(3, 2);
  bitmap.set(3, 6);
  bitmap.moveRows(190, 0, 20);  // would run past row 199: nothing moves
  EXPECT_FALSE(bitmap.get(3, 5));
  bitmap.clearRows(-5, 10);  // clears rows 0-4 only
  EXPECT_FALSE(bitmap.get(3, 2));
  EXPECT_TRUE(bitmap.get(3, 6));
  bitmap.clearRows(198, 50);
  EXPECT_TRUE(bitmap.get(3, 195));
  EXPECT_EQ(bitmap.countSet(), 2);
}

// A page drawn from the bitmap looks again only at the pixel rows whose
// count moved: each change must move its rows' counts, and nothing else
// may.
TEST(BitmapTest, EachChangeMovesTheCountsOfTheRowsItTouchesOnly) {
  struct Case {
    const char* name;
    void (*change)(Bitmap&);
    int firstChanged;  // the rows whose counts move: first to last
    int lastChanged;
  };
  const Case kCases[] = {
      {"a pixel set", [](Bitmap& b) { b.set(5, 10); }, 10, 10},
      {"a pixel set again", [](Bitmap& b) { b.set(3, 2); }, -1, -1},
      {"a pixel off the bitmap", [](Bitmap& b) { b.set(-1, 10); }, -1, -1},
      {"rows moved", [](Bitmap& b) { b.moveRows(8, 0, 16); }, 0, 15},
      {"rows cleared", [](Bitmap& b) { b.clearRows(190, 50); }, 190, 199},
      {"the whole bitmap cleared", [](Bitmap& b) { b.clear(); }, 0, 199},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Bitmap bitmap;
    bitmap.set(3, 2);
    const Bitmap before = bitmap;
    c.change(bitmap);
    for (int y = 0; y < Bitmap::kHeightPixels; ++y) {
      const bool moved = bitmap.rowChanges(y) != before.rowChanges(y);
      EXPECT_EQ(moved, y >= c.firstChanged && y <= c.lastChanged)
          << "row " << y;
    }
  }
  // Bitmaps are equal by their pixels, whatever their counts.
  Bitmap drawn;
  drawn.set(1, 1);
  drawn.set(1, 1, false);
  EXPECT_EQ(drawn, Bitmap());
}

}  // namespace
}  // namespace orvak
