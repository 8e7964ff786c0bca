/*
 * Recognises pictures by their leading bytes, stores uploads under random names and serves both
 * uploaded and drawn pictures over HTTP. A form handler passes its part through acceptImage, then
 * hands it to saveUpload, whose returned path matches the upload route set up by install. The
 * extension chosen from the bytes decides the stored name and later the content type.
 */
#include "media_store.h"

#include "field_reader.h"
#include "png_painter.h"

#include <sodium.h>

#include <algorithm>
#include <fstream>

namespace demo {

namespace {

// The size tests come first so short content falls through to "no picture". For WebP, bytes 4 to 7
// are skipped because a RIFF header keeps its length there.
std::optional<std::string> pictureExtension(const httplib::MultipartFormData &part) {
  const std::string &c = part.content;
  if (c.size() >= 8 && c.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0)
    return "png";
  if (c.size() >= 3 && static_cast<unsigned char>(c[0]) == 0xFF &&
      static_cast<unsigned char>(c[1]) == 0xD8 && static_cast<unsigned char>(c[2]) == 0xFF)
    return "jpg";
  if (c.size() >= 6 && (c.compare(0, 6, "GIF87a") == 0 || c.compare(0, 6, "GIF89a") == 0))
    return "gif";
  if (c.size() >= 12 && c.compare(0, 4, "RIFF") == 0 && c.compare(8, 4, "WEBP") == 0)
    return "webp";
  return std::nullopt;
}

std::string mimeOf(const std::string &ext) {
  if (ext == "jpg")
    return "image/jpeg";
  return "image/" + ext;
}

} // namespace

MediaStore::MediaStore(std::filesystem::path dir) : dir_(std::move(dir)) {
  std::filesystem::create_directories(dir_ / "uploads");
}

std::string MediaStore::productPicturePath(int64_t productId) {
  return "/media/products/" + std::to_string(productId) + ".png";
}

bool MediaStore::isPicture(const httplib::MultipartFormData &part) { return pictureExtension(part).has_value(); }

// Null comes back both for an absent part, which adds no error, and for a rejected one, which
// does; only the field reader tells them apart.
const httplib::MultipartFormData *MediaStore::acceptImage(const httplib::MultipartFormData *part, FieldReader &in) {
  if (part && !isPicture(*part)) {
    in.fail("image", "The image must be a PNG, JPEG, GIF or WebP picture.");
    return nullptr;
  }
  return part;
}

std::string MediaStore::saveUpload(const httplib::MultipartFormData &part) {
  const auto ext = pictureExtension(part);
  if (!ext)
    throw std::invalid_argument("not a picture");
  // 16 random bytes give 32 hex digits plus a terminator, hence 33 characters, and the upload
  // route expects exactly 32.
  unsigned char raw[16];
  randombytes_buf(raw, sizeof raw);
  char hex[33];
  sodium_bin2hex(hex, sizeof hex, raw, sizeof raw);
  const std::string name = std::string(hex) + "." + *ext;
  const auto target = dir_ / "uploads" / name;
  // Written beside the target and renamed once the inner block has closed the stream, so the final
  // name does not appear with half the content.
  const auto temp = dir_ / "uploads" / (name + ".part");
  {
    std::ofstream out(temp, std::ios::binary);
    out.write(part.content.data(), static_cast<std::streamsize>(part.content.size()));
    if (!out)
      throw std::runtime_error("cannot store an uploaded picture");
  }
  std::filesystem::rename(temp, target);
  return "/media/uploads/" + name;
}

void MediaStore::install(httplib::Server &server) {
  // At most 12 digits are accepted, so stoull cannot overflow.
  server.Get(R"(/media/products/(\d{1,12})\.png)",
             [](const httplib::Request &req, httplib::Response &res) {
               res.set_content(PngPainter::tile(std::stoull(req.matches[1].str())), "image/png");
             });
  // The pattern admits neither path separators nor the ".part" suffix. The handler keeps this
  // store's pointer, so the store must outlive the server's use of it.
  server.Get(R"(/media/uploads/([0-9a-f]{32})\.(png|jpg|gif|webp))",
             [this](const httplib::Request &req, httplib::Response &res) {
               std::ifstream in(dir_ / "uploads" / (req.matches[1].str() + "." + req.matches[2].str()),
                                std::ios::binary);
               if (!in) {
                 res.status = 404;
                 return;
               }
               std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
               res.set_content(data, mimeOf(req.matches[2].str()));
             });
}

} // namespace demo
