#pragma once
// The frames that carry window messages between processes over a local socket. Every frame is a
// fixed header (magic, kind, body length; native byte order, as both ends share one machine)
// followed by the body; one connection carries one request and its reply.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::win::detail {

constexpr std::uint32_t kFrameMagic = 0x57435031;  // "WCP1"
constexpr std::size_t kFrameHeaderSize = 12;
// Largest WM_COPYDATA payload carried between processes; larger ones are refused by both ends.
constexpr std::uint32_t kMaxCopyDataBytes = 1u << 20;
// Largest body any frame may declare: a copy-data frame at its largest.
constexpr std::uint32_t kMaxFrameBody = kMaxCopyDataBytes + 20;
// Largest class name or title (UTF-8 bytes) a find request may carry.
constexpr std::uint32_t kMaxFindText = 4096;

enum class FrameKind : std::uint32_t { kFind = 1, kCopyData = 2, kReply = 3 };

struct FrameHeader {
  FrameKind kind;
  std::uint32_t length;
};

// Asks for a top-level window by class name and/or title; an absent text matches any window.
struct FindRequest {
  std::optional<std::string> className;  // UTF-8
  std::optional<std::string> title;      // UTF-8
};

struct CopyDataRequest {
  std::uint64_t hwnd = 0;  // the receiver's own handle value
  std::uint64_t dwData = 0;
  std::vector<unsigned char> data;
};

std::vector<unsigned char> EncodeFind(const FindRequest& request);
// Empty when the payload is larger than kMaxCopyDataBytes.
std::vector<unsigned char> EncodeCopyData(std::uint64_t hwnd, std::uint64_t dwData, const void* data,
                                          std::uint32_t size);
std::vector<unsigned char> EncodeReply(std::int64_t result);

// Reads a header; nullopt when the magic, kind or declared length is not acceptable.
std::optional<FrameHeader> DecodeHeader(const unsigned char* bytes);
// Decode a body whose length the header declared; nullopt when its inner sizes disagree with it.
std::optional<FindRequest> DecodeFind(const std::vector<unsigned char>& body);
std::optional<CopyDataRequest> DecodeCopyData(std::vector<unsigned char> body);
std::optional<std::int64_t> DecodeReply(const std::vector<unsigned char>& body);

}  // namespace platform::win::detail
