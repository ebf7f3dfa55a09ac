#pragma once
// Process-wide settings of the HTTP layer. Certificate checks cannot be switched off: a test trusts
// its own certificate authority by naming it here instead.
#include <string>
#include <vector>

namespace platform::net {

// A PEM file of the certificate authorities that HTTPS servers are checked against. Without one
// set here, the file that the environment variable SSL_CERT_FILE names (the usual way on Linux to
// give a program a trust store of the user's choice); without either, empty: the system's store.
void SetTrustedCaFile(const std::string& pemFile);
std::string TrustedCaFile();

// Test only: "host:port:address:port" entries that send a connection for host:port to another
// address and port (name checks of the certificate still use host). Empty by default.
void SetConnectToForTesting(const std::vector<std::string>& entries);
std::vector<std::string> ConnectToForTesting();

// Test only: the next count connection attempts fail as a refused connection does, before any byte
// is sent (ERROR_WINHTTP_CANNOT_CONNECT). 0 by default.
void SetFailingConnectsForTesting(int count);
// Takes one failing connect when any is left: true when this attempt is to fail.
bool TakeFailingConnect();
bool FailingConnectsPending();

}  // namespace platform::net
