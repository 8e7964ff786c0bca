#include "cli_options.h"
#include "demo_cloud.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <iostream>
#include <thread>

namespace {

// Watches standard input and asks the process to end when it closes, so the program that started
// the demo cloud can never leave it running behind it.
class StdinWatcher {
public:
  StdinWatcher() {
    if (::pipe(wake_) != 0)
      throw std::runtime_error("pipe");
    thread_ = std::thread([this] {
      pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wake_[0], POLLIN, 0}};
      char buffer[256];
      for (;;) {
        if (::poll(fds, 2, -1) < 0)
          continue;
        if (fds[1].revents)
          return;
        if (fds[0].revents) {
          const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
          if (n <= 0) {
            ::kill(::getpid(), SIGTERM);
            return;
          }
        }
      }
    });
  }
  ~StdinWatcher() {
    const char c = 0;
    [[maybe_unused]] auto n = ::write(wake_[1], &c, 1);
    thread_.join();
    ::close(wake_[0]);
    ::close(wake_[1]);
  }

private:
  int wake_[2] = {-1, -1};
  std::thread thread_;
};

} // namespace

int main(int argc, char **argv) {
  demo::CliOptions options;
  try {
    options = demo::CliOptions::parse(argc, argv);
  } catch (const std::exception &e) {
    std::cerr << "zentrova-demo-cloud: " << e.what() << '\n' << demo::CliOptions::usage();
    return 2;
  }
  if (options.help) {
    std::cout << demo::CliOptions::usage();
    return 0;
  }
  // Every thread inherits the blocked signals; only the main thread takes them, in sigwait.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  ::signal(SIGPIPE, SIG_IGN);

  demo::DemoCloud cloud(options);
  try {
    const auto line = cloud.start();
    std::cout << line.dump() << std::endl;
  } catch (const std::exception &e) {
    std::cerr << "zentrova-demo-cloud: " << e.what() << '\n';
    cloud.stop();
    return 1;
  }
  {
    std::unique_ptr<StdinWatcher> watcher;
    if (options.exitOnStdinEof)
      watcher = std::make_unique<StdinWatcher>();
    int received = 0;
    sigwait(&signals, &received);
  }
  cloud.stop();
  return 0;
}
