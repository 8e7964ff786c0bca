#pragma once

#include <QObject>

class QNetworkReply;

// Stops a download that grows past its cap, so that a broken or hostile server cannot fill the
// workstation's memory: at once when the answer announces a length over the cap, else as soon as
// the bytes that arrived pass it. The reply is aborted there; its finished handler asks
// exceeded() to tell this ending from the others. The caller bounds the reply's read buffer and
// takes the body as it comes (readyRead), or Qt reads on far past the cap before the stop lands.
class AnswerSizeCap : public QObject {
    Q_OBJECT
public:
    // Watches the reply for as long as it lives (the cap is its child).
    static AnswerSizeCap* watch(QNetworkReply* reply, qint64 limitBytes);

    bool exceeded() const { return exceeded_; }
    qint64 limitBytes() const { return limitBytes_; }

private:
    AnswerSizeCap(QNetworkReply* reply, qint64 limitBytes);
    void check(qint64 bytes);

    QNetworkReply* reply_;
    qint64 limitBytes_;
    bool exceeded_ = false;
};
