// The command line of each program, fuzzed. Beyond memory and UB errors it
// aborts when the parser breaks a rule:
//  - the same arguments always give the same answer;
//  - a bad command line is one line that starts with the program's name,
//    and nothing else is set by it;
//  - a good one holds only values in their ranges (volume 0 to 100, a
//    scale of at least 1, no empty file name);
//  - "--name=value" and "--name value" mean the same.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/Options.h"
#include "tests/fuzz/FuzzSupport.h"

namespace orvak {
namespace {

using fuzz::check;

constexpr Program kPrograms[] = {Program::Window, Program::Terminal,
                                 Program::Headless};

ParsedOptions parse(Program program, const std::vector<std::string>& words) {
  std::vector<const char*> argv{"orvak9"};
  for (const std::string& word : words) {
    argv.push_back(word.c_str());
  }
  argv.push_back(nullptr);
  return parseOptions(program, static_cast<int>(words.size() + 1), argv.data());
}

void checkParsed(Program program, const ParsedOptions& parsed) {
  if (!parsed.error.empty()) {
    const std::string start = std::string(programName(program)) + ": ";
    check(parsed.error.starts_with(start),
          "an error without the program's name");
    check(parsed.error.find('\n') == std::string::npos,
          "an error of more than one line");
    return;
  }
  const PlayOptions& options = parsed.options;
  check(options.volumePercent >= 0 && options.volumePercent <= 100,
        "a volume out of range");
  check(!options.scale || *options.scale >= 1, "a scale below 1");
  check(!options.transcriptPath || !options.transcriptPath->empty(),
        "an empty transcript name");
  check(!options.bitmapPath || !options.bitmapPath->empty(),
        "an empty bitmap name");
  check(!options.screenshotsFolder || !options.screenshotsFolder->empty(),
        "an empty screenshots folder");
}

}  // namespace
}  // namespace orvak

// The first byte picks the program; the rest are the arguments, split at
// each zero byte. Option names are short words, so a byte of 0x01 to 0x10
// stands for one of the real ones, to reach their values.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  using namespace orvak;
  static constexpr std::string_view kNames[] = {
      "--help",   "--version",     "--mute",       "--volume",   "--fullscreen",
      "--scale",  "--screenshots", "--transcript", "--pictures", "--pages",
      "--colors", "--tones",       "--bitmap",     "-h",         "--",
      "-"};
  if (size == 0) {
    return 0;
  }
  const Program program = kPrograms[data[0] % std::size(kPrograms)];
  std::vector<std::string> words(1);
  for (std::size_t at = 1; at < size; ++at) {
    const std::uint8_t byte = data[at];
    if (byte == 0) {
      words.emplace_back();
    } else if (byte <= std::size(kNames)) {
      words.back() += kNames[byte - 1];
    } else {
      words.back() += static_cast<char>(byte);
    }
  }
  const ParsedOptions parsed = parse(program, words);
  checkParsed(program, parsed);
  const ParsedOptions again = parse(program, words);
  check(again.error == parsed.error && again.options == parsed.options,
        "the same arguments gave another answer");

  // Each "--name=value" of an option that takes a value, split in two.
  static constexpr std::string_view kValued[] = {
      "--volume",     "--scale",    "--screenshots",
      "--transcript", "--pictures", "--bitmap"};
  const auto valued = [](std::string_view name) {
    return std::find(std::begin(kValued), std::end(kValued), name) !=
           std::end(kValued);
  };
  std::vector<std::string> split;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    const std::size_t equals = word.find('=');
    const std::string_view name = std::string_view(word).substr(0, equals);
    if (equals == std::string::npos && valued(word) && i + 1 < words.size()) {
      // The next word is this option's value, whatever it looks like.
      split.push_back(word);
      split.push_back(words[++i]);
    } else if (equals != std::string::npos && valued(name)) {
      split.emplace_back(name);
      split.push_back(word.substr(equals + 1));
    } else {
      split.push_back(word);
    }
  }
  if (parsed.error.empty()) {
    const ParsedOptions apart = parse(program, split);
    check(apart.error.empty() && apart.options == parsed.options,
          "--name=value and --name value differ");
  }
  return 0;
}
