#include "app/Transcript.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "app/Options.h"

namespace orvak {

namespace {

// Opens `path` to append to without waiting: a named pipe that no program
// reads would otherwise hold the game before it starts. Once open, writes
// wait as usual.
std::FILE* openForAppending(const std::string& path) {
  const int fd =
      open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC,
           0666);
  if (fd < 0) {
    return nullptr;
  }
  const int flags = fcntl(fd, F_GETFL);
  std::FILE* file = nullptr;
  if (flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0) {
    file = fdopen(fd, "a");
  }
  if (file == nullptr) {
    const int error = errno;
    close(fd);
    errno = error;
  }
  return file;
}

}  // namespace

Transcript::Transcript(const std::string& path)
    : path_(path),
      file_(openForAppending(path), &std::fclose),
      view_(codePage_, /*unicode=*/true) {
  if (!file_) {
    if (errno == ENXIO) {
      error_ = "cannot write the transcript to '" + path_ +
               "': it is a pipe that no program reads";
    }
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
                       const std::function<RunResult(const RunHooks&)>& play,
                       RunHooks hooks) {
  std::optional<Transcript> transcript;
  if (path) {
    transcript.emplace(*path);
    if (transcript->failed()) {
      std::cerr << program << ": " << transcript->error() << '\n';
      return kUsageStatus;
    }
  }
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
