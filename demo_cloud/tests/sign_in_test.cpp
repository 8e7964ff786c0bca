// Sign-ins apart from the access suite, since each password check is slow: accounts that change
// while someone signs in with them, and what password checks may cost the server (a bounded queue
// of them; names and addresses that keep failing refused without a check).
#include "session.h"
#include "shared_cloud.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

using nlohmann::json;

// Accounts that change while someone signs in with them. A cloud of its own, so that the ids of the
// users it makes are known: ids are given in order across both companies.
class AccountTest : public SharedCloud<AccountTest> {
protected:
  void SetUp() override { ASSERT_TRUE(owner.signIn("owner", "owner123").ok()); }

  // Makes a cashier; answers its uuid.
  std::string makeUser(const std::string &name, const std::string &password = "secret1") {
    const Reply r = owner.call(Service::Auth, "POST", "user",
                               json{{"userName", name}, {"password", password}, {"passwordConfirm", password},
                                    {"firstName", "A"}, {"surname", "B"}, {"role", "cashier"},
                                    {"phoneNumber", "998901112233"}});
    EXPECT_TRUE(r.ok()) << name << ": " << r.raw;
    return r.ok() ? r.data()["uuid"].get<std::string>() : std::string();
  }
  int64_t userCount() {
    Session store(*cloud, "demo-store");
    EXPECT_TRUE(store.signIn("owner", "owner123").ok());
    return static_cast<int64_t>(owner.list(Service::Auth, "user").size() + store.list(Service::Auth, "user").size());
  }

  // Signs in while `change` runs, `change` starting `offset` after the sign-in (before it when
  // negative); answers the token the sign-in got (empty when refused).
  std::string signInWhile(const std::string &name, const std::string &password, const std::function<void()> &change,
                          std::chrono::milliseconds offset) {
    std::string token;
    std::thread signer([&] {
      std::this_thread::sleep_for(-std::min(offset, std::chrono::milliseconds(0)));
      Session s(*cloud, "demo-cafe");
      if (s.signIn(name, password).ok())
        token = s.token();
    });
    std::this_thread::sleep_for(std::max(offset, std::chrono::milliseconds(0)));
    change();
    signer.join();
    return token;
  }

  static std::chrono::milliseconds signInTime() {
    Session s(*cloud, "demo-cafe");
    const auto start = std::chrono::steady_clock::now();
    s.signIn("owner", "owner123");
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  }

  Session owner{*cloud, "demo-cafe"};
};

TEST_F(AccountTest, DeletingAUserWhoseClosedNameIsTakenStillWorks) {
  // Deleting closes the account under "name#id"; a user may already be called that.
  const int64_t nextId = userCount() + 1;
  const std::string uuid = makeUser("leaver");
  makeUser("leaver#" + std::to_string(nextId));
  const Reply gone = owner.call(Service::Auth, "DELETE", "user/" + uuid, json{{"domain", "demo-cafe"}});
  EXPECT_TRUE(gone.ok()) << gone.raw;
  for (const auto &u : owner.list(Service::Auth, "user"))
    EXPECT_NE(u["uuid"], uuid);
  makeUser("leaver"); // the name is free again
}

TEST_F(AccountTest, ASignInRacingADeletionOrAPasswordChangeGetsNoWorkingToken) {
  const auto half = signInTime() / 2;
  for (int round = 0; round < 3; ++round) {
    const std::string name = "racer" + std::to_string(round);
    const std::string uuid = makeUser(name);
    const std::string token = signInWhile(name, "secret1", [&] {
      ASSERT_TRUE(owner.call(Service::Auth, "DELETE", "user/" + uuid, json{{"domain", "demo-cafe"}}).ok());
    }, half * (round + 1) / 2);
    Session late(*cloud, "demo-cafe");
    late.setToken(token);
    if (!token.empty())
      EXPECT_EQ(late.get(Service::Auth, "branch").status, 401) << "a deleted user's token works, round " << round;
  }
  for (int round = 0; round < 3; ++round) {
    const std::string name = "changer" + std::to_string(round);
    const std::string uuid = makeUser(name, "old-secret");
    const std::string token = signInWhile(name, "old-secret", [&] {
      ASSERT_TRUE(owner.call(Service::Auth, "PUT", "user/update-password/" + uuid,
                             json{{"password", "old-secret"}, {"newPassword", "new-secret"}}).ok());
    }, -half * (5 + round) / 2); // the change checks and hashes a password before it writes
    Session late(*cloud, "demo-cafe");
    late.setToken(token);
    if (!token.empty())
      EXPECT_EQ(late.get(Service::Auth, "branch").status, 401) << "the old password's token works, round " << round;
  }
}

// A cloud of its own, since the test ends up refusing this address.
TEST(SignInLimitTest, ChecksQueueAndRepeatedFailuresAreRefused) {
  DemoCloudProcess cloud;
  auto attempt = [&](const std::string &user, const std::string &password) {
    Session s(cloud, "demo-store");
    return s.signIn(user, password);
  };
  auto tooMany = [](const Reply &r) { return r.status == 429 && r.body.value("message", "") == "too many attempts"; };

  // A burst of checks past the queue is refused at once instead of holding 64 MiB each.
  std::vector<Reply> burst(24);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < burst.size(); ++i)
    threads.emplace_back([&, i] { burst[i] = attempt("stranger" + std::to_string(i), "guess-" + std::to_string(i)); });
  for (auto &t : threads)
    t.join();
  const auto refused = std::count_if(burst.begin(), burst.end(), tooMany);
  EXPECT_GT(refused, 0);
  for (const Reply &r : burst)
    EXPECT_TRUE(tooMany(r) || r.body.value("message", "") == "wrong username or password") << r.raw;

  // A user name that keeps failing is refused, even with its password; other users are not.
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(attempt("manager", "wrong" + std::to_string(i)).body.value("message", ""), "wrong username or password");
  EXPECT_TRUE(tooMany(attempt("manager", "manager123")));
  EXPECT_TRUE(attempt("admin", "admin123").ok());

  // An address that keeps failing with ever new names is refused too.
  bool addressRefused = false;
  for (int i = 0; i < 40 && !addressRefused; ++i)
    addressRefused = tooMany(attempt("nobody" + std::to_string(i), "guess"));
  EXPECT_TRUE(addressRefused);
  EXPECT_TRUE(tooMany(attempt("owner", "owner123")));
}
