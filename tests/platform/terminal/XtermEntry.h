#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/KeyDecoder.h"

namespace orvak::test {

// A terminfo entry's key capabilities, by name, written out by hand.
using Entry = std::map<std::string, std::string, std::less<>>;

// What xterm's entry says its keys send, with the keypad in application
// mode (the game turns it on).
inline const Entry kXterm = {
    {"kcub1", "\x1bOD"},    {"kcuf1", "\x1bOC"},    {"kcuu1", "\x1bOA"},
    {"kcud1", "\x1bOB"},    {"khome", "\x1bOH"},    {"kend", "\x1bOF"},
    {"kich1", "\x1b[2~"},   {"kdch1", "\x1b[3~"},   {"kbs", "\x7f"},
    {"kent", "\x1bOM"},     {"kf1", "\x1bOP"},      {"kf2", "\x1bOQ"},
    {"kf5", "\x1b[15~"},    {"kf12", "\x1b[24~"},   {"kLFT5", "\x1b[1;5D"},
    {"kRIT5", "\x1b[1;5C"}, {"kEND5", "\x1b[1;5F"}, {"knp", "\x1b[6~"},
    {"kpp", "\x1b[5~"},     {"kcbt", "\x1b[Z"},     {"kf13", "\x1b[1;2P"},
    {"kb2", "\x1bOE"},      {"ka1", "\x1bOw"},      {"kc3", "\x1bOs"},
};

// The keys without a character of the game's that the device asks about.
inline constexpr std::string_view kOtherKeyNames[] = {
    "knp", "kpp", "kcbt", "kf13", "kb2", "ka1", "kc3"};

inline std::vector<KeySequence> sequencesOf(const Entry& entry) {
  return keySequencesOf(
      [&entry](std::string_view name) {
        const auto found = entry.find(name);
        return found == entry.end() ? std::string() : found->second;
      },
      kOtherKeyNames);
}

}  // namespace orvak::test
