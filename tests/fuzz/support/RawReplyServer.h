#pragma once
// A loopback HTTP peer that answers every request with the same raw bytes, whatever they are (no
// status line, broken headers, a cut body), then closes the connection. For the fuzz target of
// HTTP replies: a well-behaved test server cannot send a malformed reply.
#include <mutex>
#include <string>
#include <thread>

namespace fuzz {

class RawReplyServer {
 public:
  // Starts listening on 127.0.0.1 with an ephemeral port and serves on its own thread.
  RawReplyServer();
  ~RawReplyServer();
  RawReplyServer(const RawReplyServer&) = delete;
  RawReplyServer& operator=(const RawReplyServer&) = delete;

  int Port() const { return port_; }
  // The bytes sent to every later request.
  void SetReply(std::string bytes);

 private:
  void Serve();
  void Answer(int fd);

  int listener_ = -1;
  int port_ = 0;
  std::mutex lock_;
  std::string reply_;
  std::thread thread_;
};

}  // namespace fuzz
