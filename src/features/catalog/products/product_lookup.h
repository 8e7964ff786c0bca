#pragma once

#include "repository/http/trusted_ssl.h"

#include <QObject>
#include <QString>

#include <functional>

class QNetworkAccessManager;

// The public online product database: what it knows of an EAN code (a title and a picture).
// It has its own HTTP client, apart from the services' one, so that its failures stay silent:
// a lookup that fails simply finds nothing.
class ProductLookup : public QObject {
    Q_OBJECT
public:
    // pictureFolder: where downloaded pictures are written (made when missing).
    ProductLookup(QString baseAddress, QString token, const QString& caCertificates, QString pictureFolder,
                  QObject* parent = nullptr);

    // From the installation's settings, pictures under the program's own folder in the user's
    // documents.
    static ProductLookup* fromInstallation(QObject* parent);

    // named runs with the Russian title, else the English one, else the empty text when the
    // database knows the code; pictured runs afterwards with the saved picture's path when it
    // listed one and the download worked. Neither runs for an unknown code or any failure, nor
    // once context is gone.
    void lookUp(const QString& code, const QObject* context, std::function<void(const QString& name)> named,
                std::function<void(const QString& picturePath)> pictured);

    // The largest picture kept from the database.
    static constexpr qint64 kLargestPictureBytes = 5 * 1024 * 1024;

    // The picture's file name made safe from the last part of its address: no folders, no
    // "..", no name the system reserves; never empty.
    static QString safeFileName(const QString& address);
    // The extension of the picture the bytes hold (png, jpg, gif, webp, bmp); empty when they are
    // no such picture or larger than the largest kept.
    static QString pictureSuffix(const QByteArray& bytes);
    // The safe name of the address with the extension of what the picture is.
    static QString pictureFileName(const QString& address, const QString& suffix);
    // A path in folder for the name that no file has yet; the file is created empty to claim it.
    // Empty when the folder cannot be written.
    static QString claimNewFile(const QString& folder, const QString& name);

private:
    void download(const QString& address, const QObject* context, std::function<void(const QString&)> pictured);

    QNetworkAccessManager* network_;
    QString baseAddress_;
    QString token_;
    QString pictureFolder_;
    TrustedSsl ssl_;
};
