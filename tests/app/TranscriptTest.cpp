/*
 * Checks the record that a Transcript keeps of the screen at each read, and how it behaves when
 * its file fails. Pages are built directly on a Screen and appended, then the file is closed and
 * compared byte for byte. The failure tests use a folder that does not exist and a full device, to
 * tell a failed open from a failed write.
 */
#include "app/Transcript.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace orvak {
namespace {

Screen pageWith(std::string_view firstRow, std::string_view thirdRow) {
  Screen page;
  // The cast keeps a byte such as 0x82 at its value of 130 where plain char is signed.
  for (const char byte : firstRow) {
    page.putByte(static_cast<std::uint8_t>(byte));
  }
  page.endLine();
  page.endLine();
  for (const char byte : thirdRow) {
    page.putByte(static_cast<std::uint8_t>(byte));
  }
  return page;
}

std::string contentsOf(const std::string& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

class TranscriptTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests that run side by side out of each other's files.
    path_ =
        testing::TempDir() + "transcript-" + std::to_string(getpid()) + "-" +
        testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
    // Transcripts append, so a file left by an earlier run would end up in the comparison.
    std::remove(path_.c_str());
  }
  void TearDown() override { std::remove(path_.c_str()); }
  std::string path_;
};

TEST_F(TranscriptTest, EachReadAppendsThePageDownToItsLastUsedRow) {
  {
    // The inner block closes this stream, so its line is in the file before the transcript adds to
    // it.
    std::ofstream earlier(path_);
    earlier << "AN EARLIER GAME\n";
  }
  Transcript transcript(path_);
  // 0x82 is the code page's e acute, typed by a player at a prompt.
  transcript.append(pageWith("DO YOU WANT TO PLAY?", "? Y\x82"));
  Screen picture;
  picture.setMode(ScreenMode::GraphicsMode);
  picture.describePicture("A STARSHIP ABOVE THE CURVE OF A PLANET");
  transcript.append(picture);
  ASSERT_TRUE(transcript.close()) << transcript.error();
  // The empty second row stays because a used row follows it, while the unused rows below the
  // third are dropped. The single byte 0x82 comes out as é, and the graphics page as its
  // description in brackets.
  EXPECT_EQ(contentsOf(path_),
            "AN EARLIER GAME\n"
            "--- read 1 ---\n"
            "DO YOU WANT TO PLAY?\n"
            "\n"
            "? Y\u00e9\n"
            "--- read 2 ---\n"
            "[PICTURE: A STARSHIP ABOVE THE CURVE OF A PLANET]\n");
}

TEST_F(TranscriptTest, AFileThatCannotBeOpenedIsAFailureAtOnce) {
  Transcript transcript(testing::TempDir() + "no-such-folder/t.txt");
  EXPECT_TRUE(transcript.failed());
  EXPECT_NE(transcript.error().find("No such file or directory"),
            std::string::npos)
      << transcript.error();
  // Appending after a failure must do no harm, and close() still has to report it.
  transcript.append(Screen{});
  EXPECT_FALSE(transcript.close());
}

TEST(TranscriptFullDiskTest, AFailedWriteIsReportedOnceAndStopsTheRecord) {
  Transcript transcript("/dev/full");
  // Opening /dev/full succeeds and only writing fails, so the failure first shows in append(),
  // before any close().
  ASSERT_FALSE(transcript.failed()) << transcript.error();
  transcript.append(pageWith("FIRST", ""));
  EXPECT_TRUE(transcript.failed());
  EXPECT_EQ(transcript.error(),
            "cannot write the transcript to '/dev/full': No space left on "
            "device");
  // The second page must neither clear the failure nor change its message.
  transcript.append(pageWith("SECOND", ""));
  EXPECT_FALSE(transcript.close());
  EXPECT_EQ(transcript.error(),
            "cannot write the transcript to '/dev/full': No space left on "
            "device");
}

}  // namespace
}  // namespace orvak
