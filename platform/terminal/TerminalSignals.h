#pragma once

#include <termios.h>

#include <csignal>
#include <string_view>
#include <vector>

namespace orvak {

// A signal as the game's wait takes it.
struct TakenSignal {
  int signal = 0;
  // Sent by the terminal for a key typed at it (Ctrl+C, Ctrl+Z in its own
  // line mode), not by a program.
  bool typed = false;
  friend constexpr bool operator==(const TakenSignal&,
                                   const TakenSignal&) = default;
};

// The signals that reach the terminal edition from outside, turned into
// bytes on a pipe so that the game's wait can see them next to the keys:
// every signal whose default action ends the process (kEnding; the
// program gives the terminal back and then dies by it), SIGTSTP (stop like
// Ctrl+Z), SIGCONT (continued after a stop) and SIGWINCH (the window
// changed size). A signal that the program was started with ignored stays
// ignored. A crash (SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSYS)
// writes the bytes that give the terminal back and sets its mode back,
// with async-signal-safe calls only, before the program dies by its
// signal.
//
// Signal handlers can reach only static storage, so one instance at a time
// holds the process's handlers; the constructor puts them in, the
// destructor puts the earlier ones back.
class TerminalSignals {
 public:
  static constexpr int kEnding[] = {
      SIGTERM, SIGHUP,  SIGINT,    SIGQUIT, SIGUSR1,
      SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU,
      SIGXFSZ, SIGPIPE, SIGIO,     SIGPWR,  SIGSTKFLT,
  };
  static constexpr int kCrashes[] = {SIGSEGV, SIGABRT, SIGBUS,
                                     SIGFPE,  SIGILL,  SIGSYS};
  // Whether `signal` ends the process by default: kEnding and the
  // real-time signals.
  static bool ends(int signal);

  TerminalSignals();
  ~TerminalSignals();
  TerminalSignals(const TerminalSignals&) = delete;
  TerminalSignals& operator=(const TerminalSignals&) = delete;

  // Readable while signals wait to be taken.
  int fd() const;
  // The signals that came since the last call, in order.
  std::vector<TakenSignal> take();

  // What a crash does for the terminal on `fd`: write the whole of
  // `restore`, in order (the essential parts first: a terminal that takes
  // nothing for a second gets no more), and set `mode`.
  void armCrashRestore(int fd, std::string_view restore, const termios& mode);
  void disarmCrashRestore();

  // Stops the process's whole group, as the terminal's suspend key does
  // (so a script that started the game stops with it and the shell gets
  // its terminal back), and returns once it is continued. The caller gives
  // the terminal back first.
  void stopProcess();
};

}  // namespace orvak
