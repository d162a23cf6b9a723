/*
 * Writes a run's keys to a text file as they are taken, and reads such a file back so that a later
 * run can replay it. playWithKeyLog joins the two around a run: it reads the log to replay whole
 * before it creates the record, so one path given for both is read before it is emptied. It then
 * passes both to `play` as hooks and closes the record once `play` returns. Faults travel as
 * one-line texts, and the first one a KeyLogFile meets is the one it keeps.
 */
#include "app/KeyLogFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <optional>

#include "app/Version.h"

namespace orvak {

namespace {

// Opens `path` to write from its start without waiting: a named pipe that
// no program reads would otherwise hold the game before it starts.
std::FILE* openForWriting(const std::string& path) {
  const int fd =
      open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC,
           0666);
  if (fd < 0) {
    return nullptr;
  }
  // Only the opening must not wait. With the flag left on, a write to a full pipe would fail with
  // EAGAIN instead of waiting for the reader.
  const int flags = fcntl(fd, F_GETFL);
  std::FILE* file = nullptr;
  if (flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0) {
    file = fdopen(fd, "w");
  }
  if (file == nullptr) {
    // close() may change errno, and the constructor still reads it to say why there is no file.
    const int error = errno;
    ::close(fd);
    errno = error;
  }
  return file;
}

// Callers set errno to 0 before a write or close, so 0 here means the library failed without
// giving a reason, not that an older error is left over.
std::string systemReason() {
  return errno == 0 ? "a write failed" : std::strerror(errno);
}

}  // namespace

KeyLogFile::KeyLogFile(const std::string& path)
    : path_(path), file_(openForWriting(path), &std::fclose) {
  if (!file_) {
    if (errno == ENXIO) {
      // ENXIO is how a non-blocking open for writing reports a pipe without a reader. Set before
      // fail(), this text stays, since fail() fills in only an empty error_.
      error_ = "cannot record the keys in '" + path_ +
               "': it is a pipe that no program reads";
    }
    fail();
    return;
  }
  write(keyLogHeader(kVersion));
}

void KeyLogFile::fail() {
  if (error_.empty()) {
    error_ = "cannot record the keys in '" + path_ + "': " + systemReason();
  }
}

void KeyLogFile::write(const std::string& line) {
  if (failed()) {
    return;
  }
  const std::string text = line + "\n";
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), file_.get()) != text.size() ||
      std::fflush(file_.get()) != 0) {
    fail();
  }
}

void KeyLogFile::append(const LoggedKey& logged) {
  write(keyLogLine(logged, codePage_));
}

bool KeyLogFile::close() {
  if (file_) {
    // release() comes first because fclose ends the stream even when it fails; the pointer must
    // not close it again. A second close() only repeats the result.
    errno = 0;
    if (std::fclose(file_.release()) != 0) {
      fail();
    }
  }
  return !failed();
}

std::variant<KeyLog, std::string> readKeyLogFile(const std::string& path) {
  const std::string cannot = "cannot replay '" + path + "': ";
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return cannot + std::strerror(errno);
  }
  std::string text;
  char block[4096];
  for (;;) {
    const ssize_t got = ::read(fd, block, sizeof block);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      const int error = errno;
      ::close(fd);
      return cannot + std::strerror(error);
    }
    if (got == 0) {
      break;
    }
    text.append(block, static_cast<std::size_t>(got));
    // Checked after each block, so an endless input is given up at most one block past the limit.
    if (text.size() > kKeyLogMaxBytes) {
      ::close(fd);
      return cannot + "it is too long for a key log";
    }
  }
  ::close(fd);
  const CodePage437 codePage;
  auto parsed = parseKeyLog(text, codePage);
  if (const KeyLogFault* fault = std::get_if<KeyLogFault>(&parsed)) {
    return cannot + "line " + std::to_string(fault->line) + ": " +
           fault->reason;
  }
  return std::get<KeyLog>(std::move(parsed));
}

int playWithKeyLog(std::string_view program,
                   const PlayOptions& options,
                   bool wholeMilliseconds,
                   const std::function<int(const RunHooks&)>& play) {
  if (!options.replayPath && !options.recordPath) {
    return play(RunHooks{});
  }
  KeyLogDevice::Setup setup;
  setup.wholeMilliseconds = wholeMilliseconds;
  if (options.replayPath) {
    auto read = readKeyLogFile(*options.replayPath);
    if (const std::string* error = std::get_if<std::string>(&read)) {
      std::cerr << program << ": " << *error << '\n';
      return kUsageStatus;
    }
    setup.replay = std::move(std::get<KeyLog>(read).keys);
  }
  std::optional<KeyLogFile> record;
  if (options.recordPath) {
    record.emplace(*options.recordPath);
    if (record->failed()) {
      std::cerr << program << ": " << record->error() << '\n';
      return kUsageStatus;
    }
    setup.record = [&record](const LoggedKey& logged) {
      record->append(logged);
    };
  }
  RunHooks hooks;
  hooks.keyLog = std::move(setup);
  const int status = play(hooks);
  if (record && !record->close()) {
    std::cerr << program << ": " << record->error() << '\n';
    // The game's own failure outranks the record's: 0 becomes 2, but 1 stays 1.
    if (status == 0) {
      return kUsageStatus;
    }
  }
  return status;
}

}  // namespace orvak
