#pragma once
// A certificate authority and a server certificate signed by it, made once per test process with
// the openssl command in a temporary folder (removed at exit). The server certificate names
// localhost, 127.0.0.1 and every host under fake.test.
#include <string>
#include <vector>

namespace testsupport {

struct TestCertificates {
  std::string folder;
  std::string caFile;      // PEM certificate of the test authority
  std::string certFile;    // PEM server certificate
  std::string keyFile;     // PEM server key

  // Makes the files on the first call; aborts the test program when openssl fails.
  static const TestCertificates& Get();
};

// While alive, the HTTP layer trusts the test authority (and only it).
class TrustTestCa {
 public:
  TrustTestCa();
  ~TrustTestCa();
};

// While alive, connections for host:port go to 127.0.0.1:localPort instead.
class ConnectTo {
 public:
  ConnectTo(const std::string& host, int port, int localPort);
  ~ConnectTo();

 private:
  std::vector<std::string> previous_;
};

}  // namespace testsupport
