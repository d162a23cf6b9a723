#include "presentation/ClosingSequence.h"

#include <iterator>
#include <span>
#include <string_view>

#include "platform/core/Color.h"
#include "presentation/ContinuePage.h"
#include "presentation/Picture.h"
#include "presentation/SponsorPictures.h"
#include "presentation/TitleSequence.h"

namespace orvak {
namespace {

// Brown: the colour the victory leaves, and the one each picture frame sets
// again on its way back to the text mode.
constexpr TextColor kClosingColor = Color::Brown;

// Every part, every camera crew and every job is the same man's again.
constexpr std::string_view kClosingCastLines[] = {
    "TOBIN Q. VARLO AS THE ALIEN EXTRAS",
    "TOBIN Q. VARLO AS THE ALIEN MOTHER",
    "CASTING BY TOBIN Q. VARLO",
    "CAMERA CREW (ICELAND)",
    "TOBIN Q. VARLO",
    "CAMERA CREW (NEW ZEALAND)",
    "TOBIN Q. VARLO",
    "CAMERA CREW (TINSELBURG AND ALL ITS SETS)",
    "TOBIN Q. VARLO",
    "PUPPETEERING BY TOBIN Q. VARLO",
    "PUPPETS BY TOBIN Q. VARLO'S WOBBLY PUPPET WORKS",
    "SOUND EFFECTS BY TOBIN Q. VARLO",
    "PROGRAMMING BY TOBIN Q. VARLO",
    "PROGRAM DESIGN BY TOBIN Q. VARLO",
    "PROGRAM CONCEPTS BY TOBIN Q. VARLO",
    "SCRIPT AND LINES BY TOBIN Q. VARLO",
    "ART WORK BY TOBIN Q. VARLO",
    "BACKGROUNDS BY TOBIN Q. VARLO",
    "ENGINEERING BY TOBIN Q. VARLO",
    "CASTING OF THE EXTRAS BY TOBIN Q. VARLO",
    "SPECIAL EFFECTS BY TOBIN Q. VARLO",
    "WARDROBE BY TOBIN Q. VARLO",
};

// The firms thanked are those of the opening credits and the puppet firm
// above.
constexpr std::string_view kClosingCrewLines[] = {
    "COSTUMES BY TOBIN Q. VARLO",
    "MAKE-UP BY TOBIN Q. VARLO",
    "HAIRSTYLIST TOBIN Q. VARLO",
    "ALIEN TRAINER TOBIN Q. VARLO",
    "VOICE SUPERVISION BY TOBIN Q. VARLO",
    "ORIGINAL IDEA BY TOBIN Q. VARLO",
    "ROBOT TRAINER TOBIN Q. VARLO",
    "ELEVATOR TRAINER TOBIN Q. VARLO",
    "FILMED ON LOCATION AT VARLOVISION STUDIO LOT 9",
    "ROBOTS PROVIDED BY TOBIN Q. VARLO",
    "EDITED BY TOBIN Q. VARLO",
    "SPECIAL THANKS TO:",
    "VARLO'S SPOTLESS MOP AND BUCKET CLEANING SERVICE",
    "VARLOVISION PICTURES INC.",
    "THE TOBIN Q. VARLO PHILHARMONIC KAZOO AND BAGPIPE ORCHESTRA",
    "TOBIN Q. VARLO'S WOBBLY PUPPET WORKS",
};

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

constexpr std::string_view kDisclaimer =
    "NO ALIENS WERE HARMED IN THE FILMING OF THIS FILM.";
constexpr std::string_view kVersionLine = "VERSION 1.0";

struct SponsorFrame {
  SponsorPicture picture;
  bool clearsFirst;
  std::span<const std::string_view> caption;
  Picture drawing;
};

// In the order they are shown. The crew portrait draws the title's own
// starship table, step for step.
constexpr SponsorFrame kSponsorFrames[] = {
    {.picture = SponsorPicture::Antacid,
     .clearsFirst = true,
     .caption = kAntacidCaption,
     .drawing = kAntacidPicture},
    {.picture = SponsorPicture::MenuRobot,
     .clearsFirst = true,
     .caption = kMenuRobotCaption,
     .drawing = kMenuRobotPicture},
    {.picture = SponsorPicture::CrewPortrait,
     .clearsFirst = false,
     .caption = kCrewPortraitCaption,
     .drawing = kShipPicture},
    {.picture = SponsorPicture::Zoo,
     .clearsFirst = true,
     .caption = kZooCaption,
     .drawing = kZooPicture},
};

constexpr bool oneRowEach(std::span<const std::string_view> lines) {
  for (std::string_view line : lines) {
    if (line.empty() || line.size() >= Screen::kColumns) {
      return false;
    }
  }
  return true;
}

// 22 credits with the continue line and its read fill the 24 rows of the
// text window exactly, so at the read nothing of the victory is left.
static_assert(std::size(kClosingCastLines) == 22);
static_assert(std::size(kClosingCrewLines) == 16);
static_assert(oneRowEach(kClosingCastLines) && oneRowEach(kClosingCrewLines));
static_assert(kClosingCrewLines[11] == "SPECIAL THANKS TO:");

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
static_assert(kDisclaimer.size() == 50);

void printLines(Console& console, std::span<const std::string_view> lines) {
  for (std::string_view line : lines) {
    console.printLine(line);
  }
}

void showFrame(const Services& services, const SponsorFrame& frame) {
  Console& console = services.console;
  if (frame.clearsFirst) {
    console.clear();
  }
  console.setMode(ScreenMode::GraphicsMode);
  printLines(console, frame.caption);
  drawPicture(services.canvas, frame.drawing);
  console.pause();
  console.setMode(ScreenMode::TextMode);
  // The switch has put light grey back; brown is set before the clear, so the
  // cleared page is brown too and the next page prints in it.
  console.setColor(kClosingColor);
  console.clear();
}

}  // namespace

void ClosingCastPage(Console& console) {
  printLines(console, kClosingCastLines);
  continuePage(console);
}

void ClosingCrewPage(Console& console) {
  printLines(console, kClosingCrewLines);
  continuePage(console);
}

void showSponsorPicture(const Services& services, SponsorPicture picture) {
  for (const SponsorFrame& frame : kSponsorFrames) {
    if (frame.picture == picture) {
      showFrame(services, frame);
      return;
    }
  }
}

void FinalNotice(Console& console) {
  console.printLine(kDisclaimer);
  console.printLine("");
  console.printLine(kVersionLine);
  console.endProgram();
}

void ClosingSequence(const Services& services) {
  ClosingCastPage(services.console);
  ClosingCrewPage(services.console);
  for (const SponsorFrame& frame : kSponsorFrames) {
    showFrame(services, frame);
  }
  FinalNotice(services.console);
}

}  // namespace orvak
