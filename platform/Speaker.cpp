#include "platform/Speaker.h"

#include "platform/Session.h"
#include "platform/core/ToneQueue.h"

namespace orvak {

void Speaker::tone(int frequencyHz, float durationTicks) {
  session_.checkBreak();
  const int periods = tonePeriods(durationTicks);
  if (periods == 0) {
    return;  // too short to sound: nothing queued, no wait
  }
  session_.queueTone(frequencyHz, periods);
}

void Speaker::sweep(float upTicks, float downTicks) {
  session_.checkBreak();
  // The frequency is counted in single precision, as the siren always was;
  // the steps are whole numbers, so rounding never changes a tone.
  for (float hz = 440; hz <= 1000; hz += 20) {
    tone(static_cast<int>(hz), upTicks);
  }
  for (float hz = 1000; hz >= 440; hz -= 30) {
    tone(static_cast<int>(hz), downTicks);
  }
}

}  // namespace orvak
