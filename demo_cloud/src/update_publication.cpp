#include "update_publication.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace demo {

namespace {

std::string readFile(const std::filesystem::path &file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeFile(const std::filesystem::path &file, const std::string &data) {
  std::ofstream out(file, std::ios::binary);
  out << data;
}

} // namespace

UpdatePublication::UpdatePublication(std::filesystem::path dir) : dir_(std::move(dir)) {
  std::filesystem::create_directories(dir_);
  if (!std::filesystem::exists(dir_ / "manifest.json"))
    writeFile(dir_ / "manifest.json",
              nlohmann::json{{"version", "0.2.0"},
                             {"changes",
                              {{"uz", {"Ombor hisobotlari tezlashdi", "Tarozilarga yuklash tuzatildi"}},
                               {"ru", {"Складские отчёты работают быстрее", "Исправлена выгрузка на весы"}},
                               {"en", {"Warehouse reports are faster", "Uploading to scales is fixed"}}}}}
                  .dump(2));
  // Not a real installer and not signed: the program must refuse to run it, which is what a person
  // trying the update offer sees.
  if (!std::filesystem::exists(dir_ / "installer.exe"))
    writeFile(dir_ / "installer.exe", "MZ Zentrova demo cloud placeholder installer (unsigned)\n");
}

void UpdatePublication::install(httplib::Server &server) {
  server.Get(manifestPath, [this](const httplib::Request &, httplib::Response &res) {
    res.set_content(readFile(dir_ / "manifest.json"), "application/json");
  });
  server.Get(installerPath, [this](const httplib::Request &, httplib::Response &res) {
    res.set_content(readFile(dir_ / "installer.exe"), "application/vnd.microsoft.portable-executable");
  });
  server.Get(supportPath, [](const httplib::Request &, httplib::Response &res) {
    res.set_content("<!doctype html><html><head><meta charset=\"utf-8\"><title>Zentrova support</title></head>"
                    "<body><h1>Zentrova support chat</h1><p>This is the demo cloud: nobody answers here.</p>"
                    "</body></html>",
                    "text/html; charset=utf-8");
  });
}

} // namespace demo
