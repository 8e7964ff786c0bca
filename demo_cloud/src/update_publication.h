#pragma once

#include <httplib.h>

#include <filesystem>
#include <string>

namespace demo {

// The publication of updates: the version manifest, the installer and the support chat page. The
// manifest and the installer are files in the data folder ("updates/"), made at the first start, so a
// person can publish another version by editing them (or take the installer away: the download then
// answers 404).
//
// The installer of the first start is the signed demo installer the build made (publication/), with
// the authority its certificate comes from beside it; a build without the tools to make it leaves an
// unsigned placeholder, which the program refuses.
class UpdatePublication {
public:
  static constexpr const char *manifestPath = "/zentrova/manifest.json";
  static constexpr const char *installerPath = "/zentrova/ZentrovaDashboardSetup.exe";
  static constexpr const char *supportPath = "/support";

  // built: where the build put the signed installer and its authority.
  explicit UpdatePublication(std::filesystem::path dir, const std::filesystem::path &built = builtPublication());
  void install(httplib::Server &server);

  // The authority the published installer's signature chains to, in the data folder; empty while the
  // installer is the unsigned placeholder.
  std::filesystem::path codeSigningAuthority() const;

  static std::filesystem::path builtPublication();

private:
  std::filesystem::path dir_;
};

} // namespace demo
