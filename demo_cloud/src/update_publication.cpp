/*
 * Keeps a folder of update files ready and serves it over HTTP. The constructor fills dir_ with
 * what is absent, install registers the routes, and the two file routes read the folder again at
 * each request, so an edited file shows without a restart. An installer already there is kept
 * unless it is byte for byte the placeholder, and codeSigningAuthority reports the certificate
 * that was copied along with the signed one.
 */
#include "update_publication.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>

#ifndef DEMO_CLOUD_PUBLICATION_DIR
#define DEMO_CLOUD_PUBLICATION_DIR ""
#endif

namespace demo {

namespace {

constexpr const char *placeholder = "MZ Zentrova demo cloud placeholder installer (unsigned)\n";

// Binary mode keeps the bytes as they are, which the installer and its comparison with the
// placeholder both need. nullopt means that the file could not be opened; an empty file gives an
// empty string.
std::optional<std::string> readFile(const std::filesystem::path &file) {
  std::ifstream in(file, std::ios::binary);
  if (!in)
    return std::nullopt;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeFile(const std::filesystem::path &file, const std::string &data) {
  std::ofstream out(file, std::ios::binary);
  out << data;
}

void serveFile(const std::filesystem::path &file, const char *type, httplib::Response &res) {
  if (const auto data = readFile(file)) {
    res.set_content(*data, type);
  } else {
    res.status = 404;
    res.set_content("not published\n", "text/plain");
  }
}

} // namespace

std::filesystem::path UpdatePublication::builtPublication() { return DEMO_CLOUD_PUBLICATION_DIR; }

UpdatePublication::UpdatePublication(std::filesystem::path dir, const std::filesystem::path &built)
    : dir_(std::move(dir)) {
  std::filesystem::create_directories(dir_);
  // Written just when absent, so a manifest somebody edited survives the next start.
  if (!std::filesystem::exists(dir_ / "manifest.json"))
    writeFile(dir_ / "manifest.json",
              nlohmann::json{{"version", "0.2.0"},
                             {"changes",
                              {{"uz", {"Ombor hisobotlari tezlashdi", "Tarozilarga yuklash tuzatildi"}},
                               {"ru", {"Складские отчёты работают быстрее", "Исправлена выгрузка на весы"}},
                               {"en", {"Warehouse reports are faster", "Uploading to scales is fixed"}}}}}
                  .dump(2));
  const auto installer = dir_ / "installer.exe";
  const auto current = readFile(installer);
  // A data folder of an older demo cloud may still hold the placeholder: the signed one replaces it.
  if (!current || *current == placeholder) {
    const auto signedInstaller = built / "ZentrovaDashboardSetup.exe";
    const auto authority = built / "code-signing-ca.pem";
    // Both files must be there: with one of the pair alone, the constructor acts as if nothing had
    // been built.
    if (!built.empty() && std::filesystem::is_regular_file(signedInstaller) &&
        std::filesystem::is_regular_file(authority)) {
      // The installer and its authority go together, so that they always match.
      std::filesystem::copy_file(authority, dir_ / "code-signing-ca.pem",
                                 std::filesystem::copy_options::overwrite_existing);
      // The installer goes last. copy_file throws on failure, so if the authority cannot be
      // copied, the placeholder or the gap stays and the next start tries again.
      std::filesystem::copy_file(signedInstaller, installer, std::filesystem::copy_options::overwrite_existing);
    } else if (!current) {
      // Not a real installer and not signed: the program must refuse to run it.
      writeFile(installer, placeholder);
    }
  }
}

std::filesystem::path UpdatePublication::codeSigningAuthority() const {
  // Made absolute so that the result still holds if the working directory changes later.
  const auto authority = dir_ / "code-signing-ca.pem";
  return std::filesystem::exists(authority) ? std::filesystem::absolute(authority) : std::filesystem::path();
}

void UpdatePublication::install(httplib::Server &server) {
  // The handler keeps this, so the publication must outlive the server's use of it.
  server.Get(manifestPath, [this](const httplib::Request &, httplib::Response &res) {
    serveFile(dir_ / "manifest.json", "application/json", res);
  });
  server.Get(installerPath, [this](const httplib::Request &, httplib::Response &res) {
    serveFile(dir_ / "installer.exe", "application/vnd.microsoft.portable-executable", res);
  });
  server.Get(supportPath, [](const httplib::Request &, httplib::Response &res) {
    res.set_content("<!doctype html><html><head><meta charset=\"utf-8\"><title>Zentrova support</title></head>"
                    "<body><h1>Zentrova support chat</h1><p>This is the demo cloud: nobody answers here.</p>"
                    "</body></html>",
                    "text/html; charset=utf-8");
  });
}

} // namespace demo
