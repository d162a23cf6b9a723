/*
 * Plays the end of the show: two pages of credits, four sponsor pictures, then a last notice that
 * ends the program. closingSequence fixes that order and passes the console alone to the text
 * pages, but all the services to the pictures. The credits are plain tables, and the
 * static_asserts tie their lengths to the rows of the text window, so an added or dropped line
 * stops the build instead of shifting the page.
 */
#include "presentation/ClosingSequence.h"

#include <iterator>
#include <span>
#include <string_view>

#include "presentation/ContinuePage.h"
#include "presentation/PageLines.h"
#include "presentation/SponsorPictures.h"

namespace orvak {
namespace {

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

constexpr std::string_view kDisclaimer =
    "NO ALIENS WERE HARMED IN THE FILMING OF THIS FILM.";
constexpr std::string_view kVersionLine = "VERSION 1.0";

// 22 credits with the continue line and its read fill the 24 rows of the
// text window exactly, so at the read nothing of the victory is left.
static_assert(std::size(kClosingCastLines) == 22);
// By the same count this page needs 18 rows, 16 credits and 2 for the continue line and its read,
// so unlike the cast page it does not fill the window by itself.
static_assert(std::size(kClosingCrewLines) == 16);
// Counting entries as rows holds only while no credit wraps onto a second row.
static_assert(oneRowEach(kClosingCastLines) && oneRowEach(kClosingCrewLines));
// Index 11 is the heading, which leaves the four entries 12 to 15 as those thanked; a credit
// inserted above it must move this index too.
static_assert(kClosingCrewLines[11] == "SPECIAL THANKS TO:");

// Pins the length of the notice, so a slip in its wording that adds or loses a character fails to
// compile.
static_assert(kDisclaimer.size() == 50);

}  // namespace

// The continue page follows the credits at once, with no blank line between, because the 24 rows
// have none to spare.
void closingCastPage(Console& console) {
  printLines(console, kClosingCastLines);
  continuePage(console);
}

void closingCrewPage(Console& console) {
  printLines(console, kClosingCrewLines);
  continuePage(console);
}

// Must be the last step of the sequence, since it finishes by asking the console to end the
// program.
void finalNotice(Console& console) {
  console.printLine(kDisclaimer);
  console.printLine("");
  console.printLine(kVersionLine);
  console.endProgram();
}

void closingSequence(const Services& services) {
  closingCastPage(services.console);
  closingCrewPage(services.console);
  // The pictures appear in the order of this list.
  for (const SponsorPicture picture :
       {SponsorPicture::Antacid, SponsorPicture::MenuRobot,
        SponsorPicture::CrewPortrait, SponsorPicture::Zoo}) {
    showSponsorPicture(services, picture);
  }
  finalNotice(services.console);
}

}  // namespace orvak
