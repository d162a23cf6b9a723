#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace orvak {

struct Ran {
  // The exit status, or 128 + the signal that ended it; -1 for a program
  // that did not end within a minute (it is killed).
  int status = -1;
  std::string errors;
};

// Runs the program at `path` with `arguments`, `input` as its standard input
// and `output` as its standard output; what it says on standard error comes
// back.
Ran runProgram(const std::string& path,
               const std::vector<std::string>& arguments,
               int input,
               int output);

// A folder of its own for each test, and /dev/null to read or write.
class ProgramTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A file holding `text`, opened for reading.
  int inputOf(const std::string& text);

  std::filesystem::path folder_;
  int null_ = -1;
};

}  // namespace orvak
