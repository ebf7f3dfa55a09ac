#pragma once
// Reply bodies for the fake servers: wide text in the encodings the program's servers use.
#include <string>

namespace testsupport {

std::string GbkReply(const std::wstring& text);
std::string Utf8Reply(const std::wstring& text);

}  // namespace testsupport
