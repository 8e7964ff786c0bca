#include "platform/secret_store.h"

#include <qt6keychain/keychain.h>

namespace {

// QtKeychain speaks to the Credential Manager on Windows and to the Secret Service on Linux, so
// one implementation serves both.
class KeychainSecretStore final : public SecretStore {
public:
    explicit KeychainSecretStore(QString service) : service_(std::move(service)) {}

    void read(const QString& key, ReadDone done) override
    {
        auto* job = new QKeychain::ReadPasswordJob(service_);
        job->setAutoDelete(true);
        job->setKey(key);
        QObject::connect(job, &QKeychain::Job::finished, [done = std::move(done)](QKeychain::Job* finished) {
            auto* readJob = static_cast<QKeychain::ReadPasswordJob*>(finished);
            ReadResult result;
            if (finished->error() == QKeychain::NoError) {
                result.ok = true;
                result.value = readJob->textData();
            } else if (finished->error() == QKeychain::EntryNotFound) {
                result.ok = true;
            } else {
                result.error = finished->errorString();
            }
            if (done) {
                done(result);
            }
        });
        job->start();
    }

    void write(const QString& key, const QString& value, WriteDone done) override
    {
        auto* job = new QKeychain::WritePasswordJob(service_);
        job->setAutoDelete(true);
        job->setKey(key);
        job->setTextData(value);
        finishWith(job, std::move(done));
        job->start();
    }

    void remove(const QString& key, WriteDone done) override
    {
        auto* job = new QKeychain::DeletePasswordJob(service_);
        job->setAutoDelete(true);
        job->setKey(key);
        finishWith(job, std::move(done), /*missingIsFine=*/true);
        job->start();
    }

private:
    static void finishWith(QKeychain::Job* job, WriteDone done, bool missingIsFine = false)
    {
        QObject::connect(job, &QKeychain::Job::finished, [done = std::move(done), missingIsFine](QKeychain::Job* finished) {
            const bool ok = finished->error() == QKeychain::NoError
                || (missingIsFine && finished->error() == QKeychain::EntryNotFound);
            if (done) {
                done(ok, ok ? QString() : finished->errorString());
            }
        });
    }

    QString service_;
};

}  // namespace

std::unique_ptr<SecretStore> createSecretStore(const QString& service)
{
    return std::make_unique<KeychainSecretStore>(service);
}
