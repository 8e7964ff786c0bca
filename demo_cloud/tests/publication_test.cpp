// The update publication: the installer the build signed is what the demo cloud publishes, with its
// signing authority named in the settings file; the tampered copy and the one of another publisher
// fail the same check; what is taken away answers 404.
#include "api_client.h"
#include "demo_cloud_process.h"
#include "test_helpers.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>

extern char **environ;

namespace {

// The build's own output folder, set at compile time. The tests only read from it and write their
// copies elsewhere.
const std::filesystem::path built = DEMO_PUBLICATION_DIR;

void writeFile(const std::filesystem::path &file, const std::string &data) {
  // Binary mode keeps the bytes as given, and existing content is replaced. The stream closes on
  // return, so a process started or run afterwards reads the whole file.
  std::ofstream out(file, std::ios::binary);
  out << data;
}

// osslsigncode's verdict on a file against the authorities of caFile (its exit status).
int verify(const std::filesystem::path &file, const std::filesystem::path &caFile) {
  std::vector<std::string> args{"osslsigncode", "verify", "-CAfile", caFile.string(), "-in", file.string()};
  // These pointers lead into the strings of args, so args must be complete before the loop and
  // stay unchanged until the spawn.
  std::vector<char *> argv;
  for (auto &a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Both output streams are discarded, since the exit status alone carries the verdict.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  // Looks the tool up in PATH and answers an error number instead of setting errno. When it is not
  // 0 there is no child to wait for, hence the early -1.
  const int spawned = posix_spawnp(&pid, "osslsigncode", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0)
    return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  // A tool ended by a signal gives -1 too, so 0 means that it ran to its end and accepted the
  // file.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class PublicationTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so the bodies may rely on the installer
    // being there.
    if (!std::filesystem::exists(built / "ZentrovaDashboardSetup.exe"))
      GTEST_SKIP() << "this build made no signed installer (mingw-w64 or osslsigncode missing)";
  }
};

} // namespace

TEST_F(PublicationTest, PublishesTheSignedInstallerWithItsAuthority) {
  DemoCloudProcess cloud;
  const auto ini = readIni(cloud.addresses()["settings"].get<std::string>());
  // A missing key makes at() throw, which fails the test at this point.
  const std::filesystem::path authority = ini.at("services/code_signing_ca");
  ASSERT_TRUE(std::filesystem::is_regular_file(authority));

  ApiClient updates(cloud.url("updates"), cloud.caFile());
  const auto path = ini.at("services/update_installer").substr(cloud.url("updates").size());
  const Reply installer = updates.send("GET", path, {}, "", "", {});
  ASSERT_EQ(installer.status, 200);
  // The raw bytes are compared, because the parsed body of an answer that is not JSON is null.
  EXPECT_EQ(installer.raw, readFile(built / "ZentrovaDashboardSetup.exe"));
  // This lies in the folder the process object owns, so it is removed along with it.
  const auto downloaded = cloud.dataDir() / "downloaded.exe";
  writeFile(downloaded, installer.raw);
  EXPECT_EQ(verify(downloaded, authority), 0);
  // The same check refuses the tampered copy, and a signature the authority did not issue.
  EXPECT_NE(verify(built / "tampered.exe", authority), 0);
  EXPECT_EQ(verify(built / "other-publisher.exe", authority), 0) << "signed, by someone else: the program compares the name";
  EXPECT_NE(verify(downloaded, cloud.caFile()), 0) << "the TLS authority signs no code";

  // The file goes while the server runs, and the same path that answered 200 above must now give
  // 404. An installer held in memory from the start would fail this.
  std::filesystem::remove(cloud.dataDir() / "updates" / "installer.exe");
  EXPECT_EQ(updates.send("GET", path, {}, "", "", {}).status, 404);
  std::filesystem::remove(cloud.dataDir() / "updates" / "manifest.json");
  const auto manifest = ini.at("services/update_manifest").substr(cloud.url("updates").size());
  EXPECT_EQ(updates.send("GET", manifest, {}, "", "", {}).status, 404);
}

// The folder is filled before a process starts over it, as the choice between replacing and
// keeping shows after the start. Both texts begin with "MZ", so those two letters cannot be what
// tells them apart.
TEST_F(PublicationTest, AnOlderPlaceholderIsReplacedAPublishedInstallerKept) {
  const auto data = DemoCloudProcess::makeTempDir();
  std::filesystem::create_directories(data / "updates");
  writeFile(data / "updates" / "installer.exe", "MZ Zentrova demo cloud placeholder installer (unsigned)\n");
  {
    DemoCloudProcess cloud({"--no-simulator"}, data);
    // The constructor returns once the server has printed its addresses, so the replacement must
    // be done by then.
    EXPECT_EQ(readFile(data / "updates" / "installer.exe"), readFile(built / "ZentrovaDashboardSetup.exe"));
  }
  // Overwrites the installer that the first process put there, after that process has ended.
  writeFile(data / "updates" / "installer.exe", "MZ someone's own build");
  {
    DemoCloudProcess cloud({"--no-simulator"}, data);
    EXPECT_EQ(readFile(data / "updates" / "installer.exe"), "MZ someone's own build");
  }
  std::filesystem::remove_all(data);
}
