#pragma once

#include <string>

namespace orvak {

// Where the window's voice goes: each text is said after the ones before
// it, and neither call waits for the speaking.
class SpeechOutput {
 public:
  virtual ~SpeechOutput() = default;
  virtual void say(std::string text) = 0;
  // What is still to be said is dropped, and what is being said stops.
  virtual void stop() = 0;
};

}  // namespace orvak
