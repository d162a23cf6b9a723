#include "platform/audio/AudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/audio/SdlAudioOutput.h"
#include "platform/audio/SilentOutput.h"

namespace orvak {

namespace {

// The card, opened on a thread of its own from the first look at the
// clock, so that the first page goes out meanwhile. Until the game first
// asks for the tone queue the silent player keeps the time; that first ask
// waits, at most kMostOpenWait, for the card to have been tried (a few
// milliseconds; never for SDL's slow leave after a card that did not open,
// which goes on on the thread) and settles what plays: the card, its time
// going on from the silent player's, or the silent player. A card slower
// than that comes in once the silent player has sounded what it was given.
// Opened muted, no card is tried until awaitSettled() asks for it (the
// sound first turned on).
class LaterAudioOutput final : public AudioOutput {
 public:
  // How long the first ask for the queue waits for a card still opening
  // before the game goes on without it.
  static constexpr std::chrono::milliseconds kMostOpenWait{250};

  // `wanted`: the card is tried from the first look at the clock or the
  // queue, once the device around the output has opened what it needs
  // (so that its descriptors are the same from run to run).
  LaterAudioOutput(Synthesis synthesis, bool wanted)
      : synthesis_(synthesis), wanted_(wanted) {}
  ~LaterAudioOutput() override {
    // The card first: it stops its callback, which reads this one's level.
    card_.reset();
    if (opener_ != nullptr) {
      SDL_WaitThread(opener_, nullptr);
    }
  }
  LaterAudioOutput(const LaterAudioOutput&) = delete;
  LaterAudioOutput& operator=(const LaterAudioOutput&) = delete;

  ToneQueue& tones() override {
    beginIfWanted();
    if (!decided_ && begun_) {
      if (!waited_) {
        waited_ = true;
        awaitTried(kMostOpenWait);
      }
      takeCard(/*dropSilentTones=*/false);
    }
    return card_ ? card_->tones() : silent_.tones();
  }

  Nanos now() override {
    beginIfWanted();
    // The silent player's queue goes on too: tones the game queued before
    // the card came in (muted, before the sound was first turned on) still
    // end, for whatever waits on them.
    const Nanos silent = silent_.now();
    if (!decided_ && waited_) {
      // A card slower to open than the first tone comes in once the
      // silent player has sounded what it had.
      takeCard(/*dropSilentTones=*/false);
    }
    const Nanos at = card_ ? cardFrom_ + (card_->now() - cardStart_) : silent;
    last_ = std::max(last_, at);
    return last_;
  }

  // Until the card has been tried, it may well play.
  bool playsTones() const override {
    return decided_ ? card_ != nullptr : !tried_.load() || cardOpened_.load();
  }

  bool settled() const override { return decided_; }

  void awaitSettled() override {
    begin();
    waited_ = true;
    if (!decided_) {
      awaitTried(std::chrono::milliseconds::max());
      // What the silent player still had was never heard: the sound was
      // off until now.
      takeCard(/*dropSilentTones=*/true);
    }
  }

 private:
  void begin() {
    if (begun_) {
      return;
    }
    begun_ = true;
    // A thread of SDL's, which gives back what SDL keeps for each thread
    // (its error message) when it ends.
    opener_ = SDL_CreateThread(&LaterAudioOutput::open, "orvak9 sound", this);
    if (opener_ == nullptr) {
      open(this);
    }
  }

  void beginIfWanted() {
    if (wanted_ && !begun_) {
      begin();
    }
  }

  static int open(void* self) {
    auto* output = static_cast<LaterAudioOutput*>(self);
    std::unique_ptr<SdlAudioOutput> card = SdlAudioOutput::open(
        output->synthesis_, [output] { output->markTried(nullptr); });
    if (card) {
      card->takeLevelFrom(*output);
      output->markTried(std::move(card));
    }
    return 0;
  }

  void markTried(std::unique_ptr<SdlAudioOutput> card) {
    {
      const std::lock_guard lock(mutex_);
      cardOpened_ = card != nullptr;
      opened_ = std::move(card);
      tried_ = true;
    }
    triedChanged_.notify_all();
  }

  // Waits at most `most` for the card to have been tried.
  void awaitTried(std::chrono::milliseconds most) {
    std::unique_lock lock(mutex_);
    if (most == std::chrono::milliseconds::max()) {
      triedChanged_.wait(lock, [this] { return tried_.load(); });
    } else {
      triedChanged_.wait_for(lock, most, [this] { return tried_.load(); });
    }
  }

  // Settles for good what plays once the card has been tried: the card,
  // when it opened and the silent player has nothing left to sound (or
  // what it has is to be dropped), else the silent player.
  void takeCard(bool dropSilentTones) {
    if (!tried_.load()) {
      return;
    }
    if (!dropSilentTones && !silent_.tones().idle()) {
      return;
    }
    const std::lock_guard lock(mutex_);
    decided_ = true;
    if (!opened_) {
      return;
    }
    cardFrom_ = silent_.now();
    card_ = std::move(opened_);
    cardStart_ = card_->now();
  }

  const Synthesis synthesis_;
  const bool wanted_;
  SilentOutput silent_;
  bool begun_ = false;
  bool decided_ = false;
  bool waited_ = false;  // the first ask for the queue has waited
  SDL_Thread* opener_ = nullptr;
  std::mutex mutex_;
  std::condition_variable triedChanged_;
  std::atomic<bool> tried_{false};          // written under mutex_
  std::atomic<bool> cardOpened_{false};     // written under mutex_
  std::unique_ptr<SdlAudioOutput> opened_;  // under mutex_
  std::unique_ptr<SdlAudioOutput> card_;
  Nanos cardFrom_{0};
  Nanos cardStart_{0};
  Nanos last_{0};
};

}  // namespace

std::unique_ptr<AudioOutput> openAudioOutput(Synthesis synthesis,
                                             const AudioLevel& level) {
  std::unique_ptr<AudioOutput> output = SdlAudioOutput::open(synthesis);
  if (!output) {
    output = openSilentOutput();
  }
  // Set through the base class, so volume and mute read back alike on either output.
  output->setVolumePercent(level.volumePercent);
  output->setMuted(level.muted);
  return output;
}

std::unique_ptr<AudioOutput> openAudioOutputLater(Synthesis synthesis,
                                                  const AudioLevel& level) {
  auto output = std::make_unique<LaterAudioOutput>(synthesis, !level.muted);
  output->setVolumePercent(level.volumePercent);
  output->setMuted(level.muted);
  return output;
}

std::unique_ptr<AudioOutput> openSilentOutput() {
  return std::make_unique<SilentOutput>();
}

}  // namespace orvak
