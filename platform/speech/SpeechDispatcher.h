#pragma once

#include <memory>
#include <string_view>

#include "platform/speech/SpeechOutput.h"

namespace orvak {

// Speech through the desktop's speech-dispatcher (libspeechd), the voice
// that Orca speaks with too, so the player's own voice, rate and language
// hold. The connection is made, and every text sent, on a thread of its
// own: a server that is slow to start or to answer never holds the game
// up. A server that cannot be reached is one line on standard error,
// "PROGRAM: no speech: ...", and the game goes on silent.
std::unique_ptr<SpeechOutput> openSpeechDispatcher(std::string_view program);

}  // namespace orvak
