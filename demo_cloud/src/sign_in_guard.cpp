/*
 * Bounds the cost of password checks and refuses names and addresses that keep failing. Turn
 * objects count the running and waiting checks, and two books count failures per user and per
 * address. admit only consults the books, so the outcome has to be reported through failed or
 * succeeded. One mutex guards the counters and both books.
 */
#include "sign_in_guard.h"

#include "request_context.h"
#include <algorithm>

namespace demo {

namespace {
// Failure books are forgotten past this size, so that a flood of made-up names cannot grow them
// without bound (the oldest windows go first).
constexpr size_t kMaxBookEntries = 10000;

ApiError tooMany() { return ApiError(429, "too many attempts"); }
} // namespace

SignInGuard::Turn::Turn(SignInGuard &guard) : guard_(guard) {
  std::unique_lock lock(guard_.mutex_);
  // A refusal throws before any counter changes, and no destructor runs for a Turn that was not
  // built, so the counts stay balanced.
  if (guard_.running_ >= concurrentChecks && guard_.waiting_ >= waitingChecks)
    throw tooMany();
  ++guard_.waiting_;
  guard_.freed_.wait(lock, [this] { return guard_.running_ < concurrentChecks; });
  --guard_.waiting_;
  ++guard_.running_;
}

SignInGuard::Turn::~Turn() {
  {
    std::lock_guard lock(guard_.mutex_);
    --guard_.running_;
  }
  guard_.freed_.notify_one();
}

bool SignInGuard::over(std::map<std::string, Failures> &book, const std::string &key, int limit,
                       Clock::time_point now) {
  auto it = book.find(key);
  if (it == book.end())
    return false;
  if (now - it->second.since > failureWindow) {
    book.erase(it);
    return false;
  }
  return it->second.count >= limit;
}

// The window starts at the first failure and later ones do not extend it: failures at minutes 0, 4
// and 14 count as three, and one at minute 16 starts again at one.
void SignInGuard::note(std::map<std::string, Failures> &book, const std::string &key, Clock::time_point now) {
  auto it = book.find(key);
  if (it != book.end() && now - it->second.since > failureWindow)
    it->second = Failures{};
  if (it == book.end()) {
    if (book.size() >= kMaxBookEntries)
      std::erase_if(book, [now](const auto &entry) { return now - entry.second.since > failureWindow; });
    if (book.size() >= kMaxBookEntries)
      book.erase(std::min_element(book.begin(), book.end(), [](const auto &a, const auto &b) {
        return a.second.since < b.second.since;
      }));
    it = book.emplace(key, Failures{}).first;
  }
  if (it->second.count == 0)
    it->second.since = now;
  ++it->second.count;
}

void SignInGuard::admit(const std::string &user, const std::string &address) {
  std::lock_guard lock(mutex_);
  const auto now = Clock::now();
  if (over(users_, user, userFailures, now) || over(addresses_, address, addressFailures, now))
    throw tooMany();
}

void SignInGuard::failed(const std::string &user, const std::string &address) {
  std::lock_guard lock(mutex_);
  const auto now = Clock::now();
  note(users_, user, now);
  note(addresses_, address, now);
}

void SignInGuard::succeeded(const std::string &user) {
  std::lock_guard lock(mutex_);
  // The address keeps its count, so one good sign-in does not wipe out failures against other
  // names.
  users_.erase(user);
}

} // namespace demo
