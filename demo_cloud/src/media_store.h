#pragma once

#include <httplib.h>

#include <filesystem>
#include <optional>
#include <string>

namespace demo {

// Pictures: those of the demo catalog are drawn on request, uploaded ones are kept in the data
// folder under names the demo cloud makes itself, never under the name the client sent.
class MediaStore {
public:
  explicit MediaStore(std::filesystem::path dir);

  // Saves an uploaded picture and answers its path on the warehouse server ("/media/uploads/...");
  // answers none when the part is not a picture of a known kind.
  std::optional<std::string> saveUpload(const httplib::MultipartFormData &part);
  void install(httplib::Server &server);

  static std::string productPicturePath(int64_t productId);

private:
  std::filesystem::path dir_;
};

} // namespace demo
