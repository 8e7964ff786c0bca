/*
 * Formats times and reads whole files or INI files for the tests.
 */
#include "test_helpers.h"

#include <fstream>
#include <iterator>

std::string localTime(std::time_t t) {
  std::tm tm{};
  // The result depends on the time zone of the test process.
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

std::map<std::string, std::string> readIni(const std::filesystem::path &file) {
  std::map<std::string, std::string> out;
  std::ifstream in(file);
  std::string line, section;
  while (std::getline(in, line)) {
    if (!line.empty() && line.front() == '[')
      section = line.substr(1, line.find(']') - 1);
    else if (auto eq = line.find('='); eq != std::string::npos)
      out[section + "/" + line.substr(0, eq)] = line.substr(eq + 1);
  }
  return out;
}

std::string readFile(const std::filesystem::path &file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
