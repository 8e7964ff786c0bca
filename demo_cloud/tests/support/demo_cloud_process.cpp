/*
 * Runs the server as a child process and learns its addresses from the first line it prints, a
 * JSON object. The constructor returns only once that line is there. After that the child is ended
 * either by stop, with a signal, or by closeInputAndWait, through the end of its input. Both clear
 * the process id once the child is reaped, so the destructor's own stop cannot signal a process id
 * that is no longer ours.
 */
#include "demo_cloud_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace {
constexpr int kStartTimeoutMs = 90'000;
}

std::filesystem::path DemoCloudProcess::makeTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "demo-cloud-test-XXXXXX").string();
  // mkdtemp writes the chosen name over the X letters, so pattern holds the real path afterwards.
  if (!::mkdtemp(pattern.data()))
    throw std::runtime_error("mkdtemp failed");
  return pattern;
}

DemoCloudProcess::DemoCloudProcess(std::vector<std::string> extraArgs, std::filesystem::path dataDir) {
  // A server that refuses a request before reading its body closes the connection while the test
  // still writes it: that write must fail, not end the test with SIGPIPE.
  ::signal(SIGPIPE, SIG_IGN);
  // Only a folder made here is removed at the end; a given one outlives the object, so that
  // another process can start over it.
  ownsDir_ = dataDir.empty();
  dataDir_ = ownsDir_ ? makeTempDir() : dataDir;
  std::vector<std::string> args = {DEMO_CLOUD_BINARY, "--data", dataDir_.string(), "--exit-on-stdin-eof"};
  for (const char *port : {"--warehouse-port", "--order-port", "--auth-port", "--crm-port", "--queue-port",
                           "--agent-port", "--productdb-port", "--updates-port"}) {
    // Port 0 lets the system pick a free one; the real ports come back in the addresses.
    args.push_back(port);
    args.push_back("0");
  }
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());

  int in[2], out[2];
  // Close-on-exec matters for the input pipe: a child that inherited the write end of its own
  // input would not see that input end. The copies dup2 makes lack the flag, so descriptors 0 and
  // 1 stay open.
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0)
    throw std::runtime_error("pipe failed");
  pid_ = ::fork();
  if (pid_ < 0)
    throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    ::dup2(in[0], STDIN_FILENO);
    ::dup2(out[1], STDOUT_FILENO);
    std::vector<char *> argv;
    for (auto &a : args)
      argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  // Has to stay open while the server should run, as --exit-on-stdin-eof makes it end with its
  // input.
  stdinFd_ = in[1];

  std::string line;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
  while (line.find('\n') == std::string::npos) {
    // Worked out anew on each turn, so a line arriving in pieces still shares one limit of 90
    // seconds.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd fd{out[0], POLLIN, 0};
    if (left.count() <= 0 || ::poll(&fd, 1, static_cast<int>(left.count())) <= 0)
      break;
    char buffer[4096];
    const ssize_t n = ::read(out[0], buffer, sizeof buffer);
    // Zero means the child closed its output, as when it ended early. This is noticed only because
    // the parent closed its own copy of the write end.
    if (n <= 0)
      break;
    line.append(buffer, static_cast<size_t>(n));
  }
  ::close(out[0]);
  if (line.find('\n') == std::string::npos) {
    // A constructor that throws gets no destructor call, so the child is ended here.
    stop();
    throw std::runtime_error("the demo cloud did not start");
  }
  addresses_ = nlohmann::json::parse(line.substr(0, line.find('\n')));
}

int DemoCloudProcess::stop() {
  // Stays -1 when no child is left, as on a second call.
  int status = -1;
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // With WNOHANG the answer is 0 while the child still runs, so this looks every 20 ms for up to
    // 30 seconds.
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    pid_ = -1;
  }
  // Closed after the wait, so that the signal and not the end of input is what ends the server.
  if (stdinFd_ >= 0) {
    ::close(stdinFd_);
    stdinFd_ = -1;
  }
  return status;
}

int DemoCloudProcess::closeInputAndWait() {
  ::close(stdinFd_);
  stdinFd_ = -1;
  int status = -1;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (::waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      // Sends SIGTERM and may wait another 30 seconds; its status is dropped in favour of -1.
      stop();
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  pid_ = -1;
  return status;
}

DemoCloudProcess::~DemoCloudProcess() {
  // The server must be gone before its folder is, or it could still write there.
  stop();
  if (ownsDir_) {
    // The overload with an error code does not throw on a failed removal, which a destructor must
    // not do.
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
}
