#pragma once

#include "platform/core/Key.h"
#include "platform/core/Time.h"

namespace orvak {

// One key of a run with the moment the game took it, on the game's clock
// (from the run's start). The keys of a run in order are its whole input:
// the game shows, sounds and ends the same for the same keys at the same
// moments.
struct LoggedKey {
  Nanos moment{0};
  Key key{};
  friend constexpr bool operator==(const LoggedKey&,
                                   const LoggedKey&) = default;
};

}  // namespace orvak
