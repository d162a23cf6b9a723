#include "platform/terminal/TerminfoEntry.h"

#include <curses.h>
#include <term.h>

#include "platform/terminal/TerminfoPadding.h"
#include "platform/terminal/TerminfoParameters.h"

namespace orvak {

namespace {

// DECSCUSR shapes: blinking like the PC's text cursor, steady like the
// one it draws in graphics mode.
constexpr int kBlockShape = 1;
constexpr int kSteadyBlockShape = 2;
constexpr int kUnderlineShape = 3;
constexpr int kSteadyUnderlineShape = 4;
constexpr int kResetShape = 0;

// The parameterised strings the game fills in, and with what.
struct FilledCapability {
  std::string_view name;
  ParametersGiven given;
};
constexpr FilledCapability kFilled[] = {
    {"cup", ParametersGiven::Numbers},   {"hpa", ParametersGiven::Numbers},
    {"vpa", ParametersGiven::Numbers},   {"csr", ParametersGiven::Numbers},
    {"setaf", ParametersGiven::Numbers}, {"setab", ParametersGiven::Numbers},
    {"setf", ParametersGiven::Numbers},  {"setb", ParametersGiven::Numbers},
    {"Ss", ParametersGiven::Numbers},    {"Cs", ParametersGiven::OneText},
};

}  // namespace

bool openTerminfo(int fd) {
  int error = 0;
  // With an error pointer given, setupterm returns on failure; with a null one it would print a
  // message and exit.
  return setupterm(nullptr, fd, &error) == OK;
}

std::string terminfoName() {
  const char* name = termname();
  return name == nullptr ? std::string() : std::string(name);
}

std::string terminfoString(std::string_view name) {
  const char* value = tigetstr(std::string(name).c_str());
  // tigetstr's own "not a string capability", (char*)-1.
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) {
    return {};
  }
  // A string the game fills in with what it does not read is as good as
  // none: cup with a %s would read the row as a pointer.
  for (const FilledCapability& filled : kFilled) {
    if (filled.name == name && !parametersFit(value, filled.given)) {
      return {};
    }
  }
  // The delays of padding marks only tputs would turn into waits; no
  // terminal the game plays on needs them.
  return withoutPadding(value);
}

bool terminfoFlag(std::string_view name) {
  return tigetflag(std::string(name).c_str()) > 0;
}

int terminfoNumber(std::string_view name) {
  const int value = tigetnum(std::string(name).c_str());
  return value < 0 ? 0 : value;
}

std::vector<std::string_view> terminfoKeyNames() {
  std::vector<std::string_view> names;
  for (const char* const* name = strnames; *name != nullptr; ++name) {
    if ((*name)[0] == 'k') {
      names.emplace_back(*name);
    }
  }
  return names;
}

std::string terminfoFormat(const std::string& format, int first, int second) {
  if (format.empty() || !parametersFit(format, ParametersGiven::Numbers)) {
    return {};
  }
  // All nine parameters, so that one the string asks for beyond the two
  // is a zero rather than whatever the registers hold.
  const char* text =
      tiparm(format.c_str(), static_cast<long>(first),
             static_cast<long>(second), 0L, 0L, 0L, 0L, 0L, 0L, 0L);
  return text == nullptr ? std::string() : std::string(text);
}

std::string terminfoFormatText(const std::string& format,
                               const std::string& text) {
  if (format.empty() || !parametersFit(format, ParametersGiven::OneText)) {
    return {};
  }
  const char* filled = tiparm(format.c_str(), text.c_str());
  return filled == nullptr ? std::string() : std::string(filled);
}

TerminalStrings terminfoDrawingStrings() {
  TerminalStrings strings;
  strings.cursorAddress = terminfoString("cup");
  strings.cursorLeft = terminfoString("cub1");
  strings.carriageReturn = terminfoString("cr");
  strings.columnAddress = terminfoString("hpa");
  strings.rowAddress = terminfoString("vpa");
  strings.clearScreen = terminfoString("clear");
  strings.attributesOff = terminfoString("sgr0");
  strings.colorsOff = terminfoString("op");
  strings.foreground = terminfoString("setaf");
  strings.background = terminfoString("setab");
  if (strings.foreground.empty()) {
    strings.foreground = terminfoString("setf");
    strings.background = terminfoString("setb");
    strings.pcColorOrder = !strings.foreground.empty();
  }
  strings.bold = terminfoString("bold");
  strings.blink = terminfoString("blink");
  strings.cursorInvisible = terminfoString("civis");
  strings.cursorNormal = terminfoString("cnorm");
  strings.cursorColor = terminfoString("Cs");
  strings.cursorColorReset = terminfoString("Cr");
  strings.autoMarginsOff = terminfoString("rmam");
  strings.autoMarginsOn = terminfoString("smam");
  strings.scrollRegion = terminfoString("csr");
  strings.scrollForward = terminfoString("ind");
  strings.colors = terminfoNumber("colors");
  strings.autoMargins = terminfoFlag("am");
  strings.newlineGlitch = terminfoFlag("xenl");
  strings.backColorErase = terminfoFlag("bce");
  return strings;
}

// rxvt-unicode shows the blink attribute on the page's black as a grey
// background, and blinks only on its own default background: there the
// game blinks its blinking characters itself. It also fills the cell under
// its cursor, while its window has the focus, with its own foreground
// (black by default), lost on the page's black, and its entry can neither
// colour nor shape it: there the game hides it and draws the PC's cursor
// in its cell itself.
TerminalLooks terminfoLooks() {
  TerminalLooks looks;
  const std::string setShape = terminfoString("Ss");
  if (!setShape.empty()) {
    looks.blockShape = terminfoFormat(setShape, kBlockShape);
    looks.steadyBlockShape = terminfoFormat(setShape, kSteadyBlockShape);
    looks.underlineShape = terminfoFormat(setShape, kUnderlineShape);
    looks.steadyUnderlineShape =
        terminfoFormat(setShape, kSteadyUnderlineShape);
  }
  looks.resetShape = terminfoString("Se");
  if (looks.resetShape.empty()) {
    looks.resetShape = terminfoFormat(setShape, kResetShape);
  }
  looks.drawsBlink = terminfoName().starts_with("rxvt-unicode");
  looks.drawsCursor = looks.drawsBlink;
  return looks;
}

}  // namespace orvak
