/*
 * Defines the logging category that the HTTP code's messages go through.
 */
#include "repository/http/http_log.h"

Q_LOGGING_CATEGORY(lcHttp, "zentrova.http")
