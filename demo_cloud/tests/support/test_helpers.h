#pragma once

#include <ctime>
#include <filesystem>
#include <map>
#include <string>

// A time as the program sends report periods: local time, "yyyy-MM-dd HH:mm:ss".
std::string localTime(std::time_t t);
// An INI file as "section/key" -> value.
std::map<std::string, std::string> readIni(const std::filesystem::path &file);
std::string readFile(const std::filesystem::path &file);
