#include "platform/core/LineEditor.h"

#include <algorithm>
#include <cstdint>

namespace orvak {

namespace {

// Control bytes typed with Ctrl, and the bytes the keyboard gives for
// Backspace, Tab, Enter, Esc and Delete.
constexpr std::uint8_t kCtrlB = 2;
constexpr std::uint8_t kCtrlC = 3;
constexpr std::uint8_t kCtrlE = 5;
constexpr std::uint8_t kCtrlF = 6;
constexpr std::uint8_t kBackspaceByte = 8;
constexpr std::uint8_t kTabByte = 9;
constexpr std::uint8_t kCtrlK = 11;
constexpr std::uint8_t kEnterByte = 13;
constexpr std::uint8_t kCtrlN = 14;
constexpr std::uint8_t kCtrlR = 18;
constexpr std::uint8_t kCtrlU = 21;
constexpr std::uint8_t kEscByte = 27;
constexpr std::uint8_t kFirstPrintable = 32;
constexpr std::uint8_t kDeleteByte = 127;

// A word for the word moves is a run of letters and digits (ASCII; the
// accented letters above 127 count as punctuation).
bool isWordByte(char byte) {
  return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
         (byte >= 'a' && byte <= 'z');
}

}  // namespace

LineEditor::Action LineEditor::actionOf(Key key) {
  switch (key.code) {
    case KeyCode::Byte:
      break;
    case KeyCode::Enter:
      return Action::Enter;
    case KeyCode::Backspace:
      return Action::Backspace;
    case KeyCode::Delete:
      return Action::Delete;
    case KeyCode::Left:
      return Action::Left;
    case KeyCode::Right:
      return Action::Right;
    case KeyCode::Home:
      return Action::Home;
    case KeyCode::End:
      return Action::End;
    case KeyCode::CtrlLeft:
      return Action::WordLeft;
    case KeyCode::CtrlRight:
      return Action::WordRight;
    case KeyCode::CtrlEnd:
      return Action::EraseToEnd;
    case KeyCode::Escape:
      return Action::Erase;
    case KeyCode::Tab:
      return Action::Tab;
    case KeyCode::Insert:
      return Action::ToggleInsert;
    case KeyCode::Up:
    case KeyCode::Down:
    case KeyCode::NoCharacter:
      return Action::Refuse;
    case KeyCode::CtrlEnter:
    case KeyCode::FunctionKey:
    // Break and Pause are acted on by the session before a read sees them.
    case KeyCode::Break:
    case KeyCode::Pause:
      return Action::Ignore;
  }
  switch (key.byte) {
    case kCtrlB:
      return Action::WordLeft;
    case kCtrlC:
      return Action::Break;
    case kCtrlE:
      return Action::EraseToEnd;
    case kCtrlF:
      return Action::WordRight;
    case kBackspaceByte:
      return Action::Backspace;
    case kTabByte:
      return Action::Tab;
    case kCtrlK:
      return Action::Home;
    case kEnterByte:
      return Action::Enter;
    case kCtrlN:
      return Action::End;
    case kCtrlR:
      return Action::ToggleInsert;
    case kCtrlU:
    case kEscByte:
      return Action::Erase;
    case kDeleteByte:
      return Action::Delete;
    default:
      return key.byte >= kFirstPrintable ? Action::Type : Action::Ignore;
  }
}

LineEditor::Outcome LineEditor::press(Key key) {
  const Action action = actionOf(key);
  switch (action) {
    case Action::Type:
      return put(static_cast<char>(key.byte), 1);
    case Action::Tab:
      return put(' ', kTabStopBytes - position_ % kTabStopBytes);
    case Action::Backspace:
      if (position_ > 0) {
        --position_;
        line_.erase(position_, 1);
      } else if (!line_.empty()) {
        line_.erase(0, 1);
      }
      return Outcome::Edited;
    case Action::Delete:
      if (position_ < line_.size()) {
        line_.erase(position_, 1);
      }
      return Outcome::Edited;
    case Action::ToggleInsert:
      insert_ = !insert_;
      return Outcome::Edited;
    case Action::Ignore:
      return Outcome::Edited;
    case Action::Refuse:
      return Outcome::Bell;
    case Action::Right:
      // Right at the end of the line appends a blank: a full line has no
      // room for it.
      if (position_ == line_.size() && line_.size() >= kMaxLineBytes) {
        return Outcome::Bell;
      }
      break;
    default:
      break;
  }

  // The keys below move the position or cut the line: they all leave
  // insert mode first.
  insert_ = false;
  switch (action) {
    case Action::Enter:
      return Outcome::Entered;
    case Action::Break:
      return Outcome::Break;
    case Action::Left:
      position_ -= position_ > 0 ? 1 : 0;
      break;
    case Action::Right:
      if (position_ == line_.size()) {
        line_.push_back(' ');
      }
      ++position_;
      break;
    case Action::Home:
      position_ = 0;
      break;
    case Action::End:
      position_ = line_.size();
      break;
    case Action::WordLeft:
      position_ = previousWordStart();
      break;
    case Action::WordRight:
      position_ = nextWordStart();
      break;
    case Action::EraseToEnd:
      line_.erase(position_);
      break;
    case Action::Erase:
      line_.clear();
      position_ = 0;
      break;
    default:
      break;
  }
  return Outcome::Edited;
}

LineEditor::Outcome LineEditor::put(char byte, std::size_t count) {
  const std::size_t newSize = insert_
                                  ? line_.size() + count
                                  : std::max(line_.size(), position_ + count);
  if (newSize > kMaxLineBytes) {
    return Outcome::Bell;
  }
  if (insert_) {
    line_.insert(position_, count, byte);
  } else {
    line_.resize(newSize);
    std::fill_n(line_.begin() + static_cast<std::ptrdiff_t>(position_), count,
                byte);
  }
  position_ += count;
  return Outcome::Edited;
}

// The start of the word the position is in or the nearest one before it.
// With no word to the left the position stays where it is.
std::size_t LineEditor::previousWordStart() const {
  std::size_t p = position_;
  while (p > 0 && !isWordByte(line_[p - 1])) {
    --p;
  }
  if (p == 0) {
    return position_;
  }
  while (p > 0 && isWordByte(line_[p - 1])) {
    --p;
  }
  return p;
}

// The start of the first word after the one the position is in. With no
// word to the right the position stays where it is.
std::size_t LineEditor::nextWordStart() const {
  std::size_t p = position_;
  while (p < line_.size() && isWordByte(line_[p])) {
    ++p;
  }
  while (p < line_.size() && !isWordByte(line_[p])) {
    ++p;
  }
  return p == line_.size() ? position_ : p;
}

}  // namespace orvak
