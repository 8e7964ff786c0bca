/*
 * Renders the settings as two INI sections in memory and puts them in place through a temporary
 * file next to the target: create, write, flush to disk, close, rename. A failure to open, write
 * or flush throws and leaves the target as it was.
 */
#include "installation_settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <sstream>
#include <stdexcept>

namespace demo {

void InstallationSettings::write(const std::filesystem::path &file) const {
  std::ostringstream ini;
  ini << "[services]\n"
      << "warehouse=" << warehouse << '\n'
      << "order=" << order << '\n'
      << "auth=" << auth << '\n'
      << "crm=" << crm << '\n'
      << "queue=" << queue << '\n'
      << "agent=" << agent << '\n'
      << "productdb=" << productdb << '\n'
      << "productdb_token=" << productdbToken << '\n'
      << "update_manifest=" << updateManifest << '\n'
      << "update_installer=" << updateInstaller << '\n'
      << "support_chat=" << supportChat << '\n'
      << "publisher=Zentrova\n"
      << "ca_certificates=" << caCertificates.string() << '\n';
  // Written before the [installation] header so the key lands in [services]; an empty path leaves
  // the key out.
  if (!codeSigningCa.empty())
    ini << "code_signing_ca=" << codeSigningCa.string() << '\n';
  ini
      << "[installation]\n"
      << "domain=" << domain << '\n'
      << "app_type=" << appType << '\n'
      << "app_role=back-office\n";
  const std::string text = ini.str();
  if (file.has_parent_path())
    std::filesystem::create_directories(file.parent_path());
  const auto temp = file.string() + ".tmp";
  // It holds the product database's token: readable by the owner only.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0)
    throw std::runtime_error("cannot write " + temp);
  // A short write counts as a failure too. fsync comes before the rename, so the data is flushed
  // before the file takes its final name.
  const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
  ::close(fd);
  if (!ok)
    throw std::runtime_error("cannot write " + temp);
  std::filesystem::rename(temp, file);
}

} // namespace demo
