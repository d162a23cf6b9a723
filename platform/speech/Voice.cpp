/*
 * Passes screens through log_ and hands each resulting text to output_, while notes go to output_
 * directly.
 */
#include "platform/speech/Voice.h"

#include <string>
#include <utility>

namespace orvak {

Voice::Voice(std::unique_ptr<SpeechOutput> output)
    : output_(std::move(output)) {}

void Voice::say(const std::vector<std::string>& texts) {
  for (const std::string& text : texts) {
    output_->say(text);
  }
}

void Voice::presented(const Screen& screen) {
  say(log_.update(screen, false));
}

void Voice::awaitsKey(const Screen& screen) {
  say(log_.update(screen, true));
}

void Voice::note(std::string_view note) {
  output_->say(std::string(note));
}

// Leaves log_ untouched, so rows already taken from it are not said again after the stop.
void Voice::breakTyped() {
  output_->stop();
}

void Voice::finish(const Screen& screen) {
  say(log_.finish(screen));
}

}  // namespace orvak
