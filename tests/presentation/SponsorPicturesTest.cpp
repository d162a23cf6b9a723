#include "presentation/SponsorPictures.h"

#include <gtest/gtest.h>

#include "presentation/TitleSequence.h"
#include "tests/presentation/PresentationTestSupport.h"

namespace orvak {
namespace {

using testsupport::rowProfile;
using testsupport::runThenEnd;
using testsupport::SnapshotDevice;

// The crew portrait is the title's starship, pixel for pixel: below the
// two title rows both graphics pages are the same, and under the
// portrait's single caption row the second row stays empty.
TEST(CrewPortraitTest, SameStarshipAsTheTitle) {
  SnapshotDevice title;
  ASSERT_EQ(
      runThenEnd(title,
                 [](const Services& services) { titleSequence(services); })
          .status,
      0);
  SnapshotDevice portrait;
  ASSERT_EQ(
      runThenEnd(portrait,
                 [](const Services& services) {
                   // Follows the robot on its cleared page, whose
                   // drawing left the last point on the right eye.
                   showSponsorPicture(services, SponsorPicture::MenuRobot);
                   showSponsorPicture(services, SponsorPicture::CrewPortrait);
                 })
          .status,
      0);
  ASSERT_NE(title.lastGraphics(), nullptr);
  ASSERT_NE(portrait.lastGraphics(), nullptr);
  const Bitmap& fromTitle = title.lastGraphics()->bitmap();
  const Bitmap& fromPortrait = portrait.lastGraphics()->bitmap();
  EXPECT_EQ(rowProfile(fromPortrait, 8, 15), "");
  EXPECT_EQ(rowProfile(fromPortrait, 16, 199), rowProfile(fromTitle, 16, 199));
  EXPECT_EQ(portrait.lastGraphics()->rowText(1),
            "THE CREW OF THE STARSHIP WANDERLUST");
  // No siren before the portrait: the only tones were the title's.
  EXPECT_TRUE(portrait.toneLog().empty());
}

}  // namespace
}  // namespace orvak
