#pragma once

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace demo {

// The worker threads of one listener. cpp-httplib hands each accepted connection to one worker,
// which then waits through the TLS handshake and for every request the connection sends; with a
// fixed pool, as many idle connections as there are workers would hold all of them for the read
// time-out. Here a connection that finds no free worker gets a thread of its own, up to a hard cap,
// so idle peers cost a sleeping thread each instead of the service.
class ConnectionPool : public httplib::TaskQueue {
public:
  ConnectionPool(size_t baseThreads, size_t maxThreads);
  ~ConnectionPool() override;

  void enqueue(std::function<void()> job) override;
  void shutdown() override;

private:
  void work();
  void spawn();

  const size_t maxThreads_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  size_t idle_ = 0;
  bool stopping_ = false;
};

} // namespace demo
