#pragma once

#include <string>

// Sends the bytes of a request exactly as given, over TLS for an https address, and answers what
// the server sent back until it closed the connection or stayed silent for some seconds: for
// requests that no HTTP client library would send as written.
std::string rawExchange(const std::string &baseUrl, const std::string &caFile, const std::string &request);

// The status of a raw answer's first line; 0 when there was no answer.
int rawStatus(const std::string &answer);
