#include "platform/page/PixelPresenter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string_view>
#include <vector>

#include "platform/page/BlinkAreas.h"
#include "platform/page/Palette.h"

namespace orvak {
namespace {

constexpr WindowSize kSize{1000, 600};  // wide: black bars at the sides

void putText(Screen& screen, std::string_view text) {
  for (const char byte : text) {
    screen.putByte(static_cast<std::uint8_t>(byte));
  }
}

// The output pixel at (x, y) as 0xRRGGBB, whatever its format; an Rgba8888
// pixel must be opaque.
std::uint32_t pixelAt(const PixelPresenter& picture,
                      PixelFormat format,
                      int x,
                      int y) {
  const std::uint8_t* row =
      picture.pixels() + static_cast<std::ptrdiff_t>(y) * picture.pitchBytes();
  if (format == PixelFormat::Xrgb8888) {
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
    return pixel & 0xFFFFFF;
  }
  const std::uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * 4;
  EXPECT_EQ(p[3], 0xFF);
  return static_cast<std::uint32_t>(p[0]) << 16 |
         static_cast<std::uint32_t>(p[1]) << 8 | p[2];
}

// How many output pixels differ from what a new presenter draws of `page`
// in `phase`.
int differingFromFresh(const PixelPresenter& picture,
                       PixelFormat format,
                       const Screen& page,
                       BlinkPhase phase) {
  PixelPresenter fresh(format);
  fresh.present(&page, phase, picture.size());
  int differing = 0;
  for (int y = 0; y < picture.size().heightPixels; ++y) {
    for (int x = 0; x < picture.size().widthPixels; ++x) {
      differing +=
          pixelAt(picture, format, x, y) != pixelAt(fresh, format, x, y);
    }
  }
  return differing;
}

// A page with blinking words beside steady ones, and the cursor below.
Screen blinkingPage() {
  Screen screen;
  putText(screen, "HELLO ");
  screen.setColor(blinking(Color::Red));
  putText(screen, "THE END");
  screen.setColor(Color::LightGrey);
  screen.endLine();
  screen.showCursor(true);
  return screen;
}

TEST(PixelPresenterTest, ThePageIsScaledIntoTheOutputInEitherFormat) {
  Screen screen;
  screen.setColor(Color::Yellow);
  screen.putByte('A');  // yellow on black in the first cell
  Frame frame;
  renderPage(screen, BlinkPhase{}, frame);
  PageScaler scaler;
  const PixelRect inside = letterbox(kSize.widthPixels, kSize.heightPixels);
  scaler.configure(frame.widthPixels, frame.heightPixels, inside);
  std::vector<std::uint32_t> scaled(
      static_cast<std::size_t>(kSize.widthPixels * kSize.heightPixels),
      kPalette[0]);
  scaler.scale(frame, inside, scaled.data(), kSize.widthPixels);
  EXPECT_GT(inside.x, 0);

  for (const PixelFormat format :
       {PixelFormat::Xrgb8888, PixelFormat::Rgba8888}) {
    SCOPED_TRACE(static_cast<int>(format));
    PixelPresenter picture(format);
    const std::vector<PixelRect> all = {
        PixelRect{0, 0, kSize.widthPixels, kSize.heightPixels}};
    EXPECT_EQ(picture.present(&screen, BlinkPhase{}, kSize), all);
    int differing = 0;
    for (int y = 0; y < kSize.heightPixels; ++y) {
      for (int x = 0; x < kSize.widthPixels; ++x) {
        differing +=
            pixelAt(picture, format, x, y) !=
            scaled[static_cast<std::size_t>(y * kSize.widthPixels + x)];
      }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(pixelAt(picture, format, 0, 0), kPalette[0]);
  }
}

TEST(PixelPresenterTest, OnlyWhatChangedIsSentAgain) {
  Screen screen;
  PixelPresenter picture(PixelFormat::Rgba8888);
  picture.present(&screen, BlinkPhase{}, kSize);
  EXPECT_TRUE(picture.present(&screen, BlinkPhase{}, kSize).empty());

  screen.putByte('X');
  const std::vector<PixelRect> changed =
      picture.present(&screen, BlinkPhase{}, kSize);
  ASSERT_EQ(changed.size(), 1u);
  const PixelRect inside = letterbox(kSize.widthPixels, kSize.heightPixels);
  // One cell of 80x25, give or take the pixel it shares with its neighbours.
  EXPECT_LE(changed.front().widthPixels, inside.widthPixels / 80 + 2);
  EXPECT_LE(changed.front().heightPixels, inside.heightPixels / 25 + 2);

  // A new size, and an output that lost its pixels, take everything.
  const WindowSize smaller{kSize.widthPixels, kSize.heightPixels - 1};
  const std::vector<PixelRect> all = {
      PixelRect{0, 0, smaller.widthPixels, smaller.heightPixels}};
  EXPECT_EQ(picture.present(&screen, BlinkPhase{}, smaller), all);
  picture.invalidate();
  EXPECT_EQ(picture.present(&screen, BlinkPhase{}, smaller), all);
  picture.invalidate();
  EXPECT_EQ(picture.blink(&screen, BlinkPhase{}, smaller), all);
  EXPECT_EQ(
      differingFromFresh(picture, PixelFormat::Rgba8888, screen, BlinkPhase{}),
      0);
}

TEST(PixelPresenterTest, BeforeAnyPageTheOutputIsBlack) {
  PixelPresenter picture(PixelFormat::Xrgb8888);
  picture.present(nullptr, BlinkPhase{}, WindowSize{64, 48});
  for (int y = 0; y < 48; y += 7) {
    for (int x = 0; x < 64; x += 5) {
      EXPECT_EQ(pixelAt(picture, PixelFormat::Xrgb8888, x, y), kPalette[0]);
    }
  }
  EXPECT_FALSE(picture.changesAt(BlinkPhase{false, false}));
  EXPECT_EQ(picture.nextChange(Nanos(0)), kForever);
}

// Through the phases a page at a prompt goes through, each blink edge sends
// the blinking cells that changed, no more, and leaves the output as a new
// presenter draws the page in that phase.
TEST(PixelPresenterTest, BlinkEdgesSendTheBlinkingCellsThatChanged) {
  const Screen screen = blinkingPage();
  const std::vector<PixelRect> cells = blinkingAreas(screen);
  ASSERT_EQ(cells.size(), 2u);  // THE END, then the cursor
  for (const PixelFormat format :
       {PixelFormat::Xrgb8888, PixelFormat::Rgba8888}) {
    SCOPED_TRACE(static_cast<int>(format));
    PixelPresenter picture(format);
    PageScaler scaler;
    scaler.configure(Frame::kWidthPixels, Frame::kTextHeightPixels,
                     letterbox(kSize.widthPixels, kSize.heightPixels));
    const PixelRect words = scaler.windowAreaOf(cells[0]);
    const PixelRect cursor = scaler.windowAreaOf(cells[1]);
    picture.present(&screen, BlinkPhase{true, true}, kSize);
    EXPECT_EQ(picture.nextChange(Nanos(0)), kCursorBlinkHalfPeriod);

    struct Case {
      BlinkPhase phase;
      std::vector<PixelRect> sent;
    };
    // Two rounds: the first scales each phase, the second copies what was
    // kept. The first visit of a phase sends every blinking area.
    const Case kCases[] = {
        {{true, false}, {words, cursor}},
        {{false, true}, {words, cursor}},
        {{false, false}, {words, cursor}},
        {{true, true}, {words, cursor}},
        {{true, false}, {cursor}},
        {{false, true}, {words, cursor}},
        {{false, false}, {cursor}},
        {{true, true}, {words, cursor}},
        {{true, true}, {}},
    };
    for (const Case& c : kCases) {
      SCOPED_TRACE(testing::Message()
                   << "characters " << c.phase.charactersShown << ", cursor "
                   << c.phase.cursorShown);
      EXPECT_EQ(picture.blink(&screen, c.phase, kSize), c.sent);
      EXPECT_EQ(differingFromFresh(picture, format, screen, c.phase), 0);
      EXPECT_FALSE(picture.changesAt(c.phase));
    }
  }
}

TEST(PixelPresenterTest, EachPhaseIsScaledOnceUntilTheNextPage) {
  Screen screen = blinkingPage();
  PixelPresenter picture(PixelFormat::Rgba8888);
  picture.present(&screen, BlinkPhase{true, true}, kSize);
  const auto cycle = [&] {
    for (const BlinkPhase phase :
         {BlinkPhase{true, false}, BlinkPhase{false, true},
          BlinkPhase{false, false}, BlinkPhase{true, true}}) {
      picture.blink(&screen, phase, kSize);
    }
  };
  const std::size_t presented = picture.scaledPixelCount();
  cycle();
  const std::size_t firstRound = picture.scaledPixelCount();
  EXPECT_GT(firstRound, presented);
  cycle();
  cycle();
  EXPECT_EQ(picture.scaledPixelCount(), firstRound);

  // A new page starts the phases afresh: its cells are not the old ones.
  putText(screen, "GO");
  picture.present(&screen, BlinkPhase{true, true}, kSize);
  const std::size_t newPage = picture.scaledPixelCount();
  cycle();
  EXPECT_GT(picture.scaledPixelCount(), newPage);
  EXPECT_EQ(differingFromFresh(picture, PixelFormat::Rgba8888, screen,
                               BlinkPhase{true, true}),
            0);
}

TEST(PixelPresenterTest, ASteadyPageNeverChangesWithTheBlink) {
  struct Case {
    const char* what;
    ScreenMode mode;
    bool cursor;
  };
  constexpr Case kCases[] = {
      {"text without a cursor", ScreenMode::TextMode, false},
      {"graphics with its steady cursor", ScreenMode::GraphicsMode, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Screen screen;
    screen.setMode(c.mode);
    putText(screen, "STEADY");
    screen.showCursor(c.cursor);
    PixelPresenter picture(PixelFormat::Xrgb8888);
    picture.present(&screen, BlinkPhase{}, kSize);
    EXPECT_FALSE(picture.changesAt(BlinkPhase{false, false}));
    EXPECT_EQ(picture.nextChange(Nanos(0)), kForever);
    EXPECT_TRUE(
        picture.blink(&screen, BlinkPhase{false, false}, kSize).empty());
  }
}

}  // namespace
}  // namespace orvak
