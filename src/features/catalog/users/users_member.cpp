/*
 * Describes users to the generic catalog pages as data and small functions: server calls, columns,
 * form fields, checks and the controller to create. A record travels from a server answer into a
 * KeyedUser, from there into table cells or form texts, and from the form back into a JSON body.
 * The form's text keys tie the fields, the fill, the check and the body together, so a key has to
 * be changed in all of them at once. The description is built once and shared by reference.
 */
#include "config/globals.h"
#include "features/catalog/catalog_filials.h"
#include "features/catalog/catalog_members.h"
#include "features/catalog/users/keyed_user.h"
#include "features/catalog/users/users_controller.h"

#include <QJsonObject>

namespace {

// Compared with the role's name, not with its translated caption, so the owner rules hold in every
// interface language.
const QString owner = QStringLiteral("owner");

QString roleName(const std::optional<Role>& role)
{
    // The optional parameter lets table cells pass a user's role as it is, while roleChoices
    // passes a plain Role that converts implicitly.
    return role ? LocalizedNames{role->nameUz, role->nameRu, role->nameEng}.inInterfaceLanguage() : QString();
}

// A user without a role is shown with an empty one and is no owner.
bool isOwner(const CatalogRecord& record)
{
    // The role is tested before it is dereferenced; a missing role ends the expression as false.
    const auto& role = record.as<KeyedUser>().user.role;
    return role && role->name == owner;
}

// Handed to the role field as a function, not as a finished list, because the member is built only
// once: each call reads the roles held in globals at that moment.
QList<OptionEntry> roleChoices()
{
    QList<OptionEntry> entries;
    for (const Role& role : globals().roleList) {
        // The first value is the untranslated name, the same one that fill puts into the form and
        // body sends; the second is only the caption. Swapping them would break the match with a
        // user's current role.
        entries.append({role.name, roleName(role)});
    }
    return entries;
}

// Uses the caption key as the hint key too, so a text field needs just one wording.
CatalogField text(const QString& key, const QString& captionKey, bool required)
{
    return CatalogField::text({.key = key, .captionKey = captionKey, .hintKey = captionKey, .required = required});
}

// Takes a hint of its own and is required in each case, unlike the plain text fields, which
// choose.
CatalogField password(const QString& key, const QString& captionKey, const QString& hintKey)
{
    return CatalogField::password({.key = key, .captionKey = captionKey, .hintKey = hintKey, .required = true});
}

// The users' calls: the list's records wrap each user under its uuid, and a new user's id is its
// uuid too.
CatalogOperations userOperations()
{
    // Each operation adapts one client call to the callback shape of the generic catalog. The
    // callbacks are moved into the answer handlers because the call returns before the answer
    // arrives.
    CatalogOperations operations;
    operations.list = [](const RestClient& rest, const QObject* context,
                         std::function<void(QList<CatalogRecord>)> then) {
        rest.users().then(context, [then = std::move(then)](const ResponseData<QList<User>>& answer) {
            QList<CatalogRecord> records;
            // An answer without data becomes an empty list, so then still runs and the caller is
            // not left waiting.
            for (const User& user : answer.data.value_or(QList<User>{})) {
                records.append(CatalogRecord(KeyedUser(user)));
            }
            then(std::move(records));
        });
    };
    // Ends in one of two ways: then receives the wrapped user, or missing is told that there is
    // none. An empty missing callback is allowed, and nothing is called in that case.
    operations.one = [](const RestClient& rest, const RecordId& id, const QObject* context,
                        std::function<void(CatalogRecord)> then, std::function<void(bool told)> missing) {
        rest.user(id.toString())
            .then(context, [then = std::move(then), missing = std::move(missing)](const ResponseData<User>& answer) {
                if (answer.data) {
                    then(CatalogRecord(KeyedUser(*answer.data)));
                } else if (missing) {
                    // The flag is true only for a failed answer with a non-empty message. A failed
                    // answer without a message gives false, and so does a successful answer that
                    // has no data.
                    missing(!answer.succeeded() && answer.message && !answer.message->isEmpty());
                }
            });
    };
    // Turns a Saved callback into an answer handler, so that store and update report in the same
    // way: first whether the call succeeded, then an object holding the id, or JSON null when the
    // answer has no data. For a user with uuid "u1" the callback gets the record id made from "u1"
    // under the key "id".
    const auto saved = [](CatalogOperations::Saved then) {
        return [then = std::move(then)](const ResponseData<User>& answer) {
            then(answer.succeeded(),
                 answer.data ? QJsonValue(QJsonObject{{QStringLiteral("id"), RecordId(answer.data->uuid).toJson()}})
                             : QJsonValue(QJsonValue::Null));
        };
    };
    // Sends the body's fields unchanged, both passwords included, since a new user needs them.
    operations.store = [saved](const RestClient& rest, const CatalogBody& body, const QObject* context,
                               CatalogOperations::Saved then, CatalogOperations::Done failed) {
        rest.userStore(body.fields).then(context, saved(std::move(then)), std::move(failed));
    };
    operations.update = [saved](const RestClient& rest, const RecordId& id, const CatalogBody& body, const QObject* context,
                                CatalogOperations::Saved then, CatalogOperations::Done failed) {
        // An update carries no passwords: those change through their own dialog.
        QJsonObject fields = body.fields;
        // The names removed are those that the member's body function writes, not the form's keys:
        // the form says "password confirm" where the body says "passwordConfirm". The removal
        // works on a copy because the given body is const.
        fields.remove(QStringLiteral("password"));
        fields.remove(QStringLiteral("passwordConfirm"));
        rest.userUpdate(id.toString(), fields).then(context, saved(std::move(then)), std::move(failed));
    };
    operations.remove = [](const RestClient& rest, const RecordId& id, const QObject* context,
                           CatalogOperations::Done then) {
        rest.userDelete(id.toString()).then(context, [then = std::move(then)](const ResponseData<QJsonValue>&) {
            then();
        });
    };
    return operations;
}

} // namespace

// The people who work with the company's terminals: each with a role and a branch. Owners are
// neither edited nor deleted here.
const CatalogMember& usersMember()
{
    // The lambda runs on the first call only, and later calls return the same object. Pages and
    // route handlers hold references to it, so it has to live until the program ends.
    static const CatalogMember member = [] {
        CatalogMember m;
        m.controller = QStringLiteral("UsersController");
        m.titles = {QStringLiteral("user"), QStringLiteral("user create"), QStringLiteral("user edit")};
        m.routes = {QStringLiteral("/users"), QStringLiteral("/users/create"), QStringLiteral("/users/edit/:id")};
        // One message key serves both cases: edit or delete pressed with nothing selected.
        m.noSelectionOnEdit = m.noSelectionOnDelete = QStringLiteral("select user");
        m.operations = userOperations();
        // Returns the message key of the refusal, or nullopt to let the edit go on. A record whose
        // role name is "owner" gives "cannot edit owner"; a user without a role gives nullopt.
        m.refusesEdit = [](const CatalogRecord& record) {
            return isOwner(record) ? std::optional(QStringLiteral("cannot edit owner")) : std::nullopt;
        };
        m.refusesDelete = [](const CatalogRecord& record) {
            return isOwner(record) ? std::optional(QStringLiteral("cannot delete owner")) : std::nullopt;
        };
        // An action receives the base controller, while the password step exists only in
        // UsersController, hence the cast. With another controller type the action does nothing.
        m.actions = {{QStringLiteral("change password"), [](CatalogController& controller) {
                          if (auto* users = qobject_cast<UsersController*>(&controller)) {
                              users->routeToChangePassword();
                          }
                      }}};
        m.numbersRows = true;
        m.columns = {{.captionKey = QStringLiteral("username"),
                      .text = fromRecord<KeyedUser>([](const KeyedUser& r) { return r.user.userName; })},
                     {.captionKey = QStringLiteral("name"),
                      .text = fromRecord<KeyedUser>([](const KeyedUser& r) {
                          QStringList parts{r.user.surname, r.user.firstName, r.user.patronymic};
                          // Dropping the empty parts before the join avoids stray spaces: surname
                          // "A", first name "B" and an empty patronymic give "A B", not "A B" with
                          // a space at its end.
                          parts.removeAll(QString());
                          return parts.join(QLatin1Char(' '));
                      })},
                     {.captionKey = QStringLiteral("role"),
                      .text = fromRecord<KeyedUser>([](const KeyedUser& r) { return roleName(r.user.role); })}};
        // Only the user name is offered as the search key; the full name and the role are shown in
        // columns but are not part of it.
        m.searchKey = fromRecord<KeyedUser>([](const KeyedUser& r) { return r.user.userName; });
        // The first argument is the key under which fill, check and body find the text, and the
        // second is the caption's translation key. They often look alike, but only the first one
        // affects the data.
        m.fields = {text(QStringLiteral("username"), QStringLiteral("username"), true),
                    text(QStringLiteral("firstname"), QStringLiteral("firstname"), true),
                    text(QStringLiteral("surname"), QStringLiteral("surname"), true),
                    text(QStringLiteral("patronymic"), QStringLiteral("patronomic"), false),
                    text(QStringLiteral("email"), QStringLiteral("email"), false),
                    text(QStringLiteral("phone"), QStringLiteral("phone"), true),
                    CatalogField::dropdown({.key = QStringLiteral("role"),
                                            .captionKey = QStringLiteral("role"),
                                            .hintKey = QStringLiteral("select role"),
                                            .required = true,
                                            .options = roleChoices}),
                    CatalogField::dropdown({.key = QStringLiteral("filial_id"),
                                            .captionKey = QStringLiteral("filial"),
                                            .hintKey = QStringLiteral("select filial"),
                                            .required = true,
                                            .options = catalog_filials::choices}),
                    password(QStringLiteral("password"), QStringLiteral("Password"), QStringLiteral("Password")),
                    password(QStringLiteral("password confirm"), QStringLiteral("password confirm"),
                             QStringLiteral("Password confirm"))};
        // The new password is typed twice and must be the same before anything is sent.
        m.check = [](const CatalogForm& form) -> std::optional<QString> {
            // Compares the texts exactly, so a difference in case or a trailing space counts:
            // "abc" and "Abc" are refused. The result is a message key, and nullopt means the form
            // may be sent.
            if (form.text(QStringLiteral("password")) != form.text(QStringLiteral("password confirm"))) {
                return QStringLiteral("passwords do not match");
            }
            return std::nullopt;
        };
        // The way back from a stored user to form texts, used with the same keys as body. It sets
        // no password texts. Optional values become empty strings, and the branch id becomes text
        // because the form holds strings: id 12 is stored as "12" and turned into a number again
        // by body.
        m.fill = fromRecord<KeyedUser>([](const KeyedUser& r) {
            CatalogForm form;
            form.texts = {{QStringLiteral("username"), r.user.userName},
                          {QStringLiteral("firstname"), r.user.firstName},
                          {QStringLiteral("surname"), r.user.surname},
                          {QStringLiteral("patronymic"), r.user.patronymic},
                          {QStringLiteral("email"), r.user.email.value_or(QString())},
                          {QStringLiteral("phone"), r.user.phoneNumber},
                          {QStringLiteral("role"), r.user.role ? r.user.role->name : QString()},
                          {QStringLiteral("filial_id"),
                           r.user.branch ? QString::number(r.user.branch->id) : QString()}};
            return form;
        });
        // Renames form keys to the server's field names, for example "firstname" to "firstName"
        // and "filial_id" to "branchId". The branch text is converted with toInt, which gives 0
        // for an empty or non-numeric text, so the field being required matters here. The
        // passwords are written in each case, and the update operation takes them out again.
        m.body = [](const CatalogForm& form) {
            return QJsonObject{{QStringLiteral("userName"), form.text(QStringLiteral("username"))},
                               {QStringLiteral("email"), form.text(QStringLiteral("email"))},
                               {QStringLiteral("password"), form.text(QStringLiteral("password"))},
                               {QStringLiteral("passwordConfirm"), form.text(QStringLiteral("password confirm"))},
                               {QStringLiteral("firstName"), form.text(QStringLiteral("firstname"))},
                               {QStringLiteral("surname"), form.text(QStringLiteral("surname"))},
                               {QStringLiteral("patronymic"), form.text(QStringLiteral("patronymic"))},
                               {QStringLiteral("role"), form.text(QStringLiteral("role"))},
                               {QStringLiteral("branchId"), form.text(QStringLiteral("filial_id")).toInt()},
                               {QStringLiteral("phoneNumber"), form.text(QStringLiteral("phone"))}};
        };
        // The concrete type matters: the change-password action and the list page both cast to
        // UsersController, and both do nothing if a plain CatalogController is made here.
        m.makeController = [](const CatalogMember& description) -> std::unique_ptr<CatalogController> {
            return std::make_unique<UsersController>(description);
        };
        return m;
    }();
    return member;
}
