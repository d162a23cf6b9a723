#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/Options.h"
#include "platform/Run.h"

#include "platform/core/Screen.h"
#include "platform/page/PageView.h"
#include "platform/text/CodePage437.h"

namespace orvak {

// A record of a game for the player to keep: the page as it stands each
// time the game starts a read, appended as UTF-8 text to a file. Each page
// is written as it comes, without waiting: a file that cannot take it yet
// (a pipe whose reader is slow) holds it back until it can, and one that
// falls far behind is given up, so the game never waits for its record.
// Every write and the close are checked; after the first failure nothing
// more is written and error() says what went wrong.
class Transcript {
 public:
  // Opens `path` for appending (a record of several games grows); when it
  // cannot be opened, or is a named pipe that nobody reads, failed() is
  // true at once.
  explicit Transcript(const std::string& path);
  ~Transcript();
  Transcript(const Transcript&) = delete;
  Transcript& operator=(const Transcript&) = delete;

  // "--- read N ---", then the page's rows down to the last one with
  // anything on it, and the picture's words when it has them.
  void append(const Screen& page);
  // Writes what is held back, waiting a few seconds for room when `wait`,
  // and closes the file; false when any write or the close failed, or
  // pages were left unwritten.
  bool close(bool wait = true);

  bool failed() const { return !error_.empty(); }
  // One line: which file, and the system's reason.
  const std::string& error() const { return error_; }

 private:
  void fail(int error);
  void giveUp(std::string_view why);
  // Writes what the file can take of behind_ now, or within mostWaitMs.
  void writeBehind(int mostWaitMs);

  std::string path_;
  int fd_ = -1;
  // Pages the file has not taken yet.
  std::string behind_;
  CodePage437 codePage_;
  PageView view_;
  int reads_ = 0;
  std::string error_;
};

// What the terminal and window mains do around a run for --transcript: a
// file that cannot be opened is one line on stderr and status 2 before the
// game starts; otherwise `play` gets the hooks that record each page (none
// without a path) and plays. Its result ends the program as finishRun has
// it, except that a transcript whose write or close failed is one line on
// stderr, after the device has given the terminal back, and status 2 when
// the game itself ended well.
// `hooks` are those of the run besides (its key log).
int playWithTranscript(std::string_view program,
                       const std::optional<std::string>& path,
                       const std::function<RunResult(const RunHooks&)>& play,
                       RunHooks hooks = {});

// The terminal's and the window's run: its key log (--record, --replay,
// playWithKeyLog) around its transcript (--transcript), on the real
// clock's whole milliseconds.
int playRecorded(std::string_view program,
                 const PlayOptions& options,
                 const std::function<RunResult(const RunHooks&)>& play);

}  // namespace orvak
