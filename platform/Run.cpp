/*
 * Plays one game and turns its ending into an exit status. playGame picks the device, wrapped in a
 * key log when the hooks ask for one; playOn builds a session and its three services on it, runs
 * the game and records the exceptions it catches in a RunResult. The device then gets the last
 * page, and finishRun maps the result to a process exit. guardMain stands around a whole main body
 * and reports standard exceptions that escape it.
 */
#include "platform/Run.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <new>
#include <string>

#include "platform/Canvas.h"
#include "platform/Console.h"
#include "platform/Session.h"
#include "platform/Speaker.h"
#include "platform/core/ToneQueue.h"

namespace orvak {

namespace {

constexpr int kFaultStatus = 1;
constexpr std::string_view kOutOfMemory = "out of memory";

void sayFault(std::string_view program, std::string_view fault) {
  const std::string line =
      std::string(program) + ": " + std::string(fault) + "\n";
  std::fputs(line.c_str(), stderr);
}

RunResult playOn(Device& device, const Game& game, const RunHooks& hooks) {
  Session session(device, hooks.atRead);
  Console console(session);
  Canvas canvas(session);
  Speaker speaker(session);
  RunResult result;
  try {
    game(Services{console, canvas, speaker});
  } catch (const ProgramEnd& end) {
    result.status = end.status;
  } catch (const SignalEnd& end) {
    result.signal = end.signal;
  } catch (const OutputLost& lost) {
    result.status = OutputLost::kOutputLostStatus;
    result.fault = lost.message;
  } catch (const std::bad_alloc&) {
    // Caught ahead of std::exception, its base class, which would otherwise take it and report the
    // library's own what() text.
    result.status = kFaultStatus;
    result.fault = kOutOfMemory;
  } catch (const std::exception& fault) {
    result.status = kFaultStatus;
    result.fault = fault.what();
  }
  device.tones().silence();
  try {
    device.afterProgram(session.screen(), result);
  } catch (const OutputLost& lost) {
    // The last page did not get out.
    if (result.endedNormally()) {
      // An ending that does not count as normal keeps the status and message it already has.
      result.status = OutputLost::kOutputLostStatus;
      result.fault = lost.message;
    }
  } catch (const SignalEnd& end) {
    if (result.endedNormally()) {
      result.signal = end.signal;
    }
  }
  return result;
}

}  // namespace

RunResult playGame(Device& device, const Game& game, const RunHooks& hooks) {
  if (hooks.keyLog) {
    // Lives until playOn has returned, so the afterProgram call goes through it too.
    KeyLogDevice logged(device, *hooks.keyLog);
    return playOn(logged, game, hooks);
  }
  return playOn(device, game, hooks);
}

int finishRun(std::string_view program, const RunResult& result) {
  if (!result.fault.empty()) {
    sayFault(program, result.fault);
  }
  if (result.signal) {
    // Everything is given back: now end as the signal would have.
    std::signal(*result.signal, SIG_DFL);
    std::raise(*result.signal);
    // Reached only if raise returns, as with a blocked signal; SIGINT, number 2, then gives 130.
    return 128 + *result.signal;
  }
  return result.status;
}

int guardMain(std::string_view program, const std::function<int()>& body) {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    sayFault(program, kOutOfMemory);
  } catch (const std::exception& fault) {
    sayFault(program, fault.what());
  }
  return kFaultStatus;
}

}  // namespace orvak
