#pragma once

#include <QObject>
#include <QSslConfiguration>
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

    // The picture's file name made safe from the last part of its address: no folders, no
    // "..", no name the system reserves; never empty.
    static QString safeFileName(const QString& address);
    // A path in folder for the name that no file has yet; the file is created empty to claim it.
    // Empty when the folder cannot be written.
    static QString claimNewFile(const QString& folder, const QString& name);

private:
    void download(const QString& address, const QObject* context, std::function<void(const QString&)> pictured);

    QNetworkAccessManager* network_;
    QString baseAddress_;
    QString token_;
    QString pictureFolder_;
    QSslConfiguration sslConfiguration_;
};
