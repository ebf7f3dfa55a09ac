#pragma once
// An HTTPS forward proxy on 127.0.0.1 as a client names it in https_proxy: it takes "CONNECT
// host:port" requests, opens a tunnel to a port of this machine that the test assigned to that
// host and port, and relays the bytes both ways without looking into them (the TLS session is the
// client's and the server's own). Unknown targets get 403 and go nowhere. The targets asked for
// are recorded.
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class FakeTunnelProxy {
 public:
  FakeTunnelProxy();
  ~FakeTunnelProxy();
  FakeTunnelProxy(const FakeTunnelProxy&) = delete;
  FakeTunnelProxy& operator=(const FakeTunnelProxy&) = delete;

  // A "CONNECT target" (as "127.0.0.1:443") goes to 127.0.0.1:localPort.
  void Route(const std::string& target, int localPort);
  // "http://127.0.0.1:<port>", as https_proxy names it.
  std::string Url() const;
  // The CONNECT targets received, in order.
  std::vector<std::string> Targets() const;

 private:
  void Serve();
  void Tunnel(int client);

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex lock_;
  std::map<std::string, int> routes_;
  std::vector<std::string> targets_;
  std::vector<std::thread> tunnels_;
  std::thread thread_;
};

}  // namespace testsupport
