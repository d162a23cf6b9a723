#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "platform/Device.h"
#include "platform/KeyLogDevice.h"
#include "platform/ProgramEnd.h"
#include "platform/Services.h"

namespace orvak {

using Game = std::function<void(const Services&)>;

struct RunHooks {
  // Called with the page each time the game starts a line read.
  std::function<void(const Screen&)> atRead;
  // Keys to replay, each key taken to record, or both: the run plays
  // through a KeyLogDevice over the edition's device.
  std::optional<KeyLogDevice::Setup> keyLog = std::nullopt;
};

// Plays `game` on the services of one run over `device` until it ends, by
// whatever way: the program's end or Break, a signal from outside, a fault.
// The tones are silenced and the device's afterProgram hook runs with the
// last page before the result comes back.
RunResult playGame(Device& device,
                   const Game& game,
                   const RunHooks& hooks = {});

// What main returns once the device has given back what it took: the
// fault said in one line on stderr (status 1), or death by the signal, or
// the status.
int finishRun(std::string_view program, const RunResult& result);

// Runs the body of a main: a fault that escapes it (running out of memory
// among them) is one line on stderr and status 1, never an abort.
int guardMain(std::string_view program, const std::function<int()>& body);

}  // namespace orvak
