/*
 * Sends a request's bytes exactly as given, over plain TCP or TLS, and returns what the server
 * answers as text. The request is written once, then the answer is read until the server closes,
 * an error occurs or nothing arrives for five seconds. rawStatus can then take the status number
 * from that text.
 */
#include "raw_exchange.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace {

int connectTo(const std::string &hostAndPort) {
  const auto colon = hostAndPort.rfind(':');
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(std::stoi(hostAndPort.substr(colon + 1))));
  if (::inet_pton(AF_INET, hostAndPort.substr(0, colon).c_str(), &address.sin_addr) != 1)
    throw std::invalid_argument("not an IPv4 address: " + hostAndPort);
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // Ends a read after five seconds of silence, so a server that keeps the connection open cannot
  // hang the test.
  timeval wait{5, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
    ::close(fd);
    throw std::runtime_error("cannot connect to " + hostAndPort);
  }
  return fd;
}

} // namespace

std::string rawExchange(const std::string &baseUrl, const std::string &caFile, const std::string &request) {
  const bool tls = baseUrl.rfind("https://", 0) == 0;
  const int fd = connectTo(baseUrl.substr(baseUrl.find("://") + 3));
  std::string answer;
  char buffer[4096];
  if (!tls) {
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    // Stops at 0, when the server closed, and at -1, on a timeout or error; what came before is
    // kept.
    for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
      answer.append(buffer, static_cast<size_t>(n));
    ::close(fd);
    return answer;
  }
  std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> context(SSL_CTX_new(TLS_client_method()), SSL_CTX_free);
  SSL_CTX_load_verify_locations(context.get(), caFile.c_str(), nullptr);
  // Makes the handshake fail when the certificate does not lead to an authority in caFile.
  SSL_CTX_set_verify(context.get(), SSL_VERIFY_PEER, nullptr);
  std::unique_ptr<SSL, decltype(&SSL_free)> ssl(SSL_new(context.get()), SSL_free);
  SSL_set_fd(ssl.get(), fd);
  // After a failed handshake nothing is sent and the answer stays empty, which rawStatus reads as
  // 0.
  if (SSL_connect(ssl.get()) == 1) {
    SSL_write(ssl.get(), request.data(), static_cast<int>(request.size()));
    for (int n; (n = SSL_read(ssl.get(), buffer, sizeof buffer)) > 0;)
      answer.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return answer;
}

int rawStatus(const std::string &answer) {
  // "HTTP/1.1 200 OK"
  const auto space = answer.find(' ');
  if (answer.rfind("HTTP/", 0) != 0 || space == std::string::npos)
    return 0;
  // In the example the space is at 8, so reading starts at 9 and stops at the next space, giving
  // 200.
  return std::atoi(answer.c_str() + space + 1);
}
