#pragma once
// A listening TCP socket on an ephemeral loopback port, for the hand-written fake servers.

namespace testsupport {

// The listening socket (close-on-exec) and its port; -1 when the socket could not be made,
// bound or put to listening (nothing is left open then).
int ListenOnLoopback(int backlog, int& port);

}  // namespace testsupport
