#include "app/Transcript.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>

#include "app/KeyLogFile.h"
#include "app/Options.h"
#include "platform/OutputFile.h"

namespace orvak {

namespace {

// A transcript the program reading it has not taken this far behind the
// game is given up: the game never waits for it.
constexpr std::size_t kMostBehindBytes = 1 << 20;
// At the end of a game that ended well, what is left waits this long for a
// reader that takes nothing.
constexpr int kLastPagesMs = 5000;

}  // namespace

Transcript::Transcript(const std::string& path)
    : path_(path), view_(codePage_, /*unicode=*/true) {
  // Written without blocking: a named pipe that nobody reads fails at once,
  // and one whose reader falls behind holds the pages back, never the game.
  fd_ = openOutputFile(path, O_APPEND | O_CREAT | O_CLOEXEC, 0666,
                       /*keepNonBlocking=*/true);
  if (fd_ < 0) {
    fail(errno);
  }
}

Transcript::~Transcript() {
  if (fd_ >= 0) {
    ::close(fd_);
  }
}

void Transcript::fail(int error) {
  if (error_.empty()) {
    error_ = "cannot write the transcript to '" + path_ +
             "': " + outputFailure(error);
  }
}

void Transcript::giveUp(std::string_view why) {
  if (error_.empty()) {
    error_ =
        "cannot write the transcript to '" + path_ + "': " + std::string(why);
  }
}

void Transcript::writeBehind(int mostWaitMs) {
  // Written at every page, so a game that ends by a signal keeps its record
  // and a full disk shows at the read it happened.
  const WriteOutcome outcome =
      writeBytes(fd_, behind_, WriteLimits{.mostWaitMs = mostWaitMs});
  behind_.erase(0, outcome.bytes);
  if (outcome.error != 0) {
    fail(outcome.error);
  }
}

void Transcript::append(const Screen& page) {
  if (failed()) {
    return;
  }
  behind_ +=
      "--- read " + std::to_string(++reads_) + " ---\n" + view_.pageText(page);
  writeBehind(0);
  if (!failed() && behind_.size() > kMostBehindBytes) {
    giveUp("the program reading it does not keep up");
  }
}

bool Transcript::close(bool wait) {
  if (fd_ >= 0) {
    if (!failed() && !behind_.empty()) {
      writeBehind(wait ? kLastPagesMs : 0);
      if (!failed() && !behind_.empty()) {
        giveUp("the program reading it does not keep up");
      }
    }
    // A file taken away while the game played kept the pages only as long
    // as the game held it open: the record is gone, which is no success.
    struct stat status {};
    if (!failed() && fstat(fd_, &status) == 0 && S_ISREG(status.st_mode) &&
        status.st_nlink == 0) {
      giveUp("it was deleted while the game played");
    }
    if (::close(fd_) != 0) {
      fail(errno);
    }
    fd_ = -1;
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
  // After a signal the pages left wait for nobody.
  if (transcript && !transcript->close(!result.signal)) {
    std::cerr << program << ": " << transcript->error() << '\n';
    if (result.fault.empty() && !result.signal) {
      return kUsageStatus;
    }
  }
  return finishRun(program, result);
}

int playRecorded(std::string_view program,
                 const PlayOptions& options,
                 const std::function<RunResult(const RunHooks&)>& play) {
  return playWithKeyLog(program, options, /*wholeMilliseconds=*/true,
                        [&](const RunHooks& logHooks) {
                          return playWithTranscript(
                              program, options.transcriptPath, play, logHooks);
                        });
}

}  // namespace orvak
