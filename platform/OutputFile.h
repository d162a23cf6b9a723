#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orvak {

// What ends a wait for room in the file being written: a signal (its pipe,
// readable once one came) or a time without any room.
struct WriteLimits {
  // -1 for none.
  int signalFd = -1;
  // How long a write waits for room before it gives up; -1 for as long as
  // it takes, 0 for no wait at all.
  int mostWaitMs = -1;
};

struct WriteOutcome {
  std::size_t bytes = 0;
  // The system's reason when the file took no more; 0 otherwise.
  int error = 0;
  // The wait for room ended because a signal came; the caller takes it.
  bool signalled = false;
  // The file had no room for mostWaitMs.
  bool timedOut = false;
};

// The one way the game writes bytes to a file: the page, plain lines,
// transcripts, dumps and screenshots. It never waits in a write that a
// signal cannot end: on a descriptor that does not block it writes at once
// and waits for room only when the file is full; on one that blocks
// (standard output's, shared with the shell) every write waits to be sure
// of room first, so that a write blocks no longer than until a signal comes
// once some of the bytes are in.
WriteOutcome writeBytes(int fd,
                        std::string_view bytes,
                        const WriteLimits& limits);

// Opens `path` to write to without waiting for a reader (`flags` are
// open's, besides O_WRONLY and O_NONBLOCK): a named pipe that no program
// reads fails at once, with ENXIO. The descriptor is left not blocking
// when `keepNonBlocking`. -1 with errno on failure.
int openOutputFile(const std::string& path,
                   int flags,
                   int mode,
                   bool keepNonBlocking);

// Writes `bytes` as the whole of the file at `path`, opened with `flags`
// (O_CREAT with O_TRUNC to replace a file, with O_EXCL to make a new one or
// none). 0 once the file is whole and closed; otherwise the system's reason,
// and a regular file is taken away again, so that no torn file is left
// (never a device such as /dev/full, nor a pipe).
int writeWholeFile(const std::string& path, std::string_view bytes, int flags);

// Why a file could not be opened or written, in a few words: the system's
// own, or for a named pipe with no reader, that.
std::string outputFailure(int error);

}  // namespace orvak
