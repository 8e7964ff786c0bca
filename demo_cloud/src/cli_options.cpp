/*
 * Turns the argument vector into a CliOptions value, starting from the defaults of the struct and
 * overwriting fields as options are recognised. parse() walks the arguments once from left to
 * right, so a repeated option keeps its last value. Numbers go through number(), which checks
 * syntax and range together, and a rejected argument surfaces as std::invalid_argument. The
 * environment is consulted for a data directory only after the walk.
 */
#include "cli_options.h"

#include <charconv>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace demo {

namespace {

// from_chars skips no blanks and takes no plus sign, and its end pointer must reach the end of the
// text, so "80x" and " 80" both fail. A number too large for int fails through ec. Both bounds are
// inclusive.
int number(std::string_view name, const char *text, int low, int high) {
  int value = 0;
  const std::string_view s(text);
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size() || value < low || value > high)
    throw std::invalid_argument(std::string(name) + " needs a whole number from " + std::to_string(low) + " to " +
                                std::to_string(high));
  return value;
}

} // namespace

const char *CliOptions::usage() {
  return "usage: zentrova-demo-cloud [--data DIR] [--reset] [--large-catalog N] [--no-simulator]\n"
         "         [--settings-out FILE] [--company cafe|store] [--warehouse-port N] [--order-port N]\n"
         "         [--auth-port N] [--crm-port N] [--queue-port N] [--agent-port N] [--productdb-port N]\n"
         "         [--updates-port N] [--exit-on-stdin-eof] [--token-ttl SECONDS]\n"
         "         [--simulator-interval-ms N] [--threads N] [--scenario today]\n";
}

std::filesystem::path CliOptions::defaultDataDir() {
  // A relative XDG_DATA_HOME is ignored and HOME is tried next; an empty variable counts as unset.
  if (const char *xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
    return std::filesystem::path(xdg) / "zentrova-demo-cloud";
  if (const char *home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "zentrova-demo-cloud";
  throw std::invalid_argument("no --data given and neither XDG_DATA_HOME nor HOME is set");
}

CliOptions CliOptions::parse(int argc, char **argv) {
  CliOptions o;
  bool dataGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Moves i onto the value it returns, so the loop does not read that value as an option
    // afterwards.
    auto value = [&]() -> const char * {
      if (i + 1 >= argc)
        throw std::invalid_argument(std::string(arg) + " needs a value");
      return argv[++i];
    };
    // Port 0 is let through on purpose of range: DemoCloud::bind then takes any free port.
    auto port = [&](int &target) { target = number(arg, value(), 0, 65535); };
    if (arg == "--data") {
      // Resolved against the working directory at parse time, so a later change of directory
      // cannot move it.
      o.dataDir = std::filesystem::absolute(value());
      dataGiven = true;
    } else if (arg == "--reset")
      o.reset = true;
    else if (arg == "--large-catalog")
      o.largeCatalog = number(arg, value(), 0, 5'000'000);
    else if (arg == "--no-simulator")
      o.simulator = false;
    else if (arg == "--simulator-interval-ms")
      o.simulatorIntervalMs = number(arg, value(), 10, 3'600'000);
    else if (arg == "--scenario") {
      o.scenario = value();
      if (o.scenario != "today")
        throw std::invalid_argument("--scenario takes today");
    } else if (arg == "--settings-out")
      o.settingsOut = std::filesystem::absolute(value());
    else if (arg == "--company") {
      o.company = value();
      if (o.company != "cafe" && o.company != "store")
        throw std::invalid_argument("--company takes cafe or store");
    } else if (arg == "--warehouse-port")
      port(o.warehousePort);
    else if (arg == "--order-port")
      port(o.orderPort);
    else if (arg == "--auth-port")
      port(o.authPort);
    else if (arg == "--crm-port")
      port(o.crmPort);
    else if (arg == "--queue-port")
      port(o.queuePort);
    else if (arg == "--agent-port")
      port(o.agentPort);
    else if (arg == "--productdb-port")
      port(o.productdbPort);
    else if (arg == "--updates-port")
      port(o.updatesPort);
    else if (arg == "--exit-on-stdin-eof")
      o.exitOnStdinEof = true;
    else if (arg == "--token-ttl")
      o.tokenTtlSeconds = number(arg, value(), 1, 365 * 86400);
    else if (arg == "--threads")
      o.threadsPerService = number(arg, value(), 1, 256);
    else if (arg == "--help" || arg == "-h")
      o.help = true;
    else
      throw std::invalid_argument("unknown argument " + std::string(arg));
  }
  // defaultDataDir() throws when neither variable helps, so it is asked only when its answer is
  // needed; --help and an explicit --data work without it.
  if (!dataGiven && !o.help)
    o.dataDir = defaultDataDir();
  return o;
}

} // namespace demo
