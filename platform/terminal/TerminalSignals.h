#pragma once

#include <termios.h>

#include <csignal>
#include <string_view>
#include <vector>

namespace orvak {

// The signals that reach the terminal edition from outside, turned into
// bytes on a pipe so that the game's wait can see them next to the keys:
// SIGTERM, SIGHUP and SIGINT (end the program), SIGTSTP (stop like Ctrl+Z),
// SIGCONT (continued after a stop) and SIGWINCH (the window changed size).
// A crash (SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL) writes the bytes that
// give the terminal back and sets its mode back, with async-signal-safe
// calls only, before the program dies by its signal.
//
// Signal handlers can reach only static storage, so one instance at a time
// holds the process's handlers; the constructor puts them in, the
// destructor puts the earlier ones back.
class TerminalSignals {
 public:
  static constexpr int kEnding[] = {SIGTERM, SIGHUP, SIGINT};
  static constexpr int kCrashes[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
  // The longest restoring text a crash can write.
  static constexpr std::size_t kMostRestoreBytes = 256;

  TerminalSignals();
  ~TerminalSignals();
  TerminalSignals(const TerminalSignals&) = delete;
  TerminalSignals& operator=(const TerminalSignals&) = delete;

  // Readable while signals wait to be taken.
  int fd() const;
  // The signals that came since the last call, in order.
  std::vector<int> take();

  // What a crash does for the terminal on `fd`: write `restore` (cut to
  // kMostRestoreBytes) and set `mode`.
  void armCrashRestore(int fd, std::string_view restore, const termios& mode);
  void disarmCrashRestore();

  // Stops the process as the terminal's suspend key does and returns once
  // it is continued. The caller gives the terminal back first.
  void stopProcess();
};

}  // namespace orvak
