#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "app/Options.h"
#include "platform/Run.h"
#include "platform/core/LoggedKey.h"
#include "platform/keylog/KeyLog.h"
#include "platform/text/CodePage437.h"

namespace orvak {

// A run's key log as it is played, written to a file a line per key, each
// line flushed as the key is taken: a program killed in the middle leaves
// the log of every key up to its last. Every write and the close are
// checked; after the first failure nothing more is written and error()
// says what went wrong.
class KeyLogFile {
 public:
  // Creates `path` (or empties it) and writes the header; when it cannot,
  // failed() is true at once.
  explicit KeyLogFile(const std::string& path);

  void append(const LoggedKey& logged);
  bool close();

  bool failed() const { return !error_.empty(); }
  // One line: which file, and the system's reason.
  const std::string& error() const { return error_; }

 private:
  void write(const std::string& line);
  void fail();

  std::string path_;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_;
  CodePage437 codePage_;
  std::string error_;
};

// The log in `path`, or one line saying why it is none: the file and, for
// a text that is no key log, the line.
std::variant<KeyLog, std::string> readKeyLogFile(const std::string& path);

// What every main does around a run for --record and --replay: a log to
// replay that is none, or a record that cannot be created, is one line on
// stderr and status 2 before the game starts. Otherwise `play` gets hooks
// that replay and record (none without either option) and returns the
// program's status; a record whose write or close failed is one line on
// stderr and status 2 where the game itself ended well. A real clock's
// moments are kept to whole milliseconds.
int playWithKeyLog(std::string_view program,
                   const PlayOptions& options,
                   bool wholeMilliseconds,
                   const std::function<int(const RunHooks&)>& play);

}  // namespace orvak
