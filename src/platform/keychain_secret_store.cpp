#include "platform/secret_store.h"

#include <qt6keychain/keychain.h>

#include <QCoreApplication>
#include <QMutex>
#include <QThread>

namespace {

// The thread every keychain job runs on. The Secret Service's answers come over D-Bus, and the
// job moves on only while its thread's event loop turns: on the main thread the session token's
// read waited behind the whole set-up of the window. Here it goes on meanwhile. One thread for
// the application's whole life: QtKeychain runs its jobs one after another through one object,
// which stays on the thread of the first job.
class KeychainThread {
public:
    // An object living on the thread, to run calls there. Main thread only.
    static QObject* context()
    {
        if (!context_) {
            thread_ = new QThread;
            thread_->setObjectName(QStringLiteral("secret store"));
            context_ = new QObject;
            context_->moveToThread(thread_);
            thread_->start();
            // Ended with the application object, while what it needs is still there.
            qAddPostRoutine(&KeychainThread::end);
        }
        return context_;
    }

private:
    static void end()
    {
        thread_->quit();
        thread_->wait();
        delete context_;
        delete thread_;
        context_ = nullptr;
        thread_ = nullptr;
    }

    static inline QThread* thread_ = nullptr;
    static inline QObject* context_ = nullptr;
};

// Where a store's answers go: an object on the thread that made the store, while the store
// exists. The keychain thread posts under the lock, so the store may go at any moment.
class Replies {
public:
    void post(std::function<void()> call)
    {
        const QMutexLocker lock(&mutex_);
        if (receiver_) {
            QMetaObject::invokeMethod(receiver_.get(), std::move(call), Qt::QueuedConnection);
        }
    }

    void close()
    {
        const QMutexLocker lock(&mutex_);
        receiver_.reset();
    }

private:
    QMutex mutex_;
    std::unique_ptr<QObject> receiver_ = std::make_unique<QObject>();
};

// QtKeychain speaks to the Credential Manager on Windows and to the Secret Service on Linux, so
// one implementation serves both.
class KeychainSecretStore final : public SecretStore {
public:
    explicit KeychainSecretStore(QString service) : service_(std::move(service)) {}
    ~KeychainSecretStore() override { replies_->close(); }

    void read(const QString& key, ReadDone done) override
    {
        start([service = service_, key] { return withKey(new QKeychain::ReadPasswordJob(service), key); },
              [done = std::move(done)](QKeychain::Job* finished) mutable -> std::function<void()> {
                  ReadResult result;
                  if (finished->error() == QKeychain::NoError) {
                      result.ok = true;
                      result.value = static_cast<QKeychain::ReadPasswordJob*>(finished)->textData();
                  } else if (finished->error() == QKeychain::EntryNotFound) {
                      result.ok = true;
                  } else {
                      result.error = finished->errorString();
                  }
                  return [done = std::move(done), result] {
                      if (done) {
                          done(result);
                      }
                  };
              });
    }

    void write(const QString& key, const QString& value, WriteDone done) override
    {
        start(
            [service = service_, key, value] {
                auto* job = new QKeychain::WritePasswordJob(service);
                job->setTextData(value);
                return withKey(job, key);
            },
            written(std::move(done)));
    }

    void remove(const QString& key, WriteDone done) override
    {
        start([service = service_, key] { return withKey(new QKeychain::DeletePasswordJob(service), key); },
              written(std::move(done), /*missingIsFine=*/true));
    }

private:
    // What a finished job tells the caller, worked out on the keychain thread while the job exists;
    // called once.
    using Answer = std::function<std::function<void()>(QKeychain::Job*)>;

    static QKeychain::Job* withKey(QKeychain::Job* job, const QString& key)
    {
        job->setKey(key);
        job->setAutoDelete(true);
        return job;
    }

    static Answer written(WriteDone done, bool missingIsFine = false)
    {
        return [done = std::move(done), missingIsFine](QKeychain::Job* finished) mutable -> std::function<void()> {
            const bool ok = finished->error() == QKeychain::NoError
                || (missingIsFine && finished->error() == QKeychain::EntryNotFound);
            const QString error = ok ? QString() : finished->errorString();
            return [done = std::move(done), ok, error] {
                if (done) {
                    done(ok, error);
                }
            };
        };
    }

    // Makes the job on the keychain thread and starts it there; its answer runs on this store's
    // thread.
    void start(std::function<QKeychain::Job*()> make, Answer answer)
    {
        QMetaObject::invokeMethod(
            KeychainThread::context(),
            [make = std::move(make), answer = std::move(answer), replies = replies_]() mutable {
                QKeychain::Job* job = make();
                QObject::connect(job, &QKeychain::Job::finished,
                                 [answer = std::move(answer), replies](QKeychain::Job* finished) mutable {
                                     replies->post(answer(finished));
                                 });
                job->start();
            },
            Qt::QueuedConnection);
    }

    QString service_;
    std::shared_ptr<Replies> replies_ = std::make_shared<Replies>();
};

}  // namespace

std::unique_ptr<SecretStore> createSecretStore(const QString& service)
{
    return std::make_unique<KeychainSecretStore>(service);
}
