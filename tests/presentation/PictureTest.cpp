#include "presentation/Picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "presentation/ScenePictures.h"
#include "presentation/SponsorPictures.h"
#include "presentation/TitleSequence.h"
#include "tests/presentation/PresentationTestSupport.h"

namespace orvak {
namespace {

using testsupport::drawnAlone;
using testsupport::rowProfile;
using testsupport::rowRuns;
using testsupport::runThenEnd;
using testsupport::SnapshotDevice;

// Each kind of step reaches the canvas as the call it names: a polyline
// continues from the point the step before it ended on, a box draws its
// outline from either pair of corners, a circle is centred on its first
// point.
TEST(DrawPictureTest, EachStepKindDrawsItsCall) {
  // clang-format off
  constexpr DrawStep kSteps[] = {
      {.op = DrawOp::Line,         .from = {1, 1},  .to = {6, 1}},
      {.op = DrawOp::LineFromLast,                  .to = {6, 4}},
      {.op = DrawOp::Box,          .from = {11, 4}, .to = {8, 1}},
      {.op = DrawOp::Circle,       .from = {16, 3}, .radius = 2},
  };
  // clang-format on
  const auto screen = drawnAlone(
      [&](const Services& services) { drawPicture(services.canvas, kSteps); });
  EXPECT_EQ(screen->bitmap().dump(0, 0, 20, 6),
            "....................\n"
            ".######.####........\n"
            "......#.#..#...###..\n"
            "......#.#..#..#...#.\n"
            "......#.####...###..\n"
            "....................\n");
  EXPECT_EQ(screen->lastPoint(), (Point{16, 3}));
}

TEST(DrawPictureTest, EmptyPictureDrawsNothing) {
  const auto screen = drawnAlone(
      [](const Services& services) { drawPicture(services.canvas, {}); });
  EXPECT_EQ(screen->bitmap().countSet(), 0);
  EXPECT_EQ(screen->lastPoint(), Screen::kMiddlePoint);
}

// The edges of each drawing on its own, row by row.

// The starship, rows 0 to 80 (the horizon's arcs are in the title's own
// tests). The upper rectangle starts on row 20, below the title's pixel
// rows 0 to 15. The hull's side corners, given at y = 37.5, land on row 38
// and the next side goes on from there: (275, 38) and (575, 38).
constexpr std::string_view kShipEdges =
    "20: 5-200\n"
    "21-24: 5 200\n"
    "25: 5 200 323-525\n"
    "26: 5 200 319-322 526-529\n"
    "27: 5 200 315-318 530-533\n"
    "28: 5 200 311-314 534-537\n"
    "29: 5 200 307-310 538-541\n"
    "30: 5 200 303-306 542-545\n"
    "31: 5 200 300-302 546-549\n"
    "32: 5 200 296-299 550-552\n"
    "33: 5 200 292-295 553-556\n"
    "34: 5 200 288-291 557-560\n"
    "35: 5 200 284-287 561-564\n"
    "36: 5 200 280-283 565-568\n"
    "37: 5 200 276-279 569-572\n"
    "38: 5 200 275-276 572-575\n"
    "39: 5 200 277-280 568-571\n"
    "40: 5-200 281-284 564-567\n"
    "41: 101-103 126-128 285-288 560-563\n"
    "42: 104-105 129-130 289-292 556-559\n"
    "43: 106-108 131-133 293-296 552-555\n"
    "44: 109-110 134-135 297-301 547-551\n"
    "45: 111-113 136-138 302-305 543-546\n"
    "46: 114-115 139-140 306-309 539-542\n"
    "47: 116-118 141-143 310-313 535-538\n"
    "48: 119-120 144-145 314-317 531-534\n"
    "49: 121-123 146-148 318-321 527-530\n"
    "50: 75-526\n"
    "51-69: 75 375\n"
    "70: 75-375\n";

// The console outline, the left panel, the striped bar, the diamond with
// its diagonal, the right panel and the bottom strip. The ten boxes with
// two corners on one row or column are single lines lying on the edges of
// the full rectangles: no row or column is doubled, none is missing.
constexpr std::string_view kConsoleEdges =
    "20: 80-480\n"
    "21-49: 80 480\n"
    "50: 80 100-200 250-450 480\n"
    "51-54: 80 100 200 250 450 480\n"
    "55: 80 100 200 250-450 480\n"
    "56-59: 80 100 200 250 450 480\n"
    "60: 80 100 200 250-450 480\n"
    "61-64: 80 100 200 250 450 480\n"
    "65: 80 100 200 250-450 480\n"
    "66-69: 80 100 200 480\n"
    "70: 80 100 200 325 400-450 480\n"
    "71: 80 100 200 323-324 326 400 450 480\n"
    "72: 80 100 200 322 327 400 450 480\n"
    "73: 80 100 200 321 328-329 400 450 480\n"
    "74: 80 100 200 320 330 400 450 480\n"
    "75: 80 100 200 318-319 331 400 450 480\n"
    "76: 80 100 200 317 332 400 450 480\n"
    "77: 80 100 200 316 333-334 400 450 480\n"
    "78: 80 100 200 315 335 400 450 480\n"
    "79: 80 100 200 313-314 336 400 450 480\n"
    "80: 80 100 200 312 337 400 450 480\n"
    "81: 80 100 200 311 338-339 400 450 480\n"
    "82: 80 100 200 310 340 400 450 480\n"
    "83: 80 100 200 308-309 341 400 450 480\n"
    "84: 80 100 200 307 342 400 450 480\n"
    "85: 80 100 200 306 343-344 400 450 480\n"
    "86: 80 100 200 305 345 400 450 480\n"
    "87: 80 100 200 303-304 346 400 450 480\n"
    "88: 80 100 200 302 347 400 450 480\n"
    "89: 80 100 200 301 348-349 400 450 480\n"
    "90: 80 100 200 300-350 400 450 480\n"
    "91: 80 100 200 301 348-349 400 450 480\n"
    "92: 80 100 200 302 347 400 450 480\n"
    "93: 80 100 200 303-304 346 400 450 480\n"
    "94: 80 100 200 305 345 400 450 480\n"
    "95: 80 100 200 306 343-344 400 450 480\n"
    "96: 80 100 200 307 342 400 450 480\n"
    "97: 80 100 200 308-309 341 400 450 480\n"
    "98: 80 100 200 310 340 400 450 480\n"
    "99: 80 100 200 311 338-339 400 450 480\n"
    "100: 80 100 200 312 337 400 450 480\n"
    "101: 80 100 200 313-314 336 400 450 480\n"
    "102: 80 100 200 315 335 400 450 480\n"
    "103: 80 100 200 316 333-334 400 450 480\n"
    "104: 80 100 200 317 332 400 450 480\n"
    "105: 80 100 200 318-319 331 400 450 480\n"
    "106: 80 100 200 320 330 400 450 480\n"
    "107: 80 100 200 321 328-329 400 450 480\n"
    "108: 80 100 200 322 327 400 450 480\n"
    "109: 80 100 200 323-324 326 400 450 480\n"
    "110: 80 100 200 325 400 450 480\n"
    "111-149: 80 100 200 400 450 480\n"
    "150: 80 100-200 400-450 480\n"
    "151-164: 80 480\n"
    "165: 80 150-450 480\n"
    "166-174: 80 150 450 480\n"
    "175: 80 150-450 480\n"
    "176-179: 80 480\n"
    "180: 80-480\n";

// The far wall open at the bottom, the floor edges out to (0, 165) and
// (600, 165), and the sign above the wall with its divider at x = 300. The
// zero-length step sets only (325, 30), and the divider drawn down again
// leaves the sign's bottom to finish at (275, 30).
constexpr std::string_view kCorridorEdges =
    "15: 275-325\n"
    "16-29: 275 300 325\n"
    "30: 275-325\n"
    "60: 200-400\n"
    "61-124: 200 400\n"
    "125: 197-200 400-401\n"
    "126: 192-196 402-406\n"
    "127: 187-191 407-411\n"
    "128: 182-186 412-416\n"
    "129: 177-181 417-421\n"
    "130: 172-176 422-426\n"
    "131: 167-171 427-431\n"
    "132: 162-166 432-436\n"
    "133: 157-161 437-441\n"
    "134: 152-156 442-446\n"
    "135: 147-151 447-451\n"
    "136: 142-146 452-456\n"
    "137: 137-141 457-461\n"
    "138: 132-136 462-466\n"
    "139: 127-131 467-471\n"
    "140: 122-126 472-476\n"
    "141: 117-121 477-481\n"
    "142: 112-116 482-486\n"
    "143: 107-111 487-491\n"
    "144: 102-106 492-496\n"
    "145: 97-101 497-501\n"
    "146: 92-96 502-506\n"
    "147: 87-91 507-511\n"
    "148: 82-86 512-516\n"
    "149: 77-81 517-521\n"
    "150: 72-76 522-526\n"
    "151: 67-71 527-531\n"
    "152: 62-66 532-536\n"
    "153: 57-61 537-541\n"
    "154: 52-56 542-546\n"
    "155: 47-51 547-551\n"
    "156: 42-46 552-556\n"
    "157: 37-41 557-561\n"
    "158: 32-36 562-566\n"
    "159: 27-31 567-571\n"
    "160: 22-26 572-576\n"
    "161: 17-21 577-581\n"
    "162: 12-16 582-586\n"
    "163: 7-11 587-591\n"
    "164: 2-6 592-596\n"
    "165: 0-1 597-600\n";

// The bottle and its neck in one outline, the cap on the neck's top, the
// label, and the letters on rows 70 to 90. The half-pixel right edges land
// on the even neighbour (264.5 -> 264, 289.5 -> 290, 314.5 -> 314, 339.5
// -> 340, 364.5 -> 364) and the stem at 331.6 on column 332.
constexpr std::string_view kAntacidEdges =
    "30: 250-350\n"
    "31-39: 250 350\n"
    "40: 250-350\n"
    "41-54: 275 325\n"
    "55: 200-275 325-400\n"
    "56-59: 200 400\n"
    "60: 200 225-375 400\n"
    "61-69: 200 225 375 400\n"
    "70: 200 225 250-264 275-290 300-314 325-340 350-364 375 400\n"
    "71-79: 200 225 250 264 275 300 314 332 350 364 375 400\n"
    "80: 200 225 250-264 275-290 300-314 332 350 364 375 400\n"
    "81-89: 200 225 250 275 300 332 350 364 375 400\n"
    "90: 200 225 250 275-290 300 332 350-364 375 400\n"
    "91-99: 200 225 375 400\n"
    "100: 200 225-375 400\n"
    "101-124: 200 400\n"
    "125: 200-400\n";

// The body with the mouth slot, the legs (the left one's corners given with
// the larger x first draw the same outline), the feet, and the eyes: radius
// 5 is 2 pixels up and down, so each eye spans rows 48 to 52 and 11 columns.
constexpr std::string_view kMenuRobotEdges =
    "35: 150-275\n"
    "36-47: 150 275\n"
    "48: 150 177-183 242-248 275\n"
    "49: 150 175-176 184-185 240-241 249-250 275\n"
    "50: 150 175 185 240 250 275\n"
    "51: 150 175-176 184-185 240-241 249-250 275\n"
    "52: 150 177-183 242-248 275\n"
    "53-69: 150 275\n"
    "70: 150 175-250 275\n"
    "71-74: 150 175 250 275\n"
    "75: 150 175-250 275\n"
    "76-109: 150 275\n"
    "110: 150-275\n"
    "111-129: 150 175 250 275\n"
    "130: 100-175 250-325\n"
    "131-144: 100 175 250 325\n"
    "145: 100-175 250-325\n";

// The signboard, the two O's and the Z, whose diagonal runs from (200, 55)
// down to (150, 65) in steps of five pixels, each step a quarter early.
constexpr std::string_view kZooEdges =
    "50: 100-450\n"
    "51-54: 100 450\n"
    "55: 100 150-200 250-300 350-400 450\n"
    "56: 100 192-196 250 300 350 400 450\n"
    "57: 100 187-191 250 300 350 400 450\n"
    "58: 100 182-186 250 300 350 400 450\n"
    "59: 100 177-181 250 300 350 400 450\n"
    "60: 100 172-176 250 300 350 400 450\n"
    "61: 100 167-171 250 300 350 400 450\n"
    "62: 100 162-166 250 300 350 400 450\n"
    "63: 100 157-161 250 300 350 400 450\n"
    "64: 100 152-156 250 300 350 400 450\n"
    "65: 100 150-200 250-300 350-400 450\n"
    "66-69: 100 450\n"
    "70: 100-450\n";

// A picture shown by its own part of the presentation: the title's
// starship when the case names neither a scene picture nor a sponsor one.
struct FrameCase {
  const char* name;
  std::optional<ScenePicture> scene;
  std::optional<SponsorPicture> sponsor;
  std::string_view edges;  // the drawing alone, rows 0 to lastEdgeRow
  int lastEdgeRow;
  Point lastPoint;           // where the drawing leaves the last point
  std::string_view caption;  // the text rows while the picture is held
  std::string_view description;
  Color colorAfter;  // of the empty text page the frame returns to
};

void show(const Services& services, const FrameCase& c) {
  if (c.scene) {
    showScenePicture(services, *c.scene);
  } else if (c.sponsor) {
    showSponsorPicture(services, *c.sponsor);
  } else {
    titleSequence(services);
  }
}

Picture drawingOf(const FrameCase& c) {
  return c.scene     ? scenePictureDrawing(*c.scene)
         : c.sponsor ? sponsorPictureDrawing(*c.sponsor)
                     : Picture(kShipPicture);
}

// Every picture that passes through the frame: while it is held, the
// caption stands on the top rows, the bitmap below them is the drawing and
// nothing else, and the page says in words what it shows; the fixed pause
// holds it; then an empty text page, without the description, in light
// grey (the title and the scenes) or in the closing pages' brown.
TEST(PictureFrameTest, EachPictureInItsFrame) {
  // clang-format off
  const FrameCase kCases[] = {
      {"title", {}, {}, kShipEdges, 80, {300, 500},
       "     ORVAK 9\nDUSK OVER KALDOR\n",
       "A STARSHIP ABOVE THE CURVE OF A PLANET", Color::LightGrey},
      {"console", ScenePicture::Console, {}, kConsoleEdges, 199, {450, 60},
       "",
       "THE MAIN CONSOLE: TWO PANELS, A STRIPED BAR AND A DIAMOND LIGHT", Color::LightGrey},
      {"corridor", ScenePicture::Corridor, {}, kCorridorEdges, 199, {275, 30},
       "",
       "A CORRIDOR LEADING TO A FAR WALL WITH A SIGN ABOVE IT", Color::LightGrey},
      {"antacid", {}, SponsorPicture::Antacid, kAntacidEdges, 199, {364, 90},
       "BLORP TABS (TM)\n",
       "A BOTTLE OF ANTACID WITH A CAP AND FIVE BLOCK LETTERS ON ITS LABEL", Color::Brown},
      {"menu robot", {}, SponsorPicture::MenuRobot, kMenuRobotEdges, 199, {245, 50},
       "M.T. SLOPBOT TALKING MENU CORPORATIONS\n",
       "THE MENU ROBOT: A BOX WITH TWO ROUND EYES, A MOUTH SLOT AND BIG FEET", Color::Brown},
      {"crew portrait", {}, SponsorPicture::CrewPortrait, kShipEdges, 80, {300, 500},
       "THE CREW OF THE STARSHIP WANDERLUST\n",
       "THE STARSHIP ABOVE THE CURVE OF A PLANET", Color::Brown},
      {"zoo", {}, SponsorPicture::Zoo, kZooEdges, 199, {200, 65},
       "PLANET OF TRIAL ZOO\n(FOR ALIENS ONLY. THE JABBERWOCK PEES OUTSIDE!)\n",
       "A LONG SIGNBOARD THAT READS ZOO", Color::Brown},
  };
  // clang-format on
  for (const FrameCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto alone = drawnAlone([&c](const Services& services) {
      drawPicture(services.canvas, drawingOf(c));
    });
    EXPECT_EQ(rowProfile(alone->bitmap(), 0, c.lastEdgeRow), c.edges);
    EXPECT_EQ(alone->lastPoint(), c.lastPoint);

    SnapshotDevice device;
    const auto outcome = runThenEnd(device, [&c](const Services& services) {
      services.console.setColor(Color::Yellow);
      services.console.printLine("THE PAGE BEFORE");
      show(services, c);
    });
    ASSERT_EQ(outcome.status, 0);
    const Screen* shown = device.lastGraphics();
    ASSERT_NE(shown, nullptr);
    const int captionRows =
        static_cast<int>(std::count(c.caption.begin(), c.caption.end(), '\n'));
    EXPECT_EQ(shown->text(),
              std::string(c.caption) + std::string(24 - captionRows, '\n'));
    for (int y = 8 * captionRows; y < Bitmap::kHeightPixels; ++y) {
      ASSERT_EQ(rowRuns(shown->bitmap(), y), rowRuns(alone->bitmap(), y))
          << "pixel row " << y;
    }
    EXPECT_EQ(shown->pictureDescription(), c.description);
    EXPECT_LE(c.description.size(), kMostDescriptionBytes);
    EXPECT_GE(device.now(), Console::kPauseTime);

    const Screen& after = *outcome.screen;
    EXPECT_EQ(after.mode(), ScreenMode::TextMode);
    EXPECT_EQ(after.color(), c.colorAfter);
    EXPECT_EQ(after.text(), std::string(24, '\n'));
    EXPECT_EQ(after.cell(1, 1).color(), c.colorAfter);
    EXPECT_EQ(after.cursorRow(), 1);
    EXPECT_EQ(after.cursorColumn(), 1);
    EXPECT_EQ(after.pictureDescription(), "");
  }
}

}  // namespace
}  // namespace orvak
