#include "presentation/SponsorPictures.h"

#include <cstddef>
#include <iterator>
#include <string_view>

#include "platform/core/Color.h"
#include "presentation/TitleSequence.h"

namespace orvak {
namespace {

// Brown: the colour the victory leaves, and the one each picture frame sets
// again on its way back to the text mode.
constexpr TextColor kClosingColor = Color::Brown;

// The antacid bottle: body and neck as one outline, the label, the cap on
// the neck, and the five block letters on the label. The letters' right
// edges are given in half pixels and 331.6: they round half to even, onto
// columns 264, 290, 314, 340 and 364, and the stem of the fourth onto 332.
// clang-format off
constexpr DrawStep kAntacidPicture[] = {
    // Body and neck, x 200 to 400 and y 55 to 125 with the neck x 275 to 325
    // rising to y 40, drawn round from the bottom left corner.
    {.op = DrawOp::Line,         .from = {200, 125},   .to = {400, 125}},    // bottom
    {.op = DrawOp::LineFromLast,                       .to = {400, 55}},     // right side
    {.op = DrawOp::LineFromLast,                       .to = {325, 55}},     // right shoulder
    {.op = DrawOp::LineFromLast,                       .to = {325, 40}},     // neck: right side
    {.op = DrawOp::LineFromLast,                       .to = {275, 40}},     // neck: top
    {.op = DrawOp::LineFromLast,                       .to = {275, 55}},     // neck: left side
    {.op = DrawOp::LineFromLast,                       .to = {200, 55}},     // left shoulder
    {.op = DrawOp::LineFromLast,                       .to = {200, 125}},    // left side
    {.op = DrawOp::Box,          .from = {225, 60},    .to = {375, 100}},    // the label
    // First letter: the stem drawn up, back down to its middle, then the
    // bowl round to the top of the stem.
    {.op = DrawOp::Line,         .from = {250, 90},    .to = {250, 70}},     // stem
    {.op = DrawOp::LineFromLast,                       .to = {250, 80}},     // back down the stem
    {.op = DrawOp::LineFromLast,                       .to = {264.5, 80}},   // bowl: lower bar
    {.op = DrawOp::LineFromLast,                       .to = {264.5, 70}},   // bowl: right side
    {.op = DrawOp::LineFromLast,                       .to = {250, 70}},     // bowl: top
    {.op = DrawOp::Box,          .from = {250, 30},    .to = {350, 40}},     // the cap, resting on the neck's top
    // Second letter: stem and three bars.
    {.op = DrawOp::Line,         .from = {275, 70},    .to = {275, 90}},     // stem
    {.op = DrawOp::LineFromLast,                       .to = {289.5, 90}},   // bottom bar
    {.op = DrawOp::Line,         .from = {289.5, 80},  .to = {275, 80}},     // middle bar
    {.op = DrawOp::Line,         .from = {289.5, 70},  .to = {275, 70}},     // top bar
    // Third letter: stem and a box for the bowl.
    {.op = DrawOp::Line,         .from = {300, 90},    .to = {300, 70}},     // stem
    {.op = DrawOp::Box,          .from = {300, 70},    .to = {314.5, 80}},   // bowl
    // Fourth letter: top bar and stem.
    {.op = DrawOp::Line,         .from = {325, 70},    .to = {339.5, 70}},   // top bar
    {.op = DrawOp::Line,         .from = {331.6, 70},  .to = {331.6, 90}},   // stem
    {.op = DrawOp::Box,          .from = {350, 70},    .to = {364.5, 90}},   // fifth letter: a closed box
};
// clang-format on

// The talking menu robot: one box for head and body, the mouth slot, legs,
// feet and two round eyes. The eyes have radius 5, which the aspect makes
// 2 pixels high: each is 11 pixels wide and 5 high.
// clang-format off
constexpr DrawStep kMenuRobotPicture[] = {
    {.op = DrawOp::Box,    .from = {150, 35},  .to = {275, 110}},  // head and body
    {.op = DrawOp::Box,    .from = {175, 70},  .to = {250, 75}},   // the mouth, a thin slot
    {.op = DrawOp::Box,    .from = {175, 110}, .to = {150, 130}},  // left leg, larger x first
    {.op = DrawOp::Box,    .from = {250, 110}, .to = {275, 130}},  // right leg
    {.op = DrawOp::Box,    .from = {100, 130}, .to = {175, 145}},  // left foot, out to the left
    {.op = DrawOp::Box,    .from = {250, 130}, .to = {325, 145}},  // right foot, out to the right
    {.op = DrawOp::Circle, .from = {180, 50},  .radius = 5},       // left eye
    {.op = DrawOp::Circle, .from = {245, 50},  .radius = 5},       // right eye
};
// clang-format on

// The zoo's signboard with ZOO on it: the two O's as boxes, the Z as one
// stroke from its top left corner.
// clang-format off
constexpr DrawStep kZooPicture[] = {
    {.op = DrawOp::Box,          .from = {100, 50},  .to = {450, 70}},  // the signboard
    {.op = DrawOp::Box,          .from = {250, 55},  .to = {300, 65}},  // the first O
    {.op = DrawOp::Box,          .from = {350, 55},  .to = {400, 65}},  // the second O
    {.op = DrawOp::Line,         .from = {150, 55},  .to = {200, 55}},  // Z: top stroke
    {.op = DrawOp::LineFromLast,                     .to = {150, 65}},  // Z: diagonal
    {.op = DrawOp::LineFromLast,                     .to = {200, 65}},  // Z: bottom stroke
};
// clang-format on

// One caption row for each picture but the zoo's, which takes two. No
// drawing reaches above pixel row 20, so the captions (rows 0 to 7, and 8
// to 15 for the zoo) are never drawn over.
constexpr std::string_view kAntacidCaption[] = {"BLORP TABS (TM)"};
constexpr std::string_view kMenuRobotCaption[] = {
    "M.T. SLOPBOT TALKING MENU CORPORATIONS"};
constexpr std::string_view kCrewPortraitCaption[] = {
    "THE CREW OF THE STARSHIP WANDERLUST"};
constexpr std::string_view kZooCaption[] = {
    "PLANET OF TRIAL ZOO",
    "(FOR ALIENS ONLY. THE JABBERWOCK PEES OUTSIDE!)",
};

// In the order of SponsorPicture, the order they are shown in.
constexpr PictureFrame kSponsorFrames[] = {
    {.description =
         "A BOTTLE OF ANTACID WITH A CAP AND FIVE BLOCK LETTERS ON ITS LABEL",
     .caption = kAntacidCaption,
     .drawing = kAntacidPicture,
     .colorAfter = kClosingColor},
    {.description =
         "THE MENU ROBOT: A BOX WITH TWO ROUND EYES, A MOUTH SLOT AND BIG FEET",
     .caption = kMenuRobotCaption,
     .drawing = kMenuRobotPicture,
     .colorAfter = kClosingColor},
    // The title's own starship table, step for step, on the page the robot
    // left cleared.
    {.description = "THE STARSHIP ABOVE THE CURVE OF A PLANET",
     .clearsFirst = false,
     .caption = kCrewPortraitCaption,
     .drawing = kShipPicture,
     .colorAfter = kClosingColor},
    {.description = "A LONG SIGNBOARD THAT READS ZOO",
     .caption = kZooCaption,
     .drawing = kZooPicture,
     .colorAfter = kClosingColor},
};
static_assert(std::size(kSponsorFrames) ==
              static_cast<std::size_t>(SponsorPicture::Zoo) + 1);

static_assert(std::size(kAntacidPicture) == 24);
static_assert(std::size(kMenuRobotPicture) == 8);
static_assert(std::size(kShipPicture) == 18);
static_assert(std::size(kZooPicture) == 6);

// The captions' lengths are fixed; each sits on one row.
static_assert(kAntacidCaption[0].size() == 15 &&
              kAntacidCaption[0].ends_with(" (TM)"));
static_assert(kMenuRobotCaption[0].size() == 38 &&
              kMenuRobotCaption[0].ends_with(" TALKING MENU CORPORATIONS"));
static_assert(kCrewPortraitCaption[0].size() == 35 &&
              kCrewPortraitCaption[0].starts_with("THE CREW OF THE STARSHIP "));
static_assert(kZooCaption[0].size() == 19 && kZooCaption[1].size() == 47 &&
              kZooCaption[1].starts_with("(") && kZooCaption[1].ends_with(")"));

const PictureFrame& frameOf(SponsorPicture picture) {
  return kSponsorFrames[static_cast<std::size_t>(picture)];
}

}  // namespace

void showSponsorPicture(const Services& services, SponsorPicture picture) {
  pictureInterlude(services, frameOf(picture));
}

Picture sponsorPictureDrawing(SponsorPicture picture) {
  return frameOf(picture).drawing;
}

}  // namespace orvak
