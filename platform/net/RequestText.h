#pragma once
// Checks and forms of the texts that go into a request line and its headers. Internal to the
// network layer.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::net {

// True for a non-empty HTTP token (method or header name).
bool IsHttpToken(std::string_view text);

// The request target for an object name: UTF-8, with every byte that a request line cannot carry
// (controls, space, DEL, non-ASCII, and "#", which would start a fragment) percent-escaped; printable ASCII of the path is escaped too
// where it is unsafe ("\"<>\\^`{|}"), while printable ASCII of the query (from the first "?") is
// kept as it is when keepQuery. An empty name gives "/".
std::string RequestTarget(std::wstring_view objectName, bool keepQuery);

// Splits a header text at CR LF into "Name:value" lines, sent as written (UTF-8). Empty lines are
// skipped. Nothing when any line lacks a token name and a colon, or when a CR, LF or zero stands
// anywhere but in a CR LF pair.
std::optional<std::vector<std::string>> ParseHeaderLines(std::wstring_view text);

// The header name of a "Name:value" line.
std::string_view HeaderName(std::string_view line);

}  // namespace platform::net
