#pragma once

#include <QLoggingCategory>

// Requests, failures and unread answers of the shared HTTP client. Tests install a message
// handler to read it.
Q_DECLARE_LOGGING_CATEGORY(lcHttp)
