#pragma once
// An in-process HTTP or HTTPS server on 127.0.0.1 with an ephemeral port, for tests of everything
// that talks to a server. It records every request and answers from a script: queued replies are
// used in order, then the default reply (200, empty body), or a handler decides. A reply can be
// delayed; a stopped server (or RefusedPort) refuses connections.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct RecordedRequest {
  std::string method;
  std::string target;  // the request target exactly as received (path and query, not decoded)
  // Header lines as name and value, names spelt as sent; grouped by name, not in arrival order.
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;

  // The value of the first header of that name (any letter case), or "" when there is none.
  std::string Header(const std::string& name) const;
  bool HasHeader(const std::string& name) const;
  // The header names, as spelt by the client.
  std::vector<std::string> HeaderNames() const;
};

struct FakeReply {
  int status = 200;
  std::string body;
  std::string contentType = "text/plain";
  std::vector<std::pair<std::string, std::string>> headers;
  int delayMs = 0;  // the reply is held back this long (cut short when the server stops)
};

// A reply of that status and body, held back delayMs.
FakeReply MakeReply(int status, std::string body = {}, int delayMs = 0);

class FakeHttpServer {
 public:
  enum class Tls { Off, On };
  // Starts listening at once. With Tls::On it serves the test certificate (TestCertificates).
  explicit FakeHttpServer(Tls tls = Tls::Off);
  ~FakeHttpServer();
  FakeHttpServer(const FakeHttpServer&) = delete;
  FakeHttpServer& operator=(const FakeHttpServer&) = delete;

  int Port() const;
  // "http://127.0.0.1:<port>" or "https://...".
  std::string BaseUrl() const;
  std::wstring BaseUrlW() const;

  // Queues a reply for the next request that has no earlier queued reply.
  void Reply(FakeReply reply);
  void SetDefaultReply(FakeReply reply);
  // Replaces the script: every request is answered by handler.
  void SetHandler(std::function<FakeReply(const RecordedRequest&)> handler);

  std::vector<RecordedRequest> Requests() const;
  std::size_t RequestCount() const;
  // The last request; fails the current test when there was none.
  RecordedRequest LastRequest() const;

  // Stops listening; later connections are refused.
  void Stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace testsupport

namespace httplib {
class Server;
}

namespace testsupport {

// Waits (up to 5 s) until a server started on another thread runs its loop, so that stopping it
// cannot come too early to be seen.
void WaitUntilServing(const httplib::Server& server);

// A loopback port on which nothing listens, so a connection to it is refused.
int RefusedPort();

}  // namespace testsupport
