#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/Key.h"
#include "platform/core/LoggedKey.h"
#include "platform/text/CodePage437.h"

namespace orvak {

// A run's keys as text, small and diffable:
//
//   ORVAK 9 key log, version 1, game 0.9.0
//   1204.5 Enter
//   3310 Y
//
// A header line naming the format, its version and the version of the
// game that wrote it, then one line per key: the moment the game took it,
// in milliseconds on the game's clock (whole, or with up to six decimals
// where the clock has nanoseconds), a space, and the key by name. A log
// may end anywhere: the keys after its end are the player's.
inline constexpr int kKeyLogVersion = 1;
// A log is read whole before the game starts; past this it is no key log
// (a whole game is a few hundred bytes), which also keeps a device that
// never ends from holding the game forever.
inline constexpr std::size_t kKeyLogMaxBytes = 16 * 1024 * 1024;

struct KeyLog {
  std::string gameVersion;
  std::vector<LoggedKey> keys;
};

// Why a text is no key log, and at which line (from 1).
struct KeyLogFault {
  int line = 0;
  std::string reason;
};

// The header line, without its newline.
std::string keyLogHeader(std::string_view gameVersion);
// A key's line, without its newline.
std::string keyLogLine(const LoggedKey& logged, const CodePage437& codePage);

// Key names, the same in every edition: letters, digits and the other
// printable ASCII as themselves; Space; Enter, Backspace, Delete, Insert,
// Home, End, Left, Right, Up, Down, Esc, Tab, Break, Pause; Ctrl+Left,
// Ctrl+Right, Ctrl+End, Ctrl+Enter; Ctrl+A to Ctrl+Z and Ctrl+@ [ \ ] ^ _
// for the control bytes, Ctrl+Backspace for byte 127; Function for an F
// key on its own, NoCharacter for a key that types nothing (the bell); any
// other byte as its character of code page 437, in UTF-8, or ByteN where
// it has none.
std::string keyName(Key key, const CodePage437& codePage);
// The key of a name, or nullopt for a name that is none of the above.
std::optional<Key> keyNamed(std::string_view name, const CodePage437& codePage);

// Reads a whole log. A text ending in the middle of a run is a good log.
std::variant<KeyLog, KeyLogFault> parseKeyLog(std::string_view text,
                                              const CodePage437& codePage);

}  // namespace orvak
