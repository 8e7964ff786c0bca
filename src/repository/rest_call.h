#pragma once

#include "config/http/http_exchange.h"
#include "repository/json/json_value.h"
#include "repository/models/json_read_error.h"
#include "repository/response_data.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <utility>

// A server call on its way: the one continuation style of the program.
//
//   rest->productList().then(this, [this](const ResponseData<QList<Product>>& r) { ... });
//
// The continuation runs once, on the answer, and only while context lives. It never runs when
// the interceptor handled a failure (a notice showed, the session ended, the network is down),
// nor for a failure nobody can handle (logged as unhandled), nor when the answer does not fit
// the operation's record (logged): the code after a failed call simply does not run. Nothing is
// left behind in any of these cases: the continuation is freed with the exchange.
template <class T> class [[nodiscard]] RestCall {
public:
    using ValueType = T;
    using Continuation = std::function<void(const ResponseData<T>&)>;

    explicit RestCall(HttpExchange* exchange) : exchange_(exchange) {}
    RestCall(RestCall&&) noexcept = default;
    RestCall(const RestCall&) = delete;
    RestCall& operator=(const RestCall&) = delete;

    // One continuation per call, hence the rvalue: rest->x().then(...).
    void then(const QObject* context, Continuation continuation) &&
    {
        if (!exchange_ || !context) {
            return;
        }
        const QString operation = exchange_->operation();
        QObject::connect(
            exchange_.data(), &HttpExchange::answered, context,
            [continuation = std::move(continuation), operation](const JsonDocument* body) {
                std::optional<ResponseData<T>> response;
                try {
                    if (!body) {
                        throw JsonReadError(QStringLiteral("not JSON"));
                    }
                    response = ResponseData<T>::read(body->root());
                } catch (const JsonReadError& error) {
                    HttpExchange::reportUnreadable(operation, QString::fromUtf8(error.what()));
                    return;
                }
                continuation(*response);
            },
            Qt::SingleShotConnection);
        exchange_.clear();
    }

private:
    QPointer<HttpExchange> exchange_;
};
