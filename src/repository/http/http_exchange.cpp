#include "repository/http/http_exchange.h"

#include "repository/http/answer_size_cap.h"
#include "repository/http/custom_interceptor.h"
#include "repository/http/http_log.h"
#include "ports/loading_feedback.h"
#include "repository/models/catalog/known_branches.h"
#include "repository/json/json_value.h"
#include "repository/http/response_data.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <memory>
#include <optional>

namespace {

// What the reply may hold before it waits for us to take it. A server on a fast link sends 50 MB
// faster than the event loop turns; without a bound Qt gathers it all into one readyRead, and
// taking it is one long copy.
constexpr qint64 kReadBufferBytes = 1 << 20;

// Whether the request asks and changes nothing, so that dropping it half-way loses nothing.
bool onlyReads(const QNetworkReply& reply)
{
    switch (reply.operation()) {
    case QNetworkAccessManager::GetOperation:
    case QNetworkAccessManager::HeadOperation:
        return true;
    case QNetworkAccessManager::CustomOperation: {
        const QByteArray verb = reply.request().attribute(QNetworkRequest::CustomVerbAttribute).toByteArray();
        return verb == "GET" || verb == "HEAD";
    }
    default:
        return false;
    }
}

} // namespace

HttpExchange::HttpExchange(QNetworkReply* reply, const CustomInterceptor& interceptor, QString operation,
                           Limits limits, QObject* parent)
    : QObject(parent), reply_(reply), interceptor_(interceptor), operation_(std::move(operation)),
      sizeCap_(AnswerSizeCap::watch(reply, limits.answerBytes)), onlyReads_(onlyReads(*reply))
{
    reply->setParent(this);
    // Qt's transfer limit covers a silent server; the connect limit needs a timer of its own,
    // stopped by the first sign of a connection.
    connectTimer_.setSingleShot(true);
    connect(&connectTimer_, &QTimer::timeout, this, [this] {
        if (reply_) {
            qCWarning(lcHttp).noquote() << operation_ << "could not connect in time";
            reply_->abort();
        }
    });
    connectTimer_.start(limits.connectMs);
    connect(reply, &QNetworkReply::requestSent, this, &HttpExchange::connected);
    connect(reply, &QNetworkReply::encrypted, this, &HttpExchange::connected);
    connect(reply, &QNetworkReply::metaDataChanged, this, &HttpExchange::headersArrived);
    connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64) {
        if (sent > 0) {
            connected();
        }
    });
    // The body is taken as it comes, so that the end of a big answer does not gather it all at
    // once on this thread.
    reply->setReadBufferSize(kReadBufferBytes);
    connect(reply, &QNetworkReply::readyRead, this, &HttpExchange::collect);
    connect(reply, &QNetworkReply::finished, this, &HttpExchange::finished);
}

HttpExchange::~HttpExchange() = default;

void HttpExchange::bindTo(const QObject* context)
{
    connect(context, &QObject::destroyed, this, &HttpExchange::contextGone);
}

void HttpExchange::contextGone()
{
    // Freed now rather than with the exchange: they may hold what the context held.
    reader_ = nullptr;
    unhandled_ = nullptr;
    lastWord_ = nullptr;
    if (onlyReads_ && reply_ && reply_->isRunning()) {
        contextGone_ = true;
        qCDebug(lcHttp).noquote() << operation_ << "stopped: nobody is left to read the answer";
        reply_->abort();
    }
}

void HttpExchange::connected()
{
    connectTimer_.stop();
}

void HttpExchange::headersArrived()
{
    connected();
    // A body past the cap is stopped, never set aside for.
    const QVariant announced = reply_->header(QNetworkRequest::ContentLengthHeader);
    if (announced.isValid() && !sizeCap_->exceeded() && announced.toLongLong() <= sizeCap_->limitBytes()) {
        body_.expect(announced.toLongLong());
    }
}

void HttpExchange::collect()
{
    // An aborted reply is closed: there is nothing more to take.
    if (reply_ && reply_->isOpen()) {
        body_.append(reply_->readAll());
    }
}

void HttpExchange::finished()
{
    connectTimer_.stop();
    const QVariant statusAttribute = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int status = statusAttribute.isValid() ? statusAttribute.toInt() : 0;
    const QNetworkReply::NetworkError error = reply_->error();
    collect();
    const QString reason = reply_->errorString();
    reply_->deleteLater();
    // Nothing below is allowed to outlive this exchange's turn of the event loop.
    deleteLater();
    if (contextGone_) {
        // Not a failure to report: the page that asked has left. The loading flag is left alone;
        // by now it may be the next page's.
        return;
    }
    if (sizeCap_->exceeded()) {
        // Stopped once the headers or the bytes showed it too big. By then the server has read the
        // whole request, so stopping a write here loses nothing the server did not already do.
        body_ = ReceivedBody();
        interceptor_.onTooLarge(operation_, sizeCap_->limitBytes());
        if (lastWord_) {
            lastWord_();
        }
        return;
    }

    const bool answered2xx = status >= 200 && status < 300 && error == QNetworkReply::NoError;
    if (answered2xx) {
        // The reader may run on the worker: it gets copies of what it reads, never this exchange.
        // The last word travels with the answer; shared, so that the worker's copies of this
        // reader never hold the only one.
        auto lastWord = std::make_shared<std::function<void()>>(std::move(lastWord_));
        AnswerReading::read(std::move(body_), [status, interceptor = interceptor_, reader = std::move(reader_),
                                               branches = knownBranches(), lastWord](const JsonDocument* body) {
            KnownBranches known(branches);
            std::optional<Envelope> envelope = CustomInterceptor::envelopeOf(body);
            std::function<void()> next = reader ? reader(body) : std::function<void()>();
            return std::function<void()>(
                [status, interceptor, envelope = std::move(envelope), next = std::move(next), lastWord] {
                    interceptor.onResponse(status, envelope);
                    if (next) {
                        next();
                    }
                    if (*lastWord) {
                        (*lastWord)();
                    }
                });
        });
        return;
    }
    const QByteArray bytes = std::move(body_).joined();
    const std::optional<JsonDocument> body = JsonDocument::parse(bytes);
    const JsonDocument* bodyPointer = body ? &*body : nullptr;
    // A 2xx status with a transport error means the answer broke off: no answer at all.
    const int answeredStatus = (status >= 200 && status < 300) ? 0 : status;
    if (interceptor_.onError(answeredStatus, bodyPointer, reason) == CustomInterceptor::Verdict::PassOn) {
        qCWarning(lcHttp).noquote() << "unhandled server failure in" << operation_ << "- status" << status << "-"
                                    << reason;
        if (unhandled_) {
            unhandled_();
        }
    }
    if (lastWord_) {
        lastWord_();
    }
}

void HttpExchange::reportUnreadable(LoadingFeedback* feedback, const QString& operation, const QString& reason)
{
    qCWarning(lcHttp).noquote() << "unhandled server failure in" << operation << "- the answer does not fit:" << reason;
    if (feedback) {
        feedback->setLoading(false);
    }
}

LoadingFeedback* HttpExchange::feedback() const
{
    return interceptor_.ports().feedback;
}

QList<Filial> HttpExchange::knownBranches() const
{
    const auto& branches = interceptor_.ports().knownBranches;
    return branches ? branches() : QList<Filial>();
}
