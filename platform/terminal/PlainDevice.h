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

  void present(const Screen& page) override;
  std::optional<Key> waitKey(Nanos deadline) override;
  Nanos now() override { return audio_.now(); }
  ToneQueue& tones() override { return audio_.tones(); }
  bool playsTones() const override { return audio_.playsTones(); }
  void ringBell() override;

  // Writes out the rest of the page at the program end.
  void afterProgram(const Screen& page, const RunResult& result) override;

 private:
  // Reads one block of what is waiting and decodes it into keys_.
  void readInput();
  // The next key for the game; with no `room` in its keyboard buffer,
  // Break alone.
  std::optional<Key> takeKey(bool room);
  void decode(char32_t character, bool malformed);
  void write(std::string_view text);
  void handleSignals();

  AudioOutput& audio_;
  TerminalSignals& signals_;
  const CodePage437& codePage_;
  PlainTranscript transcript_;
  const Screen* page_ = nullptr;  // the page last presented, in a run
  int inputFd_;
  int outputFd_;
  std::deque<Key> keys_;
  // Keys handed out since the game last waited for one: those it holds.
  int keysAhead_ = 0;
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
