#pragma once

#include <httplib.h>

#include <filesystem>
#include <optional>
#include <string>

namespace demo {

class FieldReader;

// Pictures: those of the demo catalog are drawn on request, uploaded ones are kept in the data
// folder under names the demo cloud makes itself, never under the name the client sent.
class MediaStore {
public:
  explicit MediaStore(std::filesystem::path dir);

  // Whether an uploaded part is a picture of a kind we keep (PNG, JPEG, GIF, WebP), by its bytes.
  static bool isPicture(const httplib::MultipartFormData &part);
  // Saves an uploaded picture and answers its path on the warehouse server ("/media/uploads/...").
  std::string saveUpload(const httplib::MultipartFormData &part);
  // The "image" part of a form: refused as a field error when it is no picture, saved once the form
  // is known to be valid (so a refused form leaves no file behind).
  const httplib::MultipartFormData *acceptImage(const httplib::MultipartFormData *part, FieldReader &in);
  void install(httplib::Server &server);

  static std::string productPicturePath(int64_t productId);

private:
  std::filesystem::path dir_;
};

} // namespace demo
