// Encoding and checking of the frames exchanged between processes.
#include "platform/win/CrossProcessFrame.h"

#include <cstring>

namespace platform::win::detail {

namespace {

void Put32(std::vector<unsigned char>& out, std::uint32_t v) {
  const auto at = out.size();
  out.resize(at + sizeof v);
  std::memcpy(out.data() + at, &v, sizeof v);
}

void Put64(std::vector<unsigned char>& out, std::uint64_t v) {
  const auto at = out.size();
  out.resize(at + sizeof v);
  std::memcpy(out.data() + at, &v, sizeof v);
}

template <typename T>
T Get(const unsigned char* at) {
  T v;
  std::memcpy(&v, at, sizeof v);
  return v;
}

std::vector<unsigned char> Frame(FrameKind kind, std::size_t bodySize) {
  std::vector<unsigned char> out;
  out.reserve(kFrameHeaderSize + bodySize);
  Put32(out, kFrameMagic);
  Put32(out, static_cast<std::uint32_t>(kind));
  Put32(out, static_cast<std::uint32_t>(bodySize));
  return out;
}

constexpr std::uint32_t kHasClass = 1;
constexpr std::uint32_t kHasTitle = 2;

}  // namespace

std::vector<unsigned char> EncodeFind(const FindRequest& request) {
  const std::string cls = request.className.value_or("");
  const std::string title = request.title.value_or("");
  auto out = Frame(FrameKind::kFind, 12 + cls.size() + title.size());
  Put32(out, (request.className ? kHasClass : 0) | (request.title ? kHasTitle : 0));
  Put32(out, static_cast<std::uint32_t>(cls.size()));
  Put32(out, static_cast<std::uint32_t>(title.size()));
  out.insert(out.end(), cls.begin(), cls.end());
  out.insert(out.end(), title.begin(), title.end());
  return out;
}

std::vector<unsigned char> EncodeCopyData(std::uint64_t hwnd, std::uint64_t dwData, const void* data,
                                          std::uint32_t size) {
  if (size > kMaxCopyDataBytes) return {};
  auto out = Frame(FrameKind::kCopyData, 20 + static_cast<std::size_t>(size));
  Put64(out, hwnd);
  Put64(out, dwData);
  Put32(out, size);
  if (size) out.insert(out.end(), static_cast<const unsigned char*>(data), static_cast<const unsigned char*>(data) + size);
  return out;
}

std::vector<unsigned char> EncodeReply(std::int64_t result) {
  auto out = Frame(FrameKind::kReply, 8);
  Put64(out, static_cast<std::uint64_t>(result));
  return out;
}

std::optional<FrameHeader> DecodeHeader(const unsigned char* bytes) {
  if (Get<std::uint32_t>(bytes) != kFrameMagic) return std::nullopt;
  const auto kind = Get<std::uint32_t>(bytes + 4);
  const auto length = Get<std::uint32_t>(bytes + 8);
  if (kind < 1 || kind > 3 || length > kMaxFrameBody) return std::nullopt;
  return FrameHeader{static_cast<FrameKind>(kind), length};
}

std::optional<FindRequest> DecodeFind(const std::vector<unsigned char>& body) {
  if (body.size() < 12) return std::nullopt;
  const auto flags = Get<std::uint32_t>(body.data());
  const auto clsSize = Get<std::uint32_t>(body.data() + 4);
  const auto titleSize = Get<std::uint32_t>(body.data() + 8);
  if (flags > (kHasClass | kHasTitle) || clsSize > kMaxFindText || titleSize > kMaxFindText) return std::nullopt;
  if (body.size() != 12 + static_cast<std::size_t>(clsSize) + titleSize) return std::nullopt;
  if ((!(flags & kHasClass) && clsSize) || (!(flags & kHasTitle) && titleSize)) return std::nullopt;
  FindRequest out;
  const char* text = reinterpret_cast<const char*>(body.data() + 12);
  if (flags & kHasClass) out.className = std::string(text, clsSize);
  if (flags & kHasTitle) out.title = std::string(text + clsSize, titleSize);
  return out;
}

std::optional<CopyDataRequest> DecodeCopyData(std::vector<unsigned char> body) {
  if (body.size() < 20) return std::nullopt;
  const auto size = Get<std::uint32_t>(body.data() + 16);
  if (size > kMaxCopyDataBytes || body.size() != 20 + static_cast<std::size_t>(size)) return std::nullopt;
  CopyDataRequest out;
  out.hwnd = Get<std::uint64_t>(body.data());
  out.dwData = Get<std::uint64_t>(body.data() + 8);
  body.erase(body.begin(), body.begin() + 20);
  out.data = std::move(body);
  return out;
}

std::optional<std::int64_t> DecodeReply(const std::vector<unsigned char>& body) {
  if (body.size() != 8) return std::nullopt;
  return static_cast<std::int64_t>(Get<std::uint64_t>(body.data()));
}

}  // namespace platform::win::detail
