/*
 * Makes the test certificates by running openssl through the shell, and points the HTTP layer at
 * them. Get runs Make once and keeps the paths for the whole process; TrustTestCa calls it, so the
 * first such object may be what creates the files. ConnectTo is independent of them: it adds one
 * redirect to the HTTP layer's list and later puts the saved list back.
 */
#include "support/TestCertificates.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/net/HttpSettings.h"

namespace testsupport {
namespace {

bool Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// The path itself must hold no single quote, which would end the quoting early.
std::string Quote(const std::string& path) { return "'" + path + "'"; }

struct Folder {
  std::string path;
  ~Folder() {
    // With the error code, a folder that cannot be removed does not throw out of the destructor.
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};

TestCertificates Make(Folder& folder) {
  char pattern[] = "/tmp/almanac-certs-XXXXXX";
  if (!mkdtemp(pattern)) {
    std::fprintf(stderr, "cannot make a folder for the test certificates\n");
    std::abort();
  }
  folder.path = pattern;
  TestCertificates c;
  c.folder = folder.path;
  c.caFile = c.folder + "/ca.pem";
  c.certFile = c.folder + "/server.pem";
  c.keyFile = c.folder + "/server.key";
  const std::string caKey = c.folder + "/ca.key";
  const std::string csr = c.folder + "/server.csr";
  const std::string ext = c.folder + "/server.ext";
  // The temporary stream closes at the end of this statement, so the file is complete before
  // openssl reads it.
  std::ofstream(ext) << "subjectAltName=DNS:localhost,IP:127.0.0.1,DNS:*.fake.test\n"
                        "basicConstraints=CA:FALSE\n"
                        "keyUsage=critical,digitalSignature\n"
                        "extendedKeyUsage=serverAuth\n";
  const std::string newKey = "-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
  // The order matters: the last command signs the request of the second with the authority of the
  // first. It also needs the extension file, since the request carries no host names beyond its
  // subject. -nodes leaves the keys without a passphrase, so nothing prompts.
  const bool ok =
      Run("openssl req -x509 " + newKey + " -keyout " + Quote(caKey) + " -out " + Quote(c.caFile) +
          " -days 2 -subj '/CN=Almanac Test CA' -addext 'basicConstraints=critical,CA:TRUE'"
          " -addext 'keyUsage=critical,keyCertSign,cRLSign'") &&
      Run("openssl req " + newKey + " -keyout " + Quote(c.keyFile) + " -out " + Quote(csr) + " -subj '/CN=localhost'") &&
      Run("openssl x509 -req -in " + Quote(csr) + " -CA " + Quote(c.caFile) + " -CAkey " + Quote(caKey) +
          " -CAcreateserial -days 2 -out " + Quote(c.certFile) + " -extfile " + Quote(ext));
  if (!ok) {
    std::fprintf(stderr, "openssl could not make the test certificates in %s\n", c.folder.c_str());
    // Aborting runs no destructors, so the folder named in the message stays on disk.
    std::abort();
  }
  return c;
}

}  // namespace

const TestCertificates& TestCertificates::Get() {
  // Declared before certs because Make fills it in; it lives until exit and then removes the
  // files.
  static Folder folder;
  static const TestCertificates certs = Make(folder);
  return certs;
}

TrustTestCa::TrustTestCa() { platform::net::SetTrustedCaFile(TestCertificates::Get().caFile); }

TrustTestCa::~TrustTestCa() { platform::net::SetTrustedCaFile(""); }

ConnectTo::ConnectTo(const std::string& host, int port, int localPort)
    : previous_(platform::net::ConnectToForTesting()) {
  auto entries = previous_;
  entries.push_back(host + ":" + std::to_string(port) + ":127.0.0.1:" + std::to_string(localPort));
  platform::net::SetConnectToForTesting(entries);
}

// Restores the whole earlier list, so nested objects must end in the reverse order of their
// making.
ConnectTo::~ConnectTo() { platform::net::SetConnectToForTesting(previous_); }

}  // namespace testsupport
