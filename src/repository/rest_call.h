#pragma once

#include "repository/http/http_exchange.h"
#include "repository/json/json_value.h"
#include "repository/json/json_read_error.h"
#include "repository/http/response_data.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

// A call whose continuation is set, bound to its context. All that may still be added is its
// last word, in the same statement:
//
//   busy_ = true;
//   rest->productList().then(this, ok).finally([this] { busy_ = false; });
//
// The last word runs exactly once when the call ends, whatever the ending: after the continuation
// (or the unhandled one) when there was an answer, after the interceptor when there was a
// failure, a time-out or no connection at all. It is bound to the same context: when the context
// goes first, it never runs (and a call that only reads is stopped, see HttpExchange).
class BoundCall {
public:
    BoundCall() = default;
    BoundCall(HttpExchange* exchange, const QObject* context) : exchange_(exchange), context_(context) {}
    BoundCall(BoundCall&&) noexcept = default;
    BoundCall(const BoundCall&) = delete;
    BoundCall& operator=(const BoundCall&) = delete;

    void finally(std::function<void()> lastWord) &&
    {
        if (!exchange_ || !context_ || !lastWord) {
            return;
        }
        exchange_->setLastWord([context = context_, lastWord = std::move(lastWord)] {
            if (context) {
                lastWord();
            }
        });
        exchange_.clear();
    }

private:
    QPointer<HttpExchange> exchange_;
    QPointer<const QObject> context_;
};

// A server call on its way: the one continuation style of the program.
//
//   rest->productList().then(this, [this](const ResponseData<QList<Product>>& r) { ... });
//
// The continuation runs once, on the answer, on the caller's thread, and only while context
// lives. It never runs when the interceptor handled a failure (a notice showed, the session
// ended, the network is down), nor for a failure nobody can handle (logged as unhandled), nor
// when the answer does not fit the operation's record (logged): the code after a failed call
// simply does not run. Nothing is left behind in any of these cases: the continuation is freed
// with the exchange. What must happen however the call ends (a page's own busy flag) goes in
// the last word, see BoundCall.
//
// When context is destroyed before the answer, the continuation and the last word are freed at
// once and a call that only reads is aborted: leaving a page stops its download.
template <class T> class [[nodiscard]] RestCall {
public:
    using ValueType = T;
    using Continuation = std::function<void(const ResponseData<T>&)>;

    explicit RestCall(HttpExchange* exchange) : exchange_(exchange) {}
    RestCall(RestCall&&) noexcept = default;
    RestCall(const RestCall&) = delete;
    RestCall& operator=(const RestCall&) = delete;

    // One continuation per call, hence the rvalue: rest->x().then(...).
    //
    // unhandled (optional) runs instead for a failure nobody handled: no message came to show
    // (a status without one, an answer that does not fit). A save uses it to tell the user that
    // nothing was saved; a handled failure (a message shown, the session ended, no answer at all)
    // still runs nothing.
    BoundCall then(const QObject* context, Continuation continuation, std::function<void()> unhandled = {}) &&
    {
        return std::move(*this).thenPrepared(
            context, [](ResponseData<T>&& answer) { return std::move(answer); },
            [continuation = std::move(continuation)](ResponseData<T>& answer) { continuation(answer); },
            std::move(unhandled));
    }

    // As then, with a step that turns the answer into what the page keeps. The step runs where
    // the answer is read (on the reading worker for a big answer), so a page that wraps 100,000
    // records in its own type does not do it on the event loop; it must touch no page state. The
    // continuation may move from what it gets.
    template <class Prepare, class Prepared = std::invoke_result_t<Prepare, ResponseData<T>&&>>
    BoundCall thenPrepared(const QObject* context, Prepare prepare,
                           std::type_identity_t<std::function<void(Prepared&)>> continuation,
                           std::function<void()> unhandled = {}) &&
    {
        if (!exchange_ || !context) {
            return {};
        }
        exchange_->bindTo(context);
        std::shared_ptr<std::function<void()>> onUnhandled;
        if (unhandled) {
            onUnhandled = std::make_shared<std::function<void()>>(std::move(unhandled));
            exchange_->setUnhandled([context = QPointer<const QObject>(context), onUnhandled] {
                if (context) {
                    (*onUnhandled)();
                }
            });
        }
        // The answer may be read on another thread (see AnswerReading); the continuation itself
        // always runs back on this one, and only if context still lives then.
        exchange_->setReader([operation = exchange_->operation(), feedback = exchange_->feedback(),
                              context = QPointer<const QObject>(context),
                              prepare = std::move(prepare),
                              continuation = std::make_shared<std::function<void(Prepared&)>>(std::move(continuation)),
                              onUnhandled](const JsonDocument* body) -> std::function<void()> {
            auto prepared = std::make_shared<std::optional<Prepared>>();
            QString unreadable;
            try {
                if (!body) {
                    throw JsonReadError(QStringLiteral("not JSON"));
                }
                prepared->emplace(prepare(ResponseData<T>::read(body->root())));
            } catch (const JsonReadError& error) {
                unreadable = QString::fromUtf8(error.what());
            }
            return [operation, feedback, context, continuation, prepared, unreadable, onUnhandled] {
                if (!context) {
                    return;
                }
                if (!*prepared) {
                    HttpExchange::reportUnreadable(feedback, operation, unreadable);
                    if (onUnhandled) {
                        (*onUnhandled)();
                    }
                    return;
                }
                (*continuation)(**prepared);
            };
        });
        BoundCall bound(exchange_, context);
        exchange_.clear();
        return bound;
    }

private:
    QPointer<HttpExchange> exchange_;
};
