#pragma once

#include <string>

namespace demo {

class Database;
class SessionStore;
class MediaStore;
class SignInGuard;

// What every group of routes works with.
struct ServiceContext {
  Database &db;
  SessionStore &sessions;
  MediaStore &media;
  SignInGuard &signIns;
  std::string warehouseBase; // pictures are served by the warehouse listener
};

} // namespace demo
