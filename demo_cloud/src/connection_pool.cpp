/*
 * Runs queued jobs on worker threads that grow from a base number up to a cap and end only at
 * shutdown. enqueue(), work() and shutdown() share the queue, the idle count and the stop flag
 * under one mutex.
 */
#include "connection_pool.h"

namespace demo {

ConnectionPool::ConnectionPool(size_t baseThreads, size_t maxThreads)
    : maxThreads_(std::max(baseThreads, maxThreads)) {
  std::lock_guard lock(mutex_);
  for (size_t i = 0; i < baseThreads; ++i)
    spawn();
}

ConnectionPool::~ConnectionPool() { shutdown(); }

// The caller must hold mutex_. The new worker counts as idle at once, before it runs, so the next
// enqueue() does not start another for the same job.
void ConnectionPool::spawn() {
  ++idle_;
  threads_.emplace_back([this] { work(); });
}

void ConnectionPool::enqueue(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    // Every worker busy (most likely with idle connections): one more, while under the cap.
    if (idle_ < jobs_.size() && threads_.size() < maxThreads_)
      spawn();
  }
  wake_.notify_one();
}

void ConnectionPool::shutdown() {
  {
    std::lock_guard lock(mutex_);
    if (stopping_ && threads_.empty())
      return;
    stopping_ = true;
  }
  wake_.notify_all();
  // Joined without the mutex, which the workers need to drain the queue and leave.
  for (auto &t : threads_)
    if (t.joinable())
      t.join();
  std::lock_guard lock(mutex_);
  threads_.clear();
}

void ConnectionPool::work() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty())
        return; // stopping, nothing left
      job = std::move(jobs_.front());
      jobs_.pop_front();
      --idle_;
    }
    job();
    std::lock_guard lock(mutex_);
    ++idle_;
  }
}

} // namespace demo
