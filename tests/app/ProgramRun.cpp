/*
 * Starts a program as a child process, waits for it with a time limit and hands back its exit
 * status and error output. ProgramTest gives the tests a scratch folder and descriptors to pass as
 * the child's input and output; runProgram leaves those open for the caller to close.
 */
#include "tests/app/ProgramRun.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace orvak {

namespace fs = std::filesystem;

constexpr int kMostRunMs = 60'000;

Ran runProgram(const std::string& path,
               const std::vector<std::string>& arguments,
               int input,
               int output) {
  // Named after this process, so two calls at the same time within one process would share the
  // file.
  const fs::path errorsFile = fs::path(testing::TempDir()) /
                              ("program-errors-" + std::to_string(getpid()));
  const pid_t child = fork();
  if (child == 0) {
    const int errors =
        open(errorsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Copies made by dup2 stay open across execv, even when the caller's descriptor is
    // close-on-exec.
    dup2(input, STDIN_FILENO);
    dup2(output, STDOUT_FILENO);
    dup2(errors, STDERR_FILENO);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& argument : arguments) {
      argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  Ran ran;
  // A program that hangs fails its test instead of holding the suite.
  const int pidFd = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
  pollfd ended{pidFd, POLLIN, 0};
  const bool done = poll(&ended, 1, kMostRunMs) == 1;
  close(pidFd);
  if (!done) {
    kill(child, SIGKILL);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // `done` is asked first: a child killed above would otherwise give 128 + 9 = 137.
  ran.status = !done               ? -1
               : WIFEXITED(status) ? WEXITSTATUS(status)
                                   : 128 + WTERMSIG(status);
  std::ifstream in(errorsFile);
  ran.errors.assign(std::istreambuf_iterator<char>(in), {});
  fs::remove(errorsFile);
  return ran;
}

void ProgramTest::SetUp() {
  folder_ = fs::path(testing::TempDir()) /
            ("program-test-" + std::to_string(getpid()));
  fs::create_directories(folder_);
  null_ = open("/dev/null", O_RDWR);
}

void ProgramTest::TearDown() {
  close(null_);
  fs::remove_all(folder_);
}

int ProgramTest::inputOf(const std::string& text) {
  const fs::path path = folder_ / "input";
  // The temporary stream closes at the end of this statement, so the text is in the file before it
  // is opened for reading.
  std::ofstream(path, std::ios::binary) << text;
  return open(path.c_str(), O_RDONLY);
}

}  // namespace orvak
