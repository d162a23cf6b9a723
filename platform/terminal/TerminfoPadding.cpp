#include "platform/terminal/TerminfoPadding.h"

namespace orvak {

namespace {

// Whether `text`, the part between "$<" and ">", is a delay: digits with
// at most one decimal point, then the marks * and / in either order.
bool isDelay(std::string_view text) {
  std::size_t at = 0;
  std::size_t digits = 0;
  bool point = false;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) {
    return false;
  }
  bool star = false;
  bool slash = false;
  for (; at < text.size(); ++at) {
    if (text[at] == '*' && !star) {
      star = true;
    } else if (text[at] == '/' && !slash) {
      slash = true;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string withoutPadding(std::string_view capability) {
  std::string out;
  out.reserve(capability.size());
  std::size_t at = 0;
  while (at < capability.size()) {
    if (capability.compare(at, 2, "$<") == 0) {
      const std::size_t close = capability.find('>', at + 2);
      if (close != std::string_view::npos &&
          isDelay(capability.substr(at + 2, close - at - 2))) {
        at = close + 1;
        continue;
      }
    }
    out.push_back(capability[at++]);
  }
  return out;
}

}  // namespace orvak
