#include "repository/http/answer_size_cap.h"

#include <QNetworkReply>

AnswerSizeCap* AnswerSizeCap::watch(QNetworkReply* reply, qint64 limitBytes)
{
    return new AnswerSizeCap(reply, limitBytes);
}

AnswerSizeCap::AnswerSizeCap(QNetworkReply* reply, qint64 limitBytes)
    : QObject(reply), reply_(reply), limitBytes_(limitBytes)
{
    // The announced length is known with the headers, before any of the body is read.
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
        const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid()) {
            check(length.toLongLong());
        }
    });
    // Without one (a chunked answer, or one that lies) the bytes are counted as they arrive. Qt
    // reads on a thread of its own: the caller bounds the reply's read buffer, so that little more
    // than the cap has arrived by the time the stop does.
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) { check(received); });
}

void AnswerSizeCap::check(qint64 bytes)
{
    if (exceeded_ || bytes <= limitBytes_ || !reply_->isRunning()) {
        return;
    }
    exceeded_ = true;
    reply_->abort();
}
