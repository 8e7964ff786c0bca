#pragma once

#include <filesystem>

namespace demo {

// The demo cloud's own certificate authority and its server certificate for 127.0.0.1 and
// localhost, made at the first start and kept in the data folder (keys readable by the owner only).
class TlsMaterial {
public:
  static TlsMaterial ensure(const std::filesystem::path &dir);

  std::filesystem::path caCertificate;
  std::filesystem::path serverCertificate;
  std::filesystem::path serverKey;
};

} // namespace demo
