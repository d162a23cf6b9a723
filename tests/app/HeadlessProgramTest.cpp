// orvak9-headless as a program: how it takes its input and writes its
// files.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Ran {
  int status = -1;
  std::string errors;
};

// Runs the program with `input` as its standard input and `output` as its
// standard output; what it says on standard error comes back.
Ran run(const std::vector<std::string>& arguments, int input, int output) {
  const fs::path errorsFile = fs::path(testing::TempDir()) /
                              ("headless-errors-" + std::to_string(getpid()));
  const pid_t child = fork();
  if (child == 0) {
    const int errors =
        open(errorsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(input, STDIN_FILENO);
    dup2(output, STDOUT_FILENO);
    dup2(errors, STDERR_FILENO);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(ORVAK9_HEADLESS_PATH));
    for (const std::string& argument : arguments) {
      argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  Ran ran;
  int status = 0;
  waitpid(child, &status, 0);
  ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::ifstream in(errorsFile);
  ran.errors.assign(std::istreambuf_iterator<char>(in), {});
  fs::remove(errorsFile);
  return ran;
}

class HeadlessProgramTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(testing::TempDir()) /
              ("headless-program-" + std::to_string(getpid()));
    fs::create_directories(folder_);
    null_ = open("/dev/null", O_RDWR);
  }
  void TearDown() override {
    close(null_);
    fs::remove_all(folder_);
  }
  int inputOf(const std::string& text) {
    const fs::path path = folder_ / "input";
    std::ofstream(path, std::ios::binary) << text;
    return open(path.c_str(), O_RDONLY);
  }
  fs::path folder_;
  int null_ = -1;
};

TEST_F(HeadlessProgramTest, InputIsReadOnlyAsFarAsTheGameTakesIt) {
  // Three pages turned, then the call left unanswered: an ending. The
  // lines after it are never read, however many there are.
  const std::string answers = "\n\n\nN\n";
  std::string rest;
  for (int line = 0; line < 100000; ++line) {
    rest += "LEFT FOR LATER\n";
  }
  const int input = inputOf(answers + rest);
  const Ran ran = run({}, input, null_);
  EXPECT_EQ(ran.status, 0) << ran.errors;
  EXPECT_EQ(lseek(input, 0, SEEK_CUR), static_cast<off_t>(answers.size()));
  close(input);
}

TEST_F(HeadlessProgramTest, AFileThatCannotBeWrittenIsAFailure) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    bool stdoutFull;
    const char* message;
  };
  const std::string missing = (folder_ / "missing" / "page.png").string();
  const Case cases[] = {
      {"bitmap on a full disk",
       {"--bitmap", "/dev/full"},
       false,
       "cannot write the bitmap to '/dev/full'"},
      {"bitmap in no folder",
       {"--bitmap", missing},
       false,
       "cannot write the bitmap"},
      {"page on a full disk", {}, true, "cannot write the page"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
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
    EXPECT_EQ(ran.errors.find('\n'), ran.errors.size() - 1) << ran.errors;
  }
  EXPECT_TRUE(fs::exists("/dev/full"));
}

}  // namespace
