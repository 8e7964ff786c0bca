#include "features/catalog/users/keyed_user.h"

#include <QHash>
#include <QStringList>

namespace {

// Given in order from 1 and never taken back, so a selection kept by number survives a reload.
struct Keys {
    QHash<QString, int> byUuid;
    QStringList uuids;
};

Keys& keys()
{
    static Keys given;
    return given;
}

} // namespace

KeyedUser::KeyedUser(User user) : id(keyOf(user.uuid)), user(std::move(user)) {}

int KeyedUser::keyOf(const QString& uuid)
{
    Keys& all = keys();
    if (const auto found = all.byUuid.constFind(uuid); found != all.byUuid.cend()) {
        return *found;
    }
    all.uuids.append(uuid);
    const int key = static_cast<int>(all.uuids.size());
    all.byUuid.insert(uuid, key);
    return key;
}

QString KeyedUser::uuidOf(int key)
{
    const Keys& all = keys();
    return key >= 1 && key <= all.uuids.size() ? all.uuids.at(key - 1) : QString();
}
