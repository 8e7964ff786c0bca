/*
 * Serves sign-in and sign-out, users, roles, branches, company settings and the company's own
 * record on the v1 routes. registerAuthRoutes ties each path to a set of roles and a lambda, which
 * calls a handler of the unnamed namespace or reads records directly. A handler that takes a body
 * reads it through a FieldReader, which gathers field errors, and calls check before it writes.
 * login and userPassword share s.signIns: admit comes first, then a Turn is held while the
 * password is verified, and failed is called when it is wrong. Signed-in requests work on rows of
 * ctx.companyId().
 */
#include "media_store.h"
#include "password_hasher.h"
#include "route_support.h"
#include "router.h"
#include "routes.h"
#include "session_store.h"
#include "sign_in_guard.h"
#include "demo_seed.h"

#include <cmath>

namespace demo {

using nlohmann::json;

namespace {

// Compared with size(), so it counts bytes: 5 are refused and 6 pass. The error messages in
// userStore and userPassword spell the number out and have to change with it.
constexpr size_t kMinPasswordLength = 6;

// A known hash to check unknown user names against, so that a refused sign-in takes as long
// whether or not the name exists.
const std::string &decoyHash() {
  // Made on the first call and kept. C++ runs this initializer once even when several threads
  // arrive together. The hash comes from the same PasswordHasher as the stored ones, so verify can
  // read it like any of them.
  static const std::string hash = PasswordHasher::hash("no such user");
  return hash;
}

// The user being acted on, as opposed to the caller in ctx.auth(). It is a copy taken at the time
// of the query, so later changes to the row do not show in it.
struct Target {
  int64_t id;
  std::string role;
  std::string passwordHash;
};

// Throws not-found instead of returning an empty result. An unknown uuid, a closed account and a
// user of another company give the same answer, so the caller learns nothing about other
// companies.
Target userByUuid(Connection &c, int64_t companyId, const std::string &uuid) {
  auto st = c.prepare("SELECT u.id, r.name, u.password_hash FROM users u JOIN roles r ON r.id = u.role_id "
                      "WHERE u.uuid = ? AND u.company_id = ? AND u.deleted = 0");
  st.bind(uuid, companyId);
  if (!st.step())
    throw ApiError::notFound("User");
  return {st.integer(0), st.text(1), st.text(2)};
}

// Empty when no role has that name. userStore turns this into a field error and dereferences the
// result only after check.
std::optional<int64_t> roleId(Connection &c, const std::string &name) {
  return c.scalarInt("SELECT id FROM roles WHERE name = ?", name);
}

// Works in three stages: a read copies out the stored hash, the password is verified with no
// database call open, and a write issues the token. The slow verification therefore does not hold
// up other database work.
json login(ServiceContext &s, RequestContext &ctx) {
  FieldReader in(ctx.object());
  const std::string username = in.text("username");
  const std::string password = in.text("password");
  // A domain in the body wins over the one in the query string, which serves only when the field
  // is absent.
  std::string domain = in.optText("domain").value_or(ctx.query("domain"));
  if (domain.empty())
    in.fail("domain", "The domain field is required.");
  in.check();
  // The domain is part of the key because user names are unique only within a company: "one/anna"
  // and "two/anna" are different accounts. admit comes before the query and the hashing, so an
  // attempt it stops reaches neither.
  const std::string who = domain + "/" + username;
  s.signIns.admit(who, ctx.remoteAddress());
  struct Candidate {
    int64_t userId = 0, companyId = 0;
    std::string hash;
  };
  // An unknown name is not refused here. The empty result is carried on, so that the decoy hash is
  // still verified below.
  const auto candidate = s.db.read([&](Connection &c) -> std::optional<Candidate> {
    auto st = c.prepare("SELECT u.id, u.company_id, u.password_hash FROM users u JOIN companies co ON "
                        "co.id = u.company_id WHERE co.domain = ? AND u.username = ? AND u.deleted = 0");
    st.bind(domain, username);
    if (!st.step())
      return std::nullopt;
    return Candidate{st.integer(0), st.integer(1), st.text(2)};
  });
  // The lambda bounds the life of the Turn: it is given back as soon as verify returns, before the
  // outcome is recorded and before the write begins.
  const bool ok = [&] {
    SignInGuard::Turn turn(s.signIns);
    return PasswordHasher::verify(candidate ? candidate->hash : decoyHash(), password);
  }();
  // The program reads a refused sign-in from "success" false; 401 is kept for tokens.
  if (!candidate || !ok) {
    s.signIns.failed(who, ctx.remoteAddress());
    throw ApiError(200, "wrong username or password");
  }
  s.signIns.succeeded(who);
  return s.db.write([&](Connection &c) {
    // The check above ran outside the transaction: the account may have been closed or its password
    // changed meanwhile, and that change has already ended the sessions it meant to end.
    const bool unchanged =
        c.scalarInt("SELECT 1 FROM users WHERE id = ? AND deleted = 0 AND password_hash = ?", candidate->userId,
                    candidate->hash)
            .has_value();
    // The words are the same as for a wrong password, but failed is not called, because the
    // password did match when it was checked.
    if (!unchanged)
      throw ApiError(200, "wrong username or password");
    // The company comes from the candidate, since this public route is called before there is a
    // token to take it from.
    RecordWriter records(c, candidate->companyId, s.warehouseBase);
    return json{{"token", s.sessions.issue(c, candidate->userId)}, {"user", records.user(candidate->userId)}};
  });
}

// Reads an optional or required branch id and checks that it belongs to the company. The id is
// returned even after an error was recorded, so the caller must call check before storing it.
std::optional<int64_t> readBranch(FieldReader &in, Connection &c, int64_t companyId, const char *key,
                                  bool required) {
  const auto branch = in.integer(key, required);
  if (branch && !ownedBy(c, "branches", *branch, companyId))
    in.fail(key, "The selected branch does not exist.");
  return branch;
}

// Adds a branch when id is empty and renames that branch otherwise. A companyId in the body is
// optional and changes nothing: it is only compared with the caller's own company.
json branchStore(ServiceContext &s, RequestContext &ctx, std::optional<int64_t> id) {
  return writeRecords(s, ctx, [&](RecordWriter &r) {
    FieldReader in(ctx.object());
    const Names3 n = Names3::read(in, "nameUz", "nameRu", "nameEng");
    if (auto company = in.integer("companyId", false); company && *company != ctx.companyId())
      in.fail("companyId", "A branch can be added only to your own company.");
    in.check();
    Connection &c = r.conn();
    if (id) {
      // Ensures the branch exists for this company before the UPDATE, whose WHERE names the id
      // alone.
      found(r.branch(*id), "Branch");
      c.change("UPDATE branches SET name_uz = ?, name_ru = ?, name_en = ? WHERE id = ?", n.uz, n.ru, n.en, *id);
      // r has already read the branch with its old names, so the reply is built by a new writer
      // that has read nothing yet.
      return RecordWriter(c, ctx.companyId(), s.warehouseBase).branch(*id);
    }
    const int64_t created = c.insert(
        "INSERT INTO branches (company_id, name_uz, name_ru, name_en) VALUES (?, ?, ?, ?)",
        ctx.companyId(), n.uz, n.ru, n.en);
    return r.branch(created);
  });
}

// Runs the checks in the order of the list and stops at the first hit. A branch with 2 tables and
// 5 invoices is refused with "The branch still has tables.", as tables are counted earlier.
json branchDelete(ServiceContext &s, RequestContext &ctx) {
  const int64_t id = ctx.pathId(0, "Branch");
  return writeRecords(s, ctx, [&](RecordWriter &r) {
    found(r.branch(id), "Branch");
    Connection &c = r.conn();
    // A branch that still has people, departments, a menu, tables or stock is refused rather than
    // leaving their records pointing nowhere.
    const std::pair<const char *, const char *> uses[] = {
        {"SELECT COUNT(*) FROM users WHERE branch_id = ? AND deleted = 0", "users"},
        {"SELECT COUNT(*) FROM departments WHERE filial_id = ?", "departments"},
        {"SELECT COUNT(*) FROM menu_categories WHERE filial_id = ?", "menu categories"},
        {"SELECT COUNT(*) FROM dining_tables WHERE filial_id = ?", "tables"},
        {"SELECT COUNT(*) FROM filial_storages WHERE filial_id = ? AND amount <> 0", "stock"},
        {"SELECT COUNT(*) FROM filial_invoices WHERE filial_id = ?", "invoices"},
        {"SELECT COUNT(*) FROM orders WHERE filial_id = ?", "orders"},
        {"SELECT COUNT(*) FROM invoices WHERE filial_id = ?", "invoices"},
        {"SELECT COUNT(*) FROM inventories WHERE filial_id = ?", "inventories"}};
    for (const auto &[sql, what] : uses)
      if (c.scalarInt(sql, id).value_or(0) > 0)
        throw ApiError::invalid("branch", std::string("The branch still has ") + what + ".");
    // Only shortcuts and stock rows with nothing left on them can remain after the checks. They go
    // before the branch they refer to.
    c.change("DELETE FROM fast_access WHERE filial_id = ?", id);
    c.change("DELETE FROM filial_storages WHERE filial_id = ?", id);
    c.change("DELETE FROM branches WHERE id = ?", id);
    return json(nullptr);
  });
}

// Guards owners only. Who may manage other users is decided by the role set given with the route.
void checkMayManage(const RequestContext &ctx, const Target &target) {
  if (target.role == "owner" && ctx.auth().role != "owner")
    throw ApiError::forbidden("Only an owner may change an owner.");
}

// Creates a user when uuid is empty and updates that user otherwise. An update neither reads nor
// changes the password; that is the work of userPassword.
json userStore(ServiceContext &s, RequestContext &ctx, std::optional<std::string> uuid) {
  return writeRecords(s, ctx, [&](RecordWriter &r) {
    Connection &c = r.conn();
    std::optional<Target> target;
    // The target is settled before the body is read, so an unknown uuid or a protected owner is
    // answered as such and not with a list of field errors.
    if (uuid) {
      target = userByUuid(c, ctx.companyId(), *uuid);
      checkMayManage(ctx, *target);
    }
    FieldReader in(ctx.object());
    const std::string username = in.text("userName");
    const auto email = in.optText("email");
    const std::string first = in.text("firstName");
    const std::string surname = in.text("surname");
    const std::string patronymic = in.optText("patronymic").value_or("");
    const std::string phone = in.text("phoneNumber");
    const std::string role = in.text("role");
    const auto branch = readBranch(in, c, ctx.companyId(), "branchId", false);
    std::optional<int64_t> role_ = role.empty() ? std::nullopt : roleId(c, role);
    if (!role.empty() && !role_)
      in.fail("role", "The selected role does not exist.");
    // A manager who sends "owner" for a waiter is refused here. An owner may do it, and a target
    // who is an owner already may keep the role.
    if (role == "owner" && ctx.auth().role != "owner" && (!target || target->role != "owner"))
      in.fail("role", "Only an owner may make an owner.");
    // This holds for owners too: one owner cannot demote another, nor step down.
    if (target && target->role == "owner" && role != "owner")
      in.fail("role", "An owner's role cannot be changed.");
    std::string password;
    if (!target) {
      password = in.text("password");
      const std::string confirm = in.text("passwordConfirm");
      if (!password.empty() && password.size() < kMinPasswordLength)
        in.fail("password", "The password must be at least 6 characters.");
      // Compared only when both were sent, so a missing confirmation is not reported as a mismatch
      // as well.
      if (!password.empty() && !confirm.empty() && password != confirm)
        in.fail("passwordConfirm", "The password confirmation does not match.");
    }
    // The query also counts closed accounts, which is why userDelete renames them. An update
    // excludes the user's own row; for a new user the id 0 excludes nobody.
    if (!username.empty() &&
        c.scalarInt("SELECT id FROM users WHERE company_id = ? AND username = ? AND id <> ?",
                    ctx.companyId(), username, target ? target->id : int64_t{0}))
      in.fail("userName", "The user name is already taken.");
    // Past this point role_ holds a value, so both statements below may dereference it.
    in.check();
    int64_t id = 0;
    if (target) {
      id = target->id;
      c.change("UPDATE users SET username = ?, email = ?, first_name = ?, surname = ?, patronymic = ?, "
               "phone = ?, role_id = ?, branch_id = ? WHERE id = ?",
               username, email, first, surname, patronymic, phone, *role_, branch, id);
    } else {
      id = c.insert("INSERT INTO users (uuid, company_id, username, email, password_hash, first_name, "
                    "surname, patronymic, phone, role_id, branch_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    DemoSeed::newUuid(), ctx.companyId(), username, email, PasswordHasher::hash(password),
                    first, surname, patronymic, phone, *role_, branch);
    }
    return RecordWriter(c, ctx.companyId(), s.warehouseBase).user(id);
  });
}

// Open to the user in question and to managers: bit turns the role into a flag that is tested
// against the managers mask. Either way the target's current password must be given.
json userPassword(ServiceContext &s, RequestContext &ctx) {
  const std::string uuid = ctx.pathArg(0);
  if (uuid != ctx.auth().uuid && (roles::bit(ctx.auth().role) & roles::managers) == 0)
    throw ApiError::forbidden("Your role may not do this.");
  const Target target = s.db.read([&](Connection &c) { return userByUuid(c, ctx.companyId(), uuid); });
  FieldReader in(ctx.object());
  const std::string current = in.text("password");
  const std::string next = in.text("newPassword");
  if (!next.empty() && next.size() < kMinPasswordLength)
    in.fail("newPassword", "The password must be at least 6 characters.");
  in.check();
  // Guessing a password through its change costs the same as through the sign-in.
  const std::string who = ctx.auth().domain + "/" + uuid;
  s.signIns.admit(who, ctx.remoteAddress());
  // Unlike in login, this Turn lives until the function returns, so it covers both the
  // verification and the hashing of the new password.
  SignInGuard::Turn turn(s.signIns);
  if (!PasswordHasher::verify(target.passwordHash, current)) {
    s.signIns.failed(who, ctx.remoteAddress());
    throw ApiError::invalid("password", "The current password is wrong.");
  }
  // Hashed before writeRecords, which keeps the slow work out of the write.
  const std::string hash = PasswordHasher::hash(next);
  return writeRecords(s, ctx, [&](RecordWriter &r) {
    // The DELETE after this spares the token of the request itself. When a manager changes someone
    // else's password, that token is not among the user's, so all of that user's sessions end.
    r.conn().change("UPDATE users SET password_hash = ? WHERE id = ?", hash, target.id);
    // Other sessions of that user end with the old password.
    r.conn().change("DELETE FROM tokens WHERE user_id = ? AND token_hash <> ?", target.id,
                    ctx.auth().tokenHash);
    return r.user(target.id);
  });
}

json userDelete(ServiceContext &s, RequestContext &ctx) {
  return writeRecords(s, ctx, [&](RecordWriter &r) {
    const Target target = userByUuid(r.conn(), ctx.companyId(), ctx.pathArg(0));
    if (target.role == "owner")
      throw ApiError::forbidden("An owner cannot be deleted.");
    if (target.id == ctx.auth().userId)
      throw ApiError::invalid("user", "You cannot delete yourself.");
    // Orders and shifts keep naming the user, so the account is closed rather than erased; its name
    // becomes free again.
    // The closed name must not collide with a user who is already called "name#id".
    auto named = r.conn().prepare("SELECT username FROM users WHERE id = ?");
    // The result of step needs no test, because userByUuid has just found this row.
    named.bind(target.id);
    named.step();
    const std::string name = named.text(0);
    // For user 7 called "anna" this gives "anna#7". If that is taken, the loop tries "anna#7-2",
    // then "anna#7-3", until a name is free.
    std::string closed = name + "#" + std::to_string(target.id);
    for (int n = 2; r.conn().scalarInt("SELECT 1 FROM users WHERE company_id = ? AND username = ?", ctx.companyId(),
                                       closed);
         ++n)
      closed = name + "#" + std::to_string(target.id) + "-" + std::to_string(n);
    r.conn().change("UPDATE users SET deleted = 1, username = ? WHERE id = ?", closed, target.id);
    r.conn().change("DELETE FROM tokens WHERE user_id = ?", target.id);
    return json(nullptr);
  });
}

json settingsList(ServiceContext &s, RequestContext &ctx) {
  return s.db.read([&](Connection &c) {
    json out = json::array();
    auto st = c.prepare("SELECT key, value FROM company_settings WHERE company_id = ? ORDER BY key");
    st.bind(ctx.companyId());
    while (st.step())
      out.push_back(json{{"key", st.text(0)}, {"value", st.text(1)}});
    return out;
  });
}

// Stores one setting under a key of the client's choosing. Only percent and waiterPercent have
// their value checked; other keys take any text that the FieldReader accepts.
json settingsUpdate(ServiceContext &s, RequestContext &ctx) {
  FieldReader in(ctx.object());
  const std::string key = in.text("key");
  const std::string value = in.text("value");
  if ((key == "percent" || key == "waiterPercent") && !value.empty()) {
    // The value arrives as text and is wrapped in json for toReal. "12.5" passes and "101" is
    // refused; 0 and 100 are both allowed.
    const auto number = FieldReader::toReal(json(value));
    if (!number || *number < 0 || *number > 100)
      in.fail("value", "The " + key + " must be a number from 0 to 100.");
  }
  if (key.size() > 64)
    in.fail("key", "The key is too long.");
  in.check();
  s.db.write([&](Connection &c) {
    c.change("INSERT INTO company_settings (company_id, key, value) VALUES (?, ?, ?) "
             "ON CONFLICT (company_id, key) DO UPDATE SET value = excluded.value",
             ctx.companyId(), key, value);
  });
  return json{{"key", key}, {"value", value}};
}

json companyUpdate(ServiceContext &s, RequestContext &ctx) {
  const int64_t id = ctx.pathId(0, "Company");
  if (id != ctx.companyId())
    throw ApiError::forbidden("This token belongs to another company.");
  FieldReader in(ctx.object());
  const std::string name = in.text("name");
  const std::string address = in.text("address");
  const std::string inn = in.text("inn");
  const std::string type = in.text("type");
  if (!type.empty() && type != "cafe" && type != "store")
    in.fail("type", "The type must be cafe or store.");
  // Null when there is no picture to store. Problems with the file are recorded in the same
  // reader, so check reports them along with the other fields.
  const auto *picture = s.media.acceptImage(ctx.file("image"), in);
  in.check();
  // Saved only after check, so a refused form leaves no file behind. Without a picture the value
  // is null and COALESCE keeps the old path.
  const std::optional<std::string> image =
      picture ? std::optional<std::string>(s.media.saveUpload(*picture)) : std::nullopt;
  return writeRecords(s, ctx, [&](RecordWriter &r) {
    r.conn().change("UPDATE companies SET name = ?, address = ?, inn = ?, type = ?, "
                    "image_path = COALESCE(?, image_path) WHERE id = ?",
                    name, address, inn, type, image, id);
    return r.company();
  });
}

} // namespace

// The lambdas hold s by reference, so the ServiceContext must outlive the router. Reads are mostly
// open to any signed-in role, while changes to users, branches, settings and the company need a
// manager.
void registerAuthRoutes(Router &router, ServiceContext &s) {
  using namespace roles;
  router.add("POST", "v1", "auth/login", Router::publicRoute,
             [&s](RequestContext &ctx) { return login(s, ctx); });
  // Revokes only the token that made this request; the user's other sessions go on.
  router.add("POST", "v1", "auth/logout", anyone, [&s](RequestContext &ctx) {
    s.db.write([&](Connection &c) { s.sessions.revoke(c, ctx.auth().tokenHash); });
    return json(nullptr);
  });
  router.add("GET", "v1", "role", anyone,
             [&s](RequestContext &ctx) { return readRecords(s, ctx, [](RecordWriter &r) { return r.roles(); }); });
  router.add("GET", "v1", "branch", anyone, [&s](RequestContext &ctx) {
    return readRecords(s, ctx, [](RecordWriter &r) { return r.branches(); });
  });
  router.add("GET", "v1", "branch/{id}", anyone, [&s](RequestContext &ctx) {
    const int64_t id = ctx.pathId(0, "Branch");
    return readRecords(s, ctx, [&](RecordWriter &r) { return found(r.branch(id), "Branch"); });
  });
  router.add("POST", "v1", "branch", managers,
             [&s](RequestContext &ctx) { return branchStore(s, ctx, std::nullopt); });
  router.add("PUT", "v1", "branch/{id}", managers,
             [&s](RequestContext &ctx) { return branchStore(s, ctx, ctx.pathId(0, "Branch")); });
  router.add("DELETE", "v1", "branch/{id}", managers,
             [&s](RequestContext &ctx) { return branchDelete(s, ctx); });
  router.add("GET", "v1", "user", managers,
             [&s](RequestContext &ctx) { return readRecords(s, ctx, [](RecordWriter &r) { return r.users(); }); });
  // Open to anyone at the route because users may read their own record; the lambda refuses other
  // uuids unless the caller is a manager.
  router.add("GET", "v1", "user/{uuid}", anyone, [&s](RequestContext &ctx) {
    const std::string uuid = ctx.pathArg(0);
    if (uuid != ctx.auth().uuid && (bit(ctx.auth().role) & managers) == 0)
      throw ApiError::forbidden("Your role may not do this.");
    return readRecords(s, ctx, [&](RecordWriter &r) {
      const auto id = r.userIdByUuid(uuid);
      return id ? r.user(*id) : found(nullptr, "User");
    });
  });
  router.add("POST", "v1", "user", managers,
             [&s](RequestContext &ctx) { return userStore(s, ctx, std::nullopt); });
  router.add("PUT", "v1", "user/{uuid}", managers,
             [&s](RequestContext &ctx) { return userStore(s, ctx, ctx.pathArg(0)); });
  // Registered for anyone because userPassword itself checks whether the caller is the user or a
  // manager.
  router.add("PUT", "v1", "user/update-password/{uuid}", anyone,
             [&s](RequestContext &ctx) { return userPassword(s, ctx); });
  router.add("DELETE", "v1", "user/{uuid}", managers,
             [&s](RequestContext &ctx) { return userDelete(s, ctx); });
  router.add("GET", "v1", "company/company_settings", anyone,
             [&s](RequestContext &ctx) { return settingsList(s, ctx); });
  router.add("POST", "v1", "company/company_settings", managers,
             [&s](RequestContext &ctx) { return settingsUpdate(s, ctx); });
  router.add("PUT", "v1", "company/{id}", managers,
             [&s](RequestContext &ctx) { return companyUpdate(s, ctx); });
}

} // namespace demo
