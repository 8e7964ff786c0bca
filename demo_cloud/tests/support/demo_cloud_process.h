#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

// A demo cloud started by a test: free ports, a temporary data folder (unless one is given), stopped
// and its folder removed when the object goes. Its standard input is a pipe held by the test, so
// the server ends by itself should the test process die first.
class DemoCloudProcess {
public:
  explicit DemoCloudProcess(std::vector<std::string> extraArgs = {"--no-simulator"},
                            std::filesystem::path dataDir = {});
  ~DemoCloudProcess();
  DemoCloudProcess(const DemoCloudProcess &) = delete;
  DemoCloudProcess &operator=(const DemoCloudProcess &) = delete;

  std::string url(const std::string &service) const { return addresses_.at(service).get<std::string>(); }
  std::string caFile() const { return addresses_.at("ca_certificates").get<std::string>(); }
  const nlohmann::json &addresses() const { return addresses_; }
  const std::filesystem::path &dataDir() const { return dataDir_; }
  // Stops the server with SIGTERM and waits for it; answers its wait status.
  int stop();
  // Closes the server's standard input and waits for it to end by itself; answers its wait status,
  // or -1 when it had not ended after the wait (it is then stopped).
  int closeInputAndWait();

  static std::filesystem::path makeTempDir();

private:
  pid_t pid_ = -1;
  int stdinFd_ = -1;
  bool ownsDir_ = false;
  std::filesystem::path dataDir_;
  nlohmann::json addresses_;
};
