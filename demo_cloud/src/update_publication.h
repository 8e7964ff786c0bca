#pragma once

#include <httplib.h>

#include <filesystem>
#include <string>

namespace demo {

// The publication of updates: the version manifest, the installer and the support chat page. The
// manifest and the installer are files in the data folder ("updates/"), made at the first start, so a
// person can publish another version by editing them.
class UpdatePublication {
public:
  static constexpr const char *manifestPath = "/zentrova/manifest.json";
  static constexpr const char *installerPath = "/zentrova/ZentrovaDashboardSetup.exe";
  static constexpr const char *supportPath = "/support";

  explicit UpdatePublication(std::filesystem::path dir);
  void install(httplib::Server &server);

private:
  std::filesystem::path dir_;
};

} // namespace demo
