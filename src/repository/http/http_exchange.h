#pragma once

#include "repository/http/answer_reading.h"

#include <QObject>

#include <functional>
#include <QPointer>
#include <QTimer>

class AnswerSizeCap;
class CustomInterceptor;
class LoadingFeedback;
struct Filial;
class QNetworkReply;

// One request in flight. It ends in exactly one of three ways: a 2xx answer given to its reader
// (see AnswerReading: a big one is read away from the event loop and handed back in order); a
// failure the interceptor handled (the reader never runs); or a failure nobody can handle
// (logged as unhandled, the reader never runs). Either way its last word runs after that, once,
// and it deletes itself.
//
// An answer past the size cap is a handled failure too: its download is stopped as soon as it
// is known to be too big, and the user is told.
//
// A fourth ending belongs to the caller: when the object it is bound to goes, what it left here
// is freed at once, and a request that only reads is aborted, since nobody is left to read the
// answer. A request that writes goes on to its end: cut off half-way, the server's state would
// be anybody's guess.
class HttpExchange : public QObject {
    Q_OBJECT
public:
    struct Limits {
        int connectMs;      // until the first sign of a connection
        qint64 answerBytes; // the largest body read (see AnswerSizeCap)
    };

    HttpExchange(QNetworkReply* reply, const CustomInterceptor& interceptor, QString operation, Limits limits,
                 QObject* parent);
    ~HttpExchange() override;

    const QString& operation() const { return operation_; }

    // A 2xx answer that its reader could not read: logged, the loading indicator cleared, and no
    // continuation runs.
    static void reportUnreadable(LoadingFeedback* feedback, const QString& operation, const QString& reason);
    // What an unreadable answer takes down: the loading feedback the client was built with.
    LoadingFeedback* feedback() const;

    // What reads a 2xx answer; set once, before the answer can arrive.
    void setReader(AnswerReading::Reader reader) { reader_ = std::move(reader); }
    // What runs, after the log line, for a failure nobody handled (no message to show).
    void setUnhandled(std::function<void()> unhandled) { unhandled_ = std::move(unhandled); }
    // What runs last, once, whichever of the three endings came (after the reader's continuation
    // for a 2xx answer, wherever that answer was read).
    void setLastWord(std::function<void()> lastWord) { lastWord_ = std::move(lastWord); }
    // Ties the exchange to the caller's object, as described above.
    void bindTo(const QObject* context);

private:
    QList<Filial> knownBranches() const;
    void connected();
    void headersArrived();
    void collect();
    void finished();
    void contextGone();

    QPointer<QNetworkReply> reply_;
    const CustomInterceptor& interceptor_;
    QString operation_;
    QTimer connectTimer_;
    AnswerSizeCap* sizeCap_;
    AnswerReading::Reader reader_;
    std::function<void()> unhandled_;
    std::function<void()> lastWord_;
    ReceivedBody body_;
    bool onlyReads_ = false;
    bool contextGone_ = false;
};
