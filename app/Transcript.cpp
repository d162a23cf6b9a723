#include "app/Transcript.h"

#include <cerrno>
#include <cstring>
#include <iostream>

#include "app/Options.h"

namespace orvak {

Transcript::Transcript(const std::string& path)
    : path_(path),
      file_(std::fopen(path.c_str(), "a"), &std::fclose),
      view_(codePage_, /*unicode=*/true) {
  if (!file_) {
    fail();
  }
}

void Transcript::fail() {
  if (error_.empty()) {
    error_ = "cannot write the transcript to '" + path_ +
             "': " + std::strerror(errno);
  }
}

void Transcript::append(const Screen& page) {
  if (failed()) {
    return;
  }
  const std::string text =
      "--- read " + std::to_string(++reads_) + " ---\n" + view_.pageText(page);
  // Flushed at every page, so a game that ends by a signal keeps its
  // record and a full disk shows at the read it happened.
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), file_.get()) != text.size() ||
      std::fflush(file_.get()) != 0) {
    fail();
  }
}

bool Transcript::close() {
  if (file_) {
    errno = 0;
    if (std::fclose(file_.release()) != 0) {
      fail();
    }
  }
  return !failed();
}

int playWithTranscript(std::string_view program,
                       const std::optional<std::string>& path,
                       const std::function<RunResult(const RunHooks&)>& play) {
  std::optional<Transcript> transcript;
  if (path) {
    transcript.emplace(*path);
    if (transcript->failed()) {
      std::cerr << program << ": " << transcript->error() << '\n';
      return kUsageStatus;
    }
  }
  RunHooks hooks;
  if (transcript) {
    hooks.atRead = [&transcript](const Screen& page) {
      transcript->append(page);
    };
  }
  const RunResult result = play(hooks);
  if (transcript && !transcript->close()) {
    std::cerr << program << ": " << transcript->error() << '\n';
    if (result.fault.empty() && !result.signal) {
      return kUsageStatus;
    }
  }
  return finishRun(program, result);
}

}  // namespace orvak
