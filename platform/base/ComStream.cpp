/*
 * Implements a stream whose length is the size of its global memory block; no separate length is
 * kept, so reading, seeking from the end and Stat ask GlobalSize. Read, Write and Seek share one
 * position, and Write enlarges the block when it would run past the end. GetHGlobalFromStream
 * hands out the block without passing on its ownership.
 */
#include "platform/base/ComStream.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

class MemoryStream : public IStream {
 public:
  MemoryStream(HGLOBAL block, bool owns) : block_(block), owns_(owns) {}
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    // The count is copied first, because refs_ is gone after the delete.
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }
  HRESULT Read(void* buffer, ULONG size, ULONG* read) override {
    const std::size_t total = GlobalSize(block_);
    // The comparison guards the subtraction, which would wrap after a Seek past the end; such a
    // read yields 0 bytes.
    const std::size_t n = position_ < total ? std::min<std::size_t>(size, total - position_) : 0;
    if (n) std::memcpy(buffer, static_cast<unsigned char*>(GlobalLock(block_)) + position_, n);
    position_ += n;
    if (read) *read = static_cast<ULONG>(n);
    return S_OK;
  }
  HRESULT Write(const void* data, ULONG size, ULONG* written) override {
    if (written) *written = 0;
    if (position_ + size > GlobalSize(block_) && !platform::ResizeGlobalBlock(block_, position_ + size))
      return STG_E_MEDIUMFULL;
    if (size) std::memcpy(static_cast<unsigned char*>(GlobalLock(block_)) + position_, data, size);
    position_ += size;
    if (written) *written = size;
    return S_OK;
  }
  HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override {
    long long base = 0;
    switch (origin) {
      case STREAM_SEEK_SET: base = 0; break;
      case STREAM_SEEK_CUR: base = static_cast<long long>(position_); break;
      case STREAM_SEEK_END: base = static_cast<long long>(GlobalSize(block_)); break;
      default: return STG_E_INVALIDFUNCTION;
    }
    const long long target = base + move.QuadPart;
    if (target < 0) return STG_E_INVALIDFUNCTION;
    // A target past the end is accepted without growing the block; a later Write does that.
    position_ = static_cast<std::size_t>(target);
    if (position) position->QuadPart = position_;
    return S_OK;
  }
  HRESULT SetSize(ULARGE_INTEGER size) override {
    return platform::ResizeGlobalBlock(block_, static_cast<std::size_t>(size.QuadPart)) ? S_OK : STG_E_MEDIUMFULL;
  }
  HRESULT Stat(STATSTG* stat, DWORD) override {
    if (!stat) return STG_E_INVALIDPOINTER;
    stat->cbSize.QuadPart = GlobalSize(block_);
    return S_OK;
  }
  HGLOBAL Block() const { return block_; }

 private:
  ~MemoryStream() override {
    if (owns_) GlobalFree(block_);
  }
  HGLOBAL block_;
  bool owns_;
  std::size_t position_ = 0;
  // Starts at 1 for the reference that CreateStreamOnHGlobal gives its caller.
  std::atomic<ULONG> refs_{1};
};

}  // namespace

HRESULT CreateStreamOnHGlobal(HGLOBAL block, BOOL deleteOnRelease, IStream** stream) {
  if (!stream) return STG_E_INVALIDPOINTER;
  *stream = nullptr;
  if (!block) block = GlobalAlloc(GHND, 0);
  if (!block) return E_FAIL;
  *stream = new MemoryStream(block, deleteOnRelease != FALSE);
  return S_OK;
}

HRESULT GetHGlobalFromStream(IStream* stream, HGLOBAL* block) {
  // The cast yields null for a null stream and for any other IStream class.
  auto* memory = dynamic_cast<MemoryStream*>(stream);
  if (!memory || !block) return E_FAIL;
  *block = memory->Block();
  return S_OK;
}
