#include "platform/terminal/TerminalSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace orvak {

namespace {

constexpr int kHandled[] = {SIGTERM, SIGHUP,  SIGINT,
                            SIGTSTP, SIGCONT, SIGWINCH};

// Everything the handlers touch. Static storage is the only place a signal
// handler may reach; it is written only while no handler is installed (or
// with the crash handlers' flag down) and read by the handlers.
struct HandlerState {
  int pipeRead = -1;
  int pipeWrite = -1;
  std::atomic<bool> crashArmed{false};
  int terminalFd = -1;
  std::array<char, TerminalSignals::kMostRestoreBytes> restore{};
  std::size_t restoreBytes = 0;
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

void onSignal(int signal) {
  const int savedErrno = errno;
  const char byte = static_cast<char>(signal);
  // A full pipe drops the byte; the signals already waiting still wake the
  // game, and it reads them all.
  [[maybe_unused]] const ssize_t written = write(state().pipeWrite, &byte, 1);
  errno = savedErrno;
}

void onCrash(int signal) {
  HandlerState& s = state();
  if (s.crashArmed.exchange(false)) {
    std::size_t done = 0;
    while (done < s.restoreBytes) {
      const ssize_t written =
          write(s.terminalFd, s.restore.data() + done, s.restoreBytes - done);
      if (written <= 0) {
        break;
      }
      done += static_cast<std::size_t>(written);
    }
    tcsetattr(s.terminalFd, TCSAFLUSH, &s.mode);
  }
  // Die by the same signal, with its core dump, as if nothing had caught it.
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
  raise(signal);
}

void install(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(signal, &action, &state().previous[signal]);
}

}  // namespace

TerminalSignals::TerminalSignals() {
  HandlerState& s = state();
  int fds[2];
  if (pipe(fds) == 0) {
    for (const int fd : fds) {
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
      fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    s.pipeRead = fds[0];
    s.pipeWrite = fds[1];
  }
  for (const int signal : kHandled) {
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

TerminalSignals::~TerminalSignals() {
  HandlerState& s = state();
  s.crashArmed = false;
  for (const int signal : kHandled) {
    sigaction(signal, &s.previous[signal], nullptr);
  }
  for (const int signal : kCrashes) {
    sigaction(signal, &s.previous[signal], nullptr);
  }
  sigaltstack(&s.previousStack, nullptr);
  close(s.pipeRead);
  close(s.pipeWrite);
  s.pipeRead = -1;
  s.pipeWrite = -1;
}

int TerminalSignals::fd() const {
  return state().pipeRead;
}

std::vector<int> TerminalSignals::take() {
  std::vector<int> signals;
  char bytes[64];
  for (;;) {
    const ssize_t got = read(state().pipeRead, bytes, sizeof bytes);
    if (got <= 0) {
      break;
    }
    for (ssize_t i = 0; i < got; ++i) {
      signals.push_back(static_cast<unsigned char>(bytes[i]));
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
  s.restoreBytes = std::min(restore.size(), s.restore.size());
  std::memcpy(s.restore.data(), restore.data(), s.restoreBytes);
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
  kill(getpid(), SIGTSTP);
  sigaction(SIGTSTP, &ours, nullptr);
}

}  // namespace orvak
