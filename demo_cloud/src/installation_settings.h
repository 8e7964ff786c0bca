#pragma once

#include <filesystem>
#include <string>

namespace demo {

// The program's installation settings file (INI) pointing at this demo cloud. Written to a temporary
// file first and renamed, so a program starting at that moment never reads half a file.
struct InstallationSettings {
  std::string warehouse, order, auth, crm, queue, agent, productdb, productdbToken;
  std::string updateManifest, updateInstaller, supportChat;
  std::filesystem::path caCertificates;
  std::string domain, appType;
  // The authority of the published installer's signature, when the installer is a signed one.
  std::filesystem::path codeSigningCa = {};

  void write(const std::filesystem::path &file) const;
};

} // namespace demo
