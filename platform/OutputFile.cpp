/*
 * Pushes bytes into a descriptor, waiting for room in poll so that a signal or a time limit can
 * end the wait. openOutputFile settles whether the descriptor blocks, and writeBytes reads that
 * flag back to choose between writing at once and polling first. writeWholeFile chains the two and
 * closes, returning an errno value that outputFailure can word.
 */
#include "platform/OutputFile.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace orvak {

WriteOutcome writeBytes(int fd,
                        std::string_view bytes,
                        const WriteLimits& limits) {
  WriteOutcome outcome;
  const int flags = fcntl(fd, F_GETFL);
  const bool nonBlocking = flags >= 0 && (flags & O_NONBLOCK) != 0;
  // Starting false on a blocking descriptor sends even the first write through poll; otherwise
  // poll is reached only after EAGAIN.
  bool room = nonBlocking;
  while (outcome.bytes < bytes.size()) {
    if (room) {
      const ssize_t written =
          write(fd, bytes.data() + outcome.bytes, bytes.size() - outcome.bytes);
      if (written > 0) {
        outcome.bytes += static_cast<std::size_t>(written);
        room = nonBlocking;
        continue;
      }
      if (written == 0) {
        // A zero return sets no errno, and retrying could loop forever.
        outcome.error = EIO;
        return outcome;
      }
      if (errno == EINTR) {
        continue;
      }
      if (errno != EAGAIN && errno != EWOULDBLOCK) {
        outcome.error = errno;
        return outcome;
      }
      room = false;
      continue;
    }
    // poll skips a negative descriptor, so a signalFd of -1 never reports.
    pollfd fds[2] = {{fd, POLLOUT, 0}, {limits.signalFd, POLLIN, 0}};
    const int ready = poll(fds, 2, limits.mostWaitMs);
    if (ready < 0) {
      if (errno == EINTR) {
        continue;
      }
      outcome.error = errno;
      return outcome;
    }
    if (ready == 0) {
      outcome.timedOut = true;
      return outcome;
    }
    // Checked before room, so a signal wins when both are ready.
    if ((fds[1].revents & POLLIN) != 0) {
      outcome.signalled = true;
      return outcome;
    }
    // A file in error or hung up says why at the write.
    room = fds[0].revents != 0;
  }
  return outcome;
}

int openOutputFile(const std::string& path,
                   int flags,
                   int mode,
                   bool keepNonBlocking) {
  const int fd = open(path.c_str(), flags | O_WRONLY | O_NONBLOCK, mode);
  if (fd < 0 || keepNonBlocking) {
    return fd;
  }
  const int status = fcntl(fd, F_GETFL);
  if (status < 0 || fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
    // close may overwrite errno, which the caller reads.
    const int error = errno;
    close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

int writeWholeFile(const std::string& path, std::string_view bytes, int flags) {
  const int fd = openOutputFile(path, flags | O_CLOEXEC, 0666,
                                /*keepNonBlocking=*/false);
  if (fd < 0) {
    return errno;
  }
  struct stat status {};
  // Asked while the descriptor is open; if fstat fails, nothing is unlinked.
  const bool regular = fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  int error = writeBytes(fd, bytes, WriteLimits{}).error;
  // A file system that takes the bytes may still refuse them at the close.
  if (close(fd) != 0 && error == 0) {
    error = errno;
  }
  if (error != 0 && regular) {
    unlink(path.c_str());
  }
  return error;
}

std::string outputFailure(int error) {
  if (error == ENXIO) {
    return "it is a pipe that no program reads";
  }
  // Zero becomes EIO, so a failure is never worded as success.
  return std::strerror(error != 0 ? error : EIO);
}

}  // namespace orvak
