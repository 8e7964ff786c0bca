#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace demo {

// The command line of zentrova-demo-cloud (see demo_cloud/README.md).
struct CliOptions {
  std::filesystem::path dataDir;
  bool reset = false;
  int largeCatalog = 0;
  bool simulator = true;
  int simulatorIntervalMs = 3000;
  // "today": write the fixed scenario of the live views at start (see TodayScenario).
  std::string scenario;
  std::optional<std::filesystem::path> settingsOut;
  std::string company = "cafe";
  int warehousePort = 41001;
  int orderPort = 41002;
  int authPort = 41003;
  int crmPort = 41004;
  int queuePort = 41005;
  int productdbPort = 41006;
  int updatesPort = 41007;
  int agentPort = 8123;
  bool exitOnStdinEof = false;
  int tokenTtlSeconds = 12 * 3600;
  int threadsPerService = 16;
  bool help = false;

  // Throws std::invalid_argument with a message naming the faulty argument.
  static CliOptions parse(int argc, char **argv);
  static std::filesystem::path defaultDataDir();
  static const char *usage();
};

} // namespace demo
