#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "platform/Device.h"
#include "platform/audio/AudioOutput.h"
#include "platform/terminal/PlainTranscript.h"
#include "platform/terminal/TypedText.h"

namespace orvak {

class CodePage437;
class PageView;
class TerminalSignals;

// The game when standard input or output is no terminal (a pipe, a file,
// a screen reader's console): keys are the bytes of the input, the output
// is the page as plain lines with no escape sequences, each picture a line
// of words or rows in the view's picture style. The end of the input at a
// read ends the program as Break does, without waiting for a key. The clock
// and the tones are the audio output's, so the game keeps its timing.
class PlainDevice : public Device {
 public:
  PlainDevice(AudioOutput& audio,
              TerminalSignals& signals,
              const CodePage437& codePage,
              const PageView& view,
              int inputFd,
              int outputFd);

  void present(const Screen& screen) override;
  std::optional<Key> waitKey(Nanos deadline) override;
  Nanos now() override { return audio_.now(); }
  ToneQueue& tones() override { return audio_.tones(); }
  bool playsTones() const override { return audio_.playsTones(); }
  void ringBell() override;

  // Writes out the rest of the page at the program end.
  void afterProgram(const Screen& page, const RunResult& result) override;

 private:
  // Reads what is waiting, without blocking; decodes it into keys_.
  void readInput();
  void decode(char32_t character, bool malformed);
  void write(std::string_view text);
  void handleSignals();

  AudioOutput& audio_;
  TerminalSignals& signals_;
  const CodePage437& codePage_;
  PlainTranscript transcript_;
  int inputFd_;
  int outputFd_;
  std::deque<Key> keys_;
  TypedTextDecoder typedText_{localeCodeset()};
  std::vector<TypedTextDecoder::Output> decoded_;
  bool endOfInput_ = false;
  bool afterCarriageReturn_ = false;
  bool bellToTerminal_ = false;
  // The terminal shows typed lines itself; the transcript does not repeat
  // them.
  bool inputEchoed_ = false;
};

}  // namespace orvak
