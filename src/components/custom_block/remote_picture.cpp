#include "components/custom_block/remote_picture.h"

#include "repository/http/answer_size_cap.h"
#include "constants/installation_settings.h"

#include <QCoreApplication>
#include <QDebug>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>

namespace {

// A screenful of thumbnails needs a few megabytes; a shop's whole catalog of pictures would not
// fit, so the cache forgets everything past this and fetches again.
constexpr qsizetype kKeptPictures = 2000;

// What Qt may read of a picture ahead of us.
constexpr qint64 kReadAheadBytes = 256 * 1024;

} // namespace

PictureCache::PictureCache(QObject* parent)
    : QObject(parent), network_(new QNetworkAccessManager(this)),
      ssl_(installationSettings().caCertificates)
{}

PictureCache& PictureCache::shared()
{
    // Owned by the application: its network manager must go before the application does.
    static QPointer<PictureCache> cache;
    if (!cache) {
        cache = new PictureCache(QCoreApplication::instance());
    }
    return *cache;
}

QUrl PictureCache::resolve(const QString& address)
{
    const QUrl url(address);
    if (!url.isRelative()) {
        return url;
    }
    QUrl server(installationSettings().warehouse);
    server.setPath(QString());
    return server.resolved(url);
}

void PictureCache::load(const QString& address, const QObject* context, Shown shown)
{
    const QUrl url = resolve(address);
    const QString scheme = url.scheme();
    if (!url.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
        shown(QPixmap());
        return;
    }
    if (const auto kept = pictures_.constFind(url); kept != pictures_.cend()) {
        shown(*kept);
        return;
    }
    QList<Waiting>& waiting = waiting_[url];
    waiting.append({context, std::move(shown)});
    if (waiting.size() > 1) {
        return;
    }
    QNetworkRequest request(url);
    request.setSslConfiguration(ssl_.configuration());
    request.setTransferTimeout(30000);
    QNetworkReply* reply = network_->get(request);
    // A picture past its cap is dropped like one that cannot be read: the place stays blank.
    const AnswerSizeCap* cap = AnswerSizeCap::watch(reply, installationSettings().pictureLimitBytes);
    // Qt reads on a thread of its own; unbounded, it would take megabytes more before the cap's
    // stop arrives. Bounded, the body is taken as it comes.
    reply->setReadBufferSize(kReadAheadBytes);
    auto body = std::make_shared<QByteArray>();
    const auto take = [reply, body] {
        if (reply->isOpen()) {
            body->append(reply->readAll());
        }
    };
    connect(reply, &QNetworkReply::readyRead, this, take);
    connect(reply, &QNetworkReply::finished, this, [this, reply, url, cap, body, take] {
        reply->deleteLater();
        take();
        QPixmap picture;
        if (cap->exceeded()) {
            qWarning().noquote() << "picture" << url.toString(QUrl::RemoveQuery) << "passed the cap of"
                                 << cap->limitBytes() << "bytes and was not read";
        } else if (reply->error() == QNetworkReply::NoError) {
            picture.loadFromData(*body);
        }
        if (!picture.isNull()) {
            if (pictures_.size() >= kKeptPictures) {
                pictures_.clear();
            }
            pictures_.insert(url, picture);
        }
        const QList<Waiting> waiting = waiting_.take(url);
        for (const Waiting& one : waiting) {
            if (one.context) {
                one.shown(picture);
            }
        }
    });
}

RemotePicture::RemotePicture(QSize size, QWidget* parent) : QLabel(parent)
{
    setFixedSize(size);
    setAlignment(Qt::AlignCenter);
}

void RemotePicture::setAddress(const std::optional<QString>& address)
{
    address_ = address.value_or(QString());
    clear();
    if (address_.isEmpty()) {
        return;
    }
    PictureCache::shared().load(address_, this, [this, asked = address_](const QPixmap& picture) {
        // A later address replaces this one.
        if (asked != address_ || picture.isNull()) {
            return;
        }
        const qreal ratio = devicePixelRatioF();
        QPixmap scaled = picture.scaled(size() * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(ratio);
        setPixmap(scaled);
    });
}
