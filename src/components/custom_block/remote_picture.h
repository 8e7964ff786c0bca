#pragma once

#include "repository/http/trusted_ssl.h"

#include <QHash>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QPixmap>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <optional>

// The pictures the servers keep, fetched by their address once per run and kept for every widget
// that shows them. An address is either whole or a path on the warehouse server ("/media/...").
class PictureCache : public QObject {
    Q_OBJECT
public:
    using Shown = std::function<void(const QPixmap& picture)>;

    // The one of the application, made on first use.
    static PictureCache& shared();

    // Calls `shown` with the picture (at once when it was fetched before), or with a null picture
    // when it cannot be had; nothing once `context` is gone.
    void load(const QString& address, const QObject* context, Shown shown);

    // The address as a whole URL: a path is taken on the warehouse server.
    static QUrl resolve(const QString& address);

private:
    explicit PictureCache(QObject* parent);

    struct Waiting {
        QPointer<const QObject> context;
        Shown shown;
    };

    QNetworkAccessManager* network_;
    TrustedSsl ssl_;
    QHash<QUrl, QPixmap> pictures_;
    QHash<QUrl, QList<Waiting>> waiting_;
};

// A picture of a fixed size, loaded from its address and scaled to fit; blank without one.
class RemotePicture : public QLabel {
    Q_OBJECT
public:
    explicit RemotePicture(QSize size, QWidget* parent = nullptr);

    void setAddress(const std::optional<QString>& address);
    // Whether a picture is shown (false while loading, without an address, or when it failed).
    bool hasPicture() const { return !pixmap().isNull(); }

private:
    QString address_;
};
