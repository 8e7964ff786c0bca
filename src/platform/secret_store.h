#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

// Keeps secrets (the session token) under the operating system's per-user protection: the
// Credential Manager on Windows, the Secret Service on Linux. Calls are asynchronous because the
// Secret Service answers over D-Bus. A store is used on the thread that made it, and each
// completion runs there; the store's own work runs on a thread of its own meanwhile.
class SecretStore {
public:
    struct ReadResult {
        bool ok = false;                 // false: the store could not be asked
        std::optional<QString> value;    // none: nothing stored under the key
        QString error;
    };
    using ReadDone = std::function<void(const ReadResult&)>;
    using WriteDone = std::function<void(bool ok, const QString& error)>;

    virtual ~SecretStore() = default;
    virtual void read(const QString& key, ReadDone done) = 0;
    virtual void write(const QString& key, const QString& value, WriteDone done) = 0;
    virtual void remove(const QString& key, WriteDone done) = 0;
};

// The store of this platform, under the given service name.
std::unique_ptr<SecretStore> createSecretStore(const QString& service);
