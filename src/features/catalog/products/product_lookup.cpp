/*
 * Looks a product code up online and, when the answer lists a picture, saves that picture to disk.
 * lookUp sends the first request, its handler gives the title to named, and download then fetches,
 * checks and writes the picture before pictured gets the path. Both requests share one network
 * manager and one SSL setup. A failure at any step ends the chain without a message.
 */
#include "features/catalog/products/product_lookup.h"

#include "repository/http/http_client.h"
#include "constants/installation_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeDatabase>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

namespace {

bool answeredOk(QNetworkReply* reply)
{
    // Only status 200 passes. A reply that never got a status has no such attribute, which reads
    // as 0 and fails too.
    return reply->error() == QNetworkReply::NoError &&
           reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
}

// Names Windows gives to devices, with or without an extension.
bool reservedName(const QString& name)
{
    static const QRegularExpression reserved(QStringLiteral("^(con|prn|aux|nul|com[0-9]|lpt[0-9])(\\..*)?$"),
                                             QRegularExpression::CaseInsensitiveOption);
    return reserved.match(name).hasMatch();
}

}  // namespace

ProductLookup::ProductLookup(QString baseAddress, QString token, const QString& caCertificates,
                             QString pictureFolder, QObject* parent)
    : QObject(parent),
      network_(new QNetworkAccessManager(this)),
      baseAddress_(std::move(baseAddress)),
      token_(std::move(token)),
      pictureFolder_(std::move(pictureFolder)),
      ssl_(caCertificates)
{
    // Set on the manager, so it covers both the lookup and the picture request. A request that
    // times out finishes with an error, which answeredOk turns down.
    network_->setTransferTimeout(HttpClient::kReceiveLimitMs);
}

ProductLookup* ProductLookup::fromInstallation(QObject* parent)
{
    const InstallationSettings& settings = installationSettings();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The parent owns the new object; with a null parent the caller has to delete it.
    return new ProductLookup(settings.productDb, settings.productDbToken, settings.caCertificates,
                             QDir(documents).filePath(QStringLiteral("Zentrova Dashboard pictures")), parent);
}

void ProductLookup::lookUp(const QString& code, const QObject* context, std::function<void(const QString&)> named,
                           std::function<void(const QString&)> pictured)
{
    // Neither callback runs here: without a code or a configured address there is nothing to ask.
    if (code.isEmpty() || baseAddress_.isEmpty()) {
        return;
    }
    QString base = baseAddress_;
    // The path added below starts with a slash, so all trailing ones are cut from the base.
    while (base.endsWith(QLatin1Char('/'))) {
        base.chop(1);
    }
    // Percent-encoding keeps a code that contains "/" or "?" within its one path segment. The
    // encoded form is plain ASCII, so fromLatin1 loses nothing.
    QNetworkRequest request(QUrl(base + QStringLiteral("/api/v2/product/") + QString::fromLatin1(QUrl::toPercentEncoding(code))));
    request.setRawHeader("Authorization", "bearer " + token_.toUtf8());
    request.setSslConfiguration(ssl_.configuration());
    QNetworkReply* reply = network_->get(request);
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, context = QPointer<const QObject>(context), named = std::move(named),
             pictured = std::move(pictured)]() mutable {
                // Placed before the early returns so that every way out frees the reply. The
                // deletion waits for the event loop, so the reply can still be read below.
                reply->deleteLater();
                if (!context || !answeredOk(reply)) {
                    return;
                }
                // Malformed JSON or a missing "product" turns into an empty object along this
                // chain, so the one check below covers every such case.
                const QJsonObject product =
                    QJsonDocument::fromJson(reply->readAll()).object().value(QStringLiteral("product")).toObject();
                if (product.isEmpty()) {
                    return;
                }
                const QJsonObject titles = product.value(QStringLiteral("titles")).toObject();
                QString name = titles.value(QStringLiteral("ru")).toString();
                if (name.isEmpty()) {
                    name = titles.value(QStringLiteral("en")).toString();
                }
                named(name);
                // A missing or empty "images" list yields an undefined value rather than an error,
                // and the address comes out empty.
                const QString picture = product.value(QStringLiteral("images"))
                                            .toArray()
                                            .first()
                                            .toObject()
                                            .value(QStringLiteral("url"))
                                            .toString();
                // The context is checked again because named has just run and may have destroyed
                // it.
                if (!picture.isEmpty() && context) {
                    download(picture, context, std::move(pictured));
                }
            });
}

void ProductLookup::download(const QString& address, const QObject* context, std::function<void(const QString&)> pictured)
{
    // Unlike the lookup, this request carries no Authorization header: the address comes from the
    // answer, and the token would go to whatever host it names.
    QNetworkRequest request{QUrl(address)};
    request.setSslConfiguration(ssl_.configuration());
    QNetworkReply* reply = network_->get(request);
    // A picture larger than any product picture is not one: stop taking it.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        // The total is -1 while the size is unknown, so the bytes received are checked as well.
        // Aborting makes the reply finish with an error, and the handler below then drops it.
        if (received > kLargestPictureBytes || total > kLargestPictureBytes) {
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, address, context = QPointer<const QObject>(context), pictured = std::move(pictured)] {
                reply->deleteLater();
                if (!context || !answeredOk(reply)) {
                    return;
                }
                const QByteArray bytes = reply->readAll();
                // Decided before a file name is claimed, so content that is no accepted picture
                // leaves no empty file behind.
                const QString suffix = pictureSuffix(bytes);
                if (suffix.isEmpty()) {
                    return;
                }
                const QString path = claimNewFile(pictureFolder_, pictureFileName(address, suffix));
                if (path.isEmpty()) {
                    return;
                }
                QFile file(path);
                if (!file.open(QIODevice::WriteOnly) || file.write(bytes) < 0 || !file.flush()) {
                    // The claimed file already exists on disk, so a failed write has to remove it.
                    file.remove();
                    return;
                }
                // Closed before pictured runs, so the receiver opens a finished file.
                file.close();
                pictured(path);
            });
}

QString ProductLookup::pictureSuffix(const QByteArray& bytes)
{
    // The limit is 5 * 1024 * 1024 = 5,242,880 bytes; a picture of exactly that size is still
    // kept.
    if (bytes.isEmpty() || bytes.size() > kLargestPictureBytes) {
        return {};
    }
    // By what the bytes are, never by what the address or the server call them.
    static const QHash<QString, QString> suffixes = {{QStringLiteral("image/png"), QStringLiteral("png")},
                                                     {QStringLiteral("image/jpeg"), QStringLiteral("jpg")},
                                                     {QStringLiteral("image/gif"), QStringLiteral("gif")},
                                                     {QStringLiteral("image/webp"), QStringLiteral("webp")},
                                                     {QStringLiteral("image/bmp"), QStringLiteral("bmp")}};
    const QMimeType type = QMimeDatabase().mimeTypeForData(bytes);
    for (auto it = suffixes.cbegin(); it != suffixes.cend(); ++it) {
        // inherits also accepts types derived from a listed one, which a plain lookup by type name
        // would miss.
        if (type.inherits(it.key())) {
            return it.value();
        }
    }
    return {};
}

QString ProductLookup::pictureFileName(const QString& address, const QString& suffix)
{
    // Only the last extension is replaced: "milk.big.jpeg" whose bytes are a PNG becomes
    // "milk.big.png".
    const QString stem = QFileInfo(safeFileName(address)).completeBaseName();
    return (stem.isEmpty() ? QStringLiteral("picture") : stem) + QLatin1Char('.') + suffix;
}

QString ProductLookup::safeFileName(const QString& address)
{
    // The last part of the address's path, decoded, then only plain characters kept.
    QString name = QUrl(address).fileName(QUrl::FullyDecoded);
    // Spaces, colons, slashes and percent signs become "_", while letters of any script stay,
    // since \w follows the Unicode properties here.
    static const QRegularExpression unsafe(QStringLiteral("[^\\w.\\-]"), QRegularExpression::UseUnicodePropertiesOption);
    name.replace(unsafe, QStringLiteral("_"));
    // Stripping dots turns ".." into an empty name, which the fallback below then replaces.
    while (name.startsWith(QLatin1Char('.'))) {
        name.remove(0, 1);
    }
    while (name.endsWith(QLatin1Char('.'))) {
        name.chop(1);
    }
    name = name.left(100);
    // "con.png" becomes "picture-con.png". An empty name becomes "picture-", which the next check
    // shortens to "picture".
    if (name.isEmpty() || reservedName(name)) {
        name.prepend(QStringLiteral("picture-"));
    }
    if (name == QLatin1String("picture-")) {
        name = QStringLiteral("picture");
    }
    return name;
}

// Opening with NewOnly tests for the file and creates it in one step, so no other writer can slip
// in between. The empty file stays on disk when the QFile goes out of scope, and the caller must
// fill or remove it.
QString ProductLookup::claimNewFile(const QString& folder, const QString& name)
{
    if (!QDir().mkpath(folder)) {
        return {};
    }
    const QFileInfo info(name);
    const QString stem = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    for (int attempt = 1; attempt < 1000; ++attempt) {
        // The first attempt uses the name unchanged, the second gives "milk (2).png", and the last
        // is number 999. The chained arg calls need a stem without place markers such as "%2";
        // names from safeFileName hold no percent sign.
        const QString candidate =
            QDir(folder).filePath(attempt == 1 ? name : QStringLiteral("%1 (%2)%3").arg(stem).arg(attempt).arg(suffix));
        QFile file(candidate);
        // NewOnly fails when the file exists, so two lookups never take the same name.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            return candidate;
        }
        // The open failed though no such file exists, so the name is not the obstacle and further
        // numbers would not help.
        if (!file.exists()) {
            return {};
        }
    }
    return {};
}
