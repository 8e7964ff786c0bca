#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class CustomInterceptor;
class JsonDocument;
class QNetworkReply;

// One request in flight. It ends in exactly one of three ways: answered() with the parsed body of
// a 2xx answer; a failure the interceptor handled (nothing is emitted); or a failure nobody can
// handle (logged as unhandled, nothing is emitted). Either way it deletes itself afterwards, and
// with it every continuation connected to it.
class HttpExchange : public QObject {
    Q_OBJECT
public:
    HttpExchange(QNetworkReply* reply, const CustomInterceptor& interceptor, QString operation, int connectLimitMs,
                 QObject* parent);
    ~HttpExchange() override;

    const QString& operation() const { return operation_; }

    // A 2xx answer that its reader could not read: logged, the loading indicator cleared, and no
    // continuation runs.
    static void reportUnreadable(const QString& operation, const QString& reason);

signals:
    // body is null when the answer is not JSON. Valid only during the emission.
    void answered(const JsonDocument* body);

private:
    void connected();
    void finished();

    QPointer<QNetworkReply> reply_;
    const CustomInterceptor& interceptor_;
    QString operation_;
    QTimer connectTimer_;
};
