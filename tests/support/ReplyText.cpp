/*
 * Turns wide text into GBK or UTF-8 bytes with the platform's converters.
 */
#include "support/ReplyText.h"

#include "platform/base/CodePage.h"

namespace testsupport {

std::string GbkReply(const std::wstring& text) { return platform::WideToGbk(text); }

std::string Utf8Reply(const std::wstring& text) { return platform::WideToUtf8(text); }

}  // namespace testsupport
