#pragma once

#include <QString>

// What the HTTP client's interceptor needs of the loading indicator: take it down after a
// failure, and show the failure's message. The one LoadingController implements it; the client
// is handed it when it is built.
class LoadingFeedback {
public:
    virtual ~LoadingFeedback() = default;

    virtual void setLoading(bool loading) = 0;
    virtual void showError(const QString& message) = 0;
};
