#pragma once

#include <memory>
#include <string_view>

#include "platform/core/Screen.h"
#include "platform/page/PageView.h"
#include "platform/speech/SpeechOutput.h"
#include "platform/speech/SpokenLog.h"
#include "platform/text/CodePage437.h"

namespace orvak {

// A device's own voice, for a player who cannot see it: what the game
// prints is said as it comes, each row once and in order (SpokenLog), the
// prompt as soon as the game waits on it, the answer once Enter ends the
// read, and the device's own notes ("Sound off") between them. Break cuts
// short what is still to be said, so that its notice comes at once.
class Voice {
 public:
  explicit Voice(std::unique_ptr<SpeechOutput> output);

  // The page as presented.
  void presented(const Screen& screen);
  // The game waits for a key with the page as it is.
  void awaitsKey(const Screen& screen);
  void note(std::string_view note);
  void breakTyped();
  // The program has ended: the rest of the page.
  void finish(const Screen& screen);

 private:
  void say(const std::vector<std::string>& texts);

  const CodePage437 codePage_;
  const PageView view_{codePage_, true, PictureStyle::Words};
  SpokenLog log_{view_};
  std::unique_ptr<SpeechOutput> output_;
};

}  // namespace orvak
