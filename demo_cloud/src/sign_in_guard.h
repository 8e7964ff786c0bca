#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>

namespace demo {

// What a password check may cost the server. Each argon2id check takes 64 MiB for a moment, so at
// most a few run at once and a bounded queue waits for them; a request beyond the queue is refused
// at once. A user name (per company) or an address that keeps failing is refused for a while
// without a check, so guessing costs the guesser time and the server nothing.
class SignInGuard {
public:
  static constexpr int concurrentChecks = 2;
  static constexpr int waitingChecks = 8;
  static constexpr int userFailures = 5;
  static constexpr int addressFailures = 30;
  static constexpr std::chrono::minutes failureWindow{15};

  // A turn to run one password check; refuses with 429 when the queue is full.
  class Turn {
  public:
    explicit Turn(SignInGuard &guard);
    ~Turn();
    Turn(const Turn &) = delete;
    Turn &operator=(const Turn &) = delete;

  private:
    SignInGuard &guard_;
  };

  // Refuses with 429 "too many attempts" while the user or the address has failed too often.
  void admit(const std::string &user, const std::string &address);
  void failed(const std::string &user, const std::string &address);
  void succeeded(const std::string &user);

private:
  using Clock = std::chrono::steady_clock;
  struct Failures {
    int count = 0;
    Clock::time_point since;
  };
  static void note(std::map<std::string, Failures> &book, const std::string &key, Clock::time_point now);
  static bool over(std::map<std::string, Failures> &book, const std::string &key, int limit, Clock::time_point now);

  std::mutex mutex_;
  std::condition_variable freed_;
  int running_ = 0;
  int waiting_ = 0;
  std::map<std::string, Failures> users_;
  std::map<std::string, Failures> addresses_;
};

} // namespace demo
