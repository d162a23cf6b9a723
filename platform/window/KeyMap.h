#pragma once

#include <SDL_keycode.h>

#include <cstdint>

#include "platform/core/PcKeyboard.h"

namespace orvak {

// The meaning of a key press with the modifiers held (SDL's KMOD_ bits),
// by the PC's keyboard rules. A character is PcKeyAction::Type: it
// arrives as text input, mapped then; Ctrl+Alt types nothing here.
PcKeyMeaning keyDownMeaning(SDL_Keycode key, std::uint16_t modifiers);

}  // namespace orvak
