// orvak9-headless as a program: how it takes its input and writes its
// files.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

using orvak::Ran;

// The caller opens both descriptors and closes them after the run.
Ran run(const std::vector<std::string>& arguments, int input, int output) {
  return orvak::runProgram(ORVAK9_HEADLESS_PATH, arguments, input, output);
}

class HeadlessProgramTest : public orvak::ProgramTest {};

TEST_F(HeadlessProgramTest, InputIsReadOnlyAsFarAsTheGameTakesIt) {
  // Three pages turned, then the call left unanswered: an ending. The
  // lines after it are never read, however many there are.
  const std::string answers = "\n\n\nN\n";
  std::string rest;
  // At 15 bytes a line this is 1,500,000 bytes, so a program that read ahead in blocks would show
  // it in the offset below.
  for (int line = 0; line < 100000; ++line) {
    rest += "LEFT FOR LATER\n";
  }
  const int input = inputOf(answers + rest);
  const Ran ran = run({}, input, null_);
  EXPECT_EQ(ran.status, 0) << ran.errors;
  // Seeking by 0 from the current place moves nothing and yields the offset. The program's reads
  // advance the same offset, as the open file is shared, so it must stand at 5, just after the
  // answers.
  EXPECT_EQ(lseek(input, 0, SEEK_CUR), static_cast<off_t>(answers.size()));
  close(input);
}

TEST_F(HeadlessProgramTest, AFileThatCannotBeWrittenIsAFailure) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    // Puts /dev/full on standard output in place of null_, so that the page itself cannot be
    // written.
    bool stdoutFull;
    // Looked for anywhere in the errors, so a case may give only part of the line.
    const char* message;
  };
  const std::string missing = (folder_ / "missing" / "page.png").string();
  const std::string pipe = (folder_ / "pipe").string();
  // Nothing opens the pipe for reading. A plain blocking open for writing would wait for a reader
  // and hang the run.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // Needs a name of its own because the case keeps only a pointer to its characters.
  const std::string noReader = "orvak9-headless: cannot write the bitmap to '" +
                               pipe + "': it is a pipe that no program reads\n";
  const Case cases[] = {
      {"bitmap to a named pipe that nobody reads",
       {"--bitmap", pipe},
       false,
       noReader.c_str()},
      {"bitmap on a full disk",
       {"--bitmap", "/dev/full"},
       false,
       "cannot write the bitmap to '/dev/full'"},
      {"bitmap in no folder",
       {"--bitmap", missing},
       false,
       "cannot write the bitmap"},
      {"page on a full disk",
       {},
       true,
       "cannot write the page to standard output: No space left on device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The skip returns from the whole test, so the pipe and missing folder cases are left out too.
    if (!fs::exists("/dev/full")) {
      GTEST_SKIP() << "no /dev/full";
    }
    const int input = inputOf("\n\n\nN\n");
    const int full = open("/dev/full", O_WRONLY);
    const Ran ran = run(c.arguments, input, c.stdoutFull ? full : null_);
    close(full);
    close(input);
    EXPECT_EQ(ran.status, 2);
    EXPECT_NE(ran.errors.find(c.message), std::string::npos) << ran.errors;
    // The first line break must be the last character, which means exactly one line. Empty errors
    // would pass this line alone, since both sides become npos; the search above rules them out.
    EXPECT_EQ(ran.errors.find('\n'), ran.errors.size() - 1) << ran.errors;
  }
  // Fails if a run removed the device, as deleting a half-written output file could do.
  EXPECT_TRUE(fs::exists("/dev/full"));
}

TEST_F(HeadlessProgramTest, TheBitmapIsNeverWrittenOverThePage) {
  // Refused before the game starts, so the page's file stays as it was.
  const fs::path page = folder_ / "page.txt";
  // Three names for one open file, two through the system and one by its own path, so comparing
  // the text of the names would not be enough.
  for (const std::string& bitmap :
       {std::string("/dev/stdout"), std::string("/proc/self/fd/1"),
        page.string()}) {
    SCOPED_TRACE(bitmap);
    // Emptied anew for each name, so the size of 0 below speaks for this run alone.
    const int output = open(page.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int input = inputOf("\n\n\nN\n");
    const Ran ran = run({"--bitmap", bitmap}, input, output);
    close(input);
    close(output);
    EXPECT_EQ(ran.status, 2);
    EXPECT_EQ(ran.errors, "orvak9-headless: cannot write the bitmap to '" +
                              bitmap +
                              "': it is the standard output, where the page "
                              "goes\n");
    EXPECT_EQ(fs::file_size(page), 0u);
  }
}

}  // namespace
