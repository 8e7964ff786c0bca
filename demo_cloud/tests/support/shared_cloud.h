#pragma once

#include "demo_cloud_process.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// One demo cloud for all the cases of a suite, since starting one takes seconds. A suite chooses the
// server's arguments by declaring its own static arguments().
template <typename Self, typename Base = ::testing::Test> class SharedCloud : public Base {
protected:
  static void SetUpTestSuite() { cloud = new DemoCloudProcess(Self::arguments()); }
  static void TearDownTestSuite() {
    delete cloud;
    cloud = nullptr;
  }
  static std::vector<std::string> arguments() { return {"--no-simulator"}; }

  static inline DemoCloudProcess *cloud = nullptr;
};
