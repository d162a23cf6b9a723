// The key log's reader, fuzzed. Beyond memory and UB errors it aborts when
// a reading breaks a rule:
//  - a fault names a line of the text (from 1 to its number of lines) and
//    says why in one line;
//  - a log read keeps its moments in order, and written back (header and
//    a line per key) reads as the same keys at the same moments.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "platform/keylog/KeyLog.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  using namespace orvak;
  static const CodePage437 kCodePage;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto parsed = parseKeyLog(text, kCodePage);
  if (const KeyLogFault* fault = std::get_if<KeyLogFault>(&parsed)) {
    const auto lines =
        static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    fuzz::check(fault->line >= 1 && fault->line <= lines,
                "a fault at a line the text does not have");
    fuzz::check(
        !fault->reason.empty() && fault->reason.find('\n') == std::string::npos,
        "a fault not said in one line");
    return 0;
  }
  const KeyLog& log = std::get<KeyLog>(parsed);
  std::string written = keyLogHeader(log.gameVersion) + "\n";
  for (std::size_t i = 0; i < log.keys.size(); ++i) {
    fuzz::check(i == 0 || log.keys[i - 1].moment <= log.keys[i].moment,
                "moments out of order");
    written += keyLogLine(log.keys[i], kCodePage) + "\n";
  }
  const auto again = parseKeyLog(written, kCodePage);
  fuzz::check(std::holds_alternative<KeyLog>(again),
              "a log written back is no log");
  fuzz::check(std::get<KeyLog>(again).keys == log.keys &&
                  std::get<KeyLog>(again).gameVersion == log.gameVersion,
              "a log written back reads as other keys");
  return 0;
}
