#include "platform/speech/SpeechDispatcher.h"

#include <speech-dispatcher/libspeechd.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace orvak {

namespace {

// How long the program's end waits for speech already handed over to
// reach the server before it cuts the connection.
constexpr auto kGoodbyeTime = std::chrono::milliseconds(500);

class SpeechDispatcher final : public SpeechOutput {
 public:
  explicit SpeechDispatcher(std::string_view program)
      : program_(program), worker_([this] { work(); }) {}

  ~SpeechDispatcher() override {
    std::unique_lock lock(mutex_);
    closing_ = true;
    wake_.notify_all();
    if (!done_.wait_for(lock, kGoodbyeTime, [this] { return finished_; })) {
      // The server does not answer: the connection is cut under the
      // thread, whose call then fails, rather than the program hang.
      if (socket_ >= 0) {
        shutdown(socket_, SHUT_RDWR);
      }
      pending_.clear();
    }
    lock.unlock();
    worker_.join();
  }

  void say(std::string text) override {
    const std::lock_guard lock(mutex_);
    if (!failed_) {
      pending_.push_back(std::move(text));
      wake_.notify_all();
    }
  }

  void stop() override {
    const std::lock_guard lock(mutex_);
    pending_.clear();
    stopWanted_ = true;
    wake_.notify_all();
  }

 private:
  void work() {
    char* error = nullptr;
    SPDConnection* connection = spd_open2(program_.c_str(), "main", nullptr,
                                          SPD_MODE_SINGLE, nullptr, 1, &error);
    if (connection == nullptr) {
      // libspeechd's reason may run over lines and end in one: one line.
      std::string reason =
          error != nullptr ? error : "speech-dispatcher not reached";
      std::replace(reason.begin(), reason.end(), '\n', ' ');
      while (!reason.empty() &&
             (reason.back() == ' ' || reason.back() == '.')) {
        reason.pop_back();
      }
      std::fprintf(stderr, "%s: no speech: %s; playing without it\n",
                   program_.c_str(), reason.c_str());
      std::free(error);
      const std::lock_guard lock(mutex_);
      failed_ = true;
      pending_.clear();
      finished_ = true;
      done_.notify_all();
      return;
    }
    std::free(error);
    std::unique_lock lock(mutex_);
    socket_ = connection->socket;
    for (;;) {
      wake_.wait(lock, [this] {
        return closing_ || stopWanted_ || !pending_.empty();
      });
      if (stopWanted_) {
        stopWanted_ = false;
        lock.unlock();
        spd_cancel(connection);
        lock.lock();
        continue;
      }
      if (pending_.empty()) {
        break;  // closing, with everything handed over
      }
      const std::string text = std::move(pending_.front());
      pending_.pop_front();
      lock.unlock();
      const bool sent = spd_say(connection, SPD_MESSAGE, text.c_str()) >= 0;
      lock.lock();
      if (!sent && !closing_) {
        std::fprintf(stderr,
                     "%s: no speech: speech-dispatcher stopped "
                     "answering; playing without it\n",
                     program_.c_str());
        failed_ = true;
        pending_.clear();
        break;
      }
    }
    socket_ = -1;
    lock.unlock();
    spd_close(connection);
    lock.lock();
    finished_ = true;
    done_.notify_all();
  }

  const std::string program_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::deque<std::string> pending_;
  bool closing_ = false;
  bool stopWanted_ = false;
  bool failed_ = false;
  bool finished_ = false;
  int socket_ = -1;
  // Last, so that it starts with everything above in place.
  std::thread worker_;
};

}  // namespace

std::unique_ptr<SpeechOutput> openSpeechDispatcher(std::string_view program) {
  return std::make_unique<SpeechDispatcher>(program);
}

}  // namespace orvak
