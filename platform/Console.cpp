#include "platform/Console.h"

#include <algorithm>

#include "platform/ProgramEnd.h"
#include "platform/core/Items.h"
#include "platform/core/LineEditor.h"
#include "platform/core/ToneQueue.h"

namespace orvak {

namespace {

constexpr std::string_view kPrompt = "? ";
constexpr std::string_view kRedo = "Redo from start";
// A text this long never fits behind anything on the row.
constexpr std::size_t kAlwaysNewRowBytes = 256;

}  // namespace

void Console::setColor(TextColor color) {
  session_.checkBreak();
  screen_.setColor(color);
}

void Console::clear() {
  session_.checkBreak();
  screen_.clear();
  session_.present();
}

void Console::setMode(ScreenMode mode) {
  session_.checkBreak();
  screen_.setMode(mode);
  session_.present();
}

void Console::print(std::string_view text) {
  const int column = screen_.cursorColumn();
  const auto columnsLeft =
      static_cast<std::size_t>(Screen::kPendingWrapColumn - column);
  if (column != 1 &&
      (text.size() > columnsLeft || text.size() >= kAlwaysNewRowBytes)) {
    screen_.endLine();
  }
  for (const char byte : text) {
    screen_.putByte(static_cast<std::uint8_t>(byte));
  }
}

void Console::printLine(std::string_view text) {
  session_.checkBreak();
  print(text);
  screen_.endLine();
  session_.present();
}

void Console::printInline(std::string_view text) {
  session_.checkBreak();
  print(text);
  session_.present();
}

std::string Console::readAnswer() {
  session_.checkBreak();
  for (;;) {
    if (auto answer = parseAnswerItem(readLine())) {
      return *std::move(answer);
    }
    redoFromStart({});
  }
}

float Console::readNumber() {
  session_.checkBreak();
  for (;;) {
    const NumberItem item = parseNumberItem(readLine());
    if (item.value) {
      return *item.value;
    }
    redoFromStart(item.message);
  }
}

void Console::redoFromStart(std::string_view message) {
  screen_.endLine();
  if (!message.empty()) {
    print(message);
    screen_.endLine();
  }
  print(kRedo);
  screen_.endLine();
  session_.present();
}

std::string Console::readLine() {
  // The prompt goes on at the cursor like the bytes of a printed text, with
  // no fit check; editing starts on the next row when the prompt filled
  // column 80.
  for (const char byte : kPrompt) {
    screen_.putByte(static_cast<std::uint8_t>(byte));
  }
  if (screen_.cursorColumn() == Screen::kPendingWrapColumn) {
    screen_.endLine();
  }
  int startRow = screen_.cursorRow();
  const int startColumn = screen_.cursorColumn();

  LineEditor editor;
  std::size_t shownBytes = 0;
  screen_.showCursor(true);
  session_.present();
  session_.readStarts();
  for (;;) {
    const Key key = session_.nextKey();
    const LineEditor::Outcome outcome = editor.press(key);
    if (outcome == LineEditor::Outcome::Break) {
      screen_.showCursor(false);
      session_.breakProgram();
    }
    if (outcome == LineEditor::Outcome::Bell) {
      session_.bell();
      continue;
    }
    // Enter takes the whole line wherever the edit position is, and the
    // cursor leaves from the line's end: the row below it is then below all
    // of the line, and what follows never lands on the rest of the answer.
    const bool entered = outcome == LineEditor::Outcome::Entered;
    echo(startRow, startColumn, editor.line(), shownBytes,
         entered ? editor.line().size() : editor.position(),
         editor.insertMode());
    shownBytes = editor.line().size();
    if (entered) {
      break;
    }
    session_.present();
  }
  screen_.showCursor(false);
  // Column 1 of the row below the line's last row.
  screen_.endLine();
  session_.present();
  return std::string(editor.line());
}

void Console::echo(int& startRow,
                   int startColumn,
                   std::string_view line,
                   std::size_t shownBytes,
                   std::size_t position,
                   bool insertMode) {
  // The line is laid out from its first cell like printed text: byte i sits
  // i cells after the start, wrapping at column 80. Rows that would fall
  // below row 24 scroll the window up first.
  const std::size_t lastByte = std::max(line.size(), shownBytes);
  const auto rowOf = [&](std::size_t offset) {
    return startRow +
           static_cast<int>((startColumn - 1 + offset) / Screen::kColumns);
  };
  const auto columnOf = [&](std::size_t offset) {
    return static_cast<int>((startColumn - 1 + offset) % Screen::kColumns) + 1;
  };
  // The cursor after the last byte of a row that ends in column 80 waits in
  // the pending-wrap column instead of opening a new row.
  const bool pendingWrap =
      position == line.size() && position > 0 && columnOf(position) == 1;
  const std::size_t cursorOffset = pendingWrap ? position - 1 : position;
  const std::size_t deepest =
      std::max(lastByte > 0 ? lastByte - 1 : std::size_t{0}, cursorOffset);
  while (rowOf(deepest) > Screen::kWindowRows && startRow > 1) {
    screen_.scrollUp();
    --startRow;
  }
  for (std::size_t i = 0; i < lastByte; ++i) {
    if (rowOf(i) > Screen::kWindowRows) {
      break;
    }
    const auto byte = i < line.size() ? static_cast<std::uint8_t>(line[i])
                                      : std::uint8_t{' '};
    screen_.writeCell(rowOf(i), columnOf(i), byte);
  }
  const int cursorRow = std::min(rowOf(cursorOffset), Screen::kWindowRows);
  screen_.moveCursor(cursorRow, pendingWrap ? Screen::kPendingWrapColumn
                                            : columnOf(cursorOffset));
  screen_.showCursor(true, insertMode);
}

void Console::pause() {
  session_.pauseFor(kPauseTime);
}

void Console::endProgram() {
  session_.checkBreak();
  session_.device().tones().silence();
  if (screen_.cursorColumn() != 1) {
    screen_.endLine();
  }
  screen_.showCursor(false);
  session_.present();
  throw ProgramEnd{0};
}

}  // namespace orvak
