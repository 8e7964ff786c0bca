#pragma once

namespace demo {

class Connection;

// Creates the tables of the demo cloud when they do not exist yet.
class Schema {
public:
  static void create(Connection &conn);
};

} // namespace demo
