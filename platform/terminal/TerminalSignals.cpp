#include "platform/terminal/TerminalSignals.h"

#include <fcntl.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <vector>

namespace orvak {

namespace {

// The signals besides the ending ones that the game's wait takes.
constexpr int kWaitTakes[] = {SIGTSTP, SIGCONT, SIGWINCH};
// The pipe's byte for a signal the terminal sent for a typed key.
constexpr unsigned char kTypedBit = 0x80;
// How long a crash waits in all for the terminal to take the restore.
constexpr long kMostCrashWriteMs = 1000;
// A piece of it that a terminal with room for any takes without waiting.
constexpr std::size_t kCrashWritePiece = 64;
// The lowest descriptor the pipe may have: 0, 1 and 2 are standard
// input, output and error even when the program was started with one of
// them closed, so that a closed standard input never reads the pipe.
constexpr int kFirstFreeFd = 3;

// Everything the handlers touch. Static storage is the only place a signal
// handler may reach; it is written only while no handler is installed (or
// with the crash handlers' flag down) and read by the handlers.
struct HandlerState {
  int pipeRead = -1;
  int pipeWrite = -1;
  std::atomic<bool> crashArmed{false};
  std::array<bool, NSIG> installed{};
  int terminalFd = -1;
  // Sized to what the entry writes; replaced only while disarmed.
  std::vector<char> restore;
  termios mode{};
  struct sigaction previous[NSIG] {};
  stack_t previousStack{};
  // Crashes run on a stack of their own, so that a stack overflow can
  // still give the terminal back.
  std::array<char, 64 * 1024> crashStack{};
};

HandlerState& state() {
  static HandlerState handlerState;
  return handlerState;
}

void onSignal(int signal, siginfo_t* info, void*) {
  const int savedErrno = errno;
  // The terminal's own signals for Ctrl+C, Ctrl+\ and Ctrl+Z come from
  // the kernel; kill() and its kin say who sent them.
  const bool typed = info != nullptr && info->si_code == SI_KERNEL;
  const char byte = static_cast<char>(signal | (typed ? kTypedBit : 0));
  // A full pipe drops the byte; the signals already waiting still wake the
  // game, and it reads them all.
  [[maybe_unused]] const ssize_t written = write(state().pipeWrite, &byte, 1);
  errno = savedErrno;
}

// Milliseconds from `from` to `to`.
long msBetween(const timespec& from, const timespec& to) {
  return (to.tv_sec - from.tv_sec) * 1000 +
         (to.tv_nsec - from.tv_nsec) / 1'000'000;
}

// Writes the restore in small pieces, each once the terminal has room, for
// at most kMostCrashWriteMs in all: a terminal that takes nothing (flow
// stopped by Ctrl+S, a paused pane) must not keep a crashed program from
// dying. The terminal's description is shared with the shell, so it is
// never made non-blocking. Async-signal-safe calls only.
void writeRestore(int fd, const char* bytes, std::size_t size) {
  timespec start{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  std::size_t done = 0;
  while (done < size) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long left = kMostCrashWriteMs - msBetween(start, now);
    if (left <= 0) {
      return;
    }
    pollfd room{fd, POLLOUT, 0};
    const int ready = poll(&room, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) {
      continue;
    }
    if (ready <= 0 || (room.revents & POLLOUT) == 0) {
      return;
    }
    const ssize_t written =
        write(fd, bytes + done, std::min(size - done, kCrashWritePiece));
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return;
    }
    done += static_cast<std::size_t>(written);
  }
}

void onCrash(int signal, siginfo_t*, void*) {
  HandlerState& s = state();
  if (s.crashArmed.exchange(false)) {
    writeRestore(s.terminalFd, s.restore.data(), s.restore.size());
    tcsetattr(s.terminalFd, TCSAFLUSH, &s.mode);
  }
  // Die by the same signal, with its core dump, as if nothing had caught it.
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
  raise(signal);
}

void install(int signal, void (*handler)(int, siginfo_t*, void*), int flags) {
  struct sigaction action {};
  action.sa_sigaction = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags | SA_SIGINFO;
  if (sigaction(signal, &action, &state().previous[signal]) == 0) {
    state().installed[static_cast<std::size_t>(signal)] = true;
  }
}

// Whether the process was started with (or a library has put in)
// `disposition`, SIG_DFL or SIG_IGN, for `signal`.
bool hasDisposition(int signal, void (*disposition)(int)) {
  struct sigaction current {};
  return sigaction(signal, nullptr, &current) == 0 &&
         (current.sa_flags & SA_SIGINFO) == 0 &&
         current.sa_handler == disposition;
}

// A descriptor of `fd` at kFirstFreeFd or above, the original closed.
int aboveStandardStreams(int fd) {
  if (fd >= kFirstFreeFd) {
    return fd;
  }
  const int moved = fcntl(fd, F_DUPFD_CLOEXEC, kFirstFreeFd);
  close(fd);
  return moved;
}

}  // namespace

TerminalSignals::TerminalSignals() {
  HandlerState& s = state();
  int fds[2];
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
    s.pipeRead = aboveStandardStreams(fds[0]);
    s.pipeWrite = aboveStandardStreams(fds[1]);
    // A moved descriptor keeps the shared file's non-blocking mode.
  }
  s.installed.fill(false);
  for (const int signal : kEnding) {
    // Ignored when the program started (nohup, a background job): the
    // signal is not meant for it.
    if (!hasDisposition(signal, SIG_IGN)) {
      install(signal, &onSignal, SA_RESTART);
    }
  }
  // The real-time signals end the process too, unless a library has a use
  // for one of them.
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) {
    if (hasDisposition(signal, SIG_DFL)) {
      install(signal, &onSignal, SA_RESTART);
    }
  }
  for (const int signal : kWaitTakes) {
    install(signal, &onSignal, SA_RESTART);
  }
  stack_t stack{};
  stack.ss_sp = s.crashStack.data();
  stack.ss_size = s.crashStack.size();
  sigaltstack(&stack, &s.previousStack);
  for (const int signal : kCrashes) {
    install(signal, &onCrash, SA_ONSTACK | SA_NODEFER);
  }
}

bool TerminalSignals::ends(int signal) {
  return std::find(std::begin(kEnding), std::end(kEnding), signal) !=
             std::end(kEnding) ||
         (signal >= SIGRTMIN && signal <= SIGRTMAX);
}

TerminalSignals::~TerminalSignals() {
  HandlerState& s = state();
  s.crashArmed = false;
  for (int signal = 1; signal < NSIG; ++signal) {
    if (s.installed[static_cast<std::size_t>(signal)]) {
      sigaction(signal, &s.previous[signal], nullptr);
    }
  }
  s.installed.fill(false);
  sigaltstack(&s.previousStack, nullptr);
  close(s.pipeRead);
  close(s.pipeWrite);
  s.pipeRead = -1;
  s.pipeWrite = -1;
}

int TerminalSignals::fd() const {
  return state().pipeRead;
}

std::vector<TakenSignal> TerminalSignals::take() {
  std::vector<TakenSignal> signals;
  char bytes[64];
  for (;;) {
    const ssize_t got = read(state().pipeRead, bytes, sizeof bytes);
    if (got <= 0) {
      break;
    }
    for (ssize_t i = 0; i < got; ++i) {
      const auto byte = static_cast<unsigned char>(bytes[i]);
      signals.push_back(
          TakenSignal{byte & ~kTypedBit, (byte & kTypedBit) != 0});
    }
  }
  return signals;
}

void TerminalSignals::armCrashRestore(int fd,
                                      std::string_view restore,
                                      const termios& mode) {
  HandlerState& s = state();
  s.crashArmed = false;
  s.terminalFd = fd;
  s.restore.assign(restore.begin(), restore.end());
  s.mode = mode;
  s.crashArmed = true;
}

void TerminalSignals::disarmCrashRestore() {
  state().crashArmed = false;
}

void TerminalSignals::stopProcess() {
  // The default action of SIGTSTP stops the process and lets the shell
  // report it as stopped; the handler goes back once it is continued.
  struct sigaction ours {};
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(SIGTSTP, &fallback, &ours);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
  kill(0, SIGTSTP);
  sigaction(SIGTSTP, &ours, nullptr);
}

}  // namespace orvak
