#pragma once
// The COM stream interface over a global memory block: CreateStreamOnHGlobal and
// GetHGlobalFromStream, as pictures are handed to GDI+ from memory. Objects count their
// references; the last Release deletes the stream (and the block when the stream owns it).
#include "platform/base/GlobalMemory.h"
#include "platform/base/WinTypes.h"

union LARGE_INTEGER {
  LONGLONG QuadPart;
};
union ULARGE_INTEGER {
  ULONGLONG QuadPart;
};

constexpr DWORD STREAM_SEEK_SET = 0;
constexpr DWORD STREAM_SEEK_CUR = 1;
constexpr DWORD STREAM_SEEK_END = 2;
constexpr HRESULT STG_E_INVALIDFUNCTION = static_cast<HRESULT>(0x80030001u);
constexpr HRESULT STG_E_MEDIUMFULL = static_cast<HRESULT>(0x80030070u);
constexpr HRESULT STG_E_INVALIDPOINTER = static_cast<HRESULT>(0x80030009u);

struct IUnknown {
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  virtual ~IUnknown() = default;
};

struct STATSTG {
  ULARGE_INTEGER cbSize;
};

struct IStream : IUnknown {
  // Reads up to size bytes at the position (fewer at the end; S_OK either way).
  virtual HRESULT Read(void* buffer, ULONG size, ULONG* read) = 0;
  // Writes at the position, growing the block as needed.
  virtual HRESULT Write(const void* data, ULONG size, ULONG* written) = 0;
  // Moves the position; a position before the start is refused (STG_E_INVALIDFUNCTION).
  virtual HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) = 0;
  virtual HRESULT SetSize(ULARGE_INTEGER size) = 0;
  // Fills the size only.
  virtual HRESULT Stat(STATSTG* stat, DWORD flags) = 0;
};

// A stream over block (a new empty block when null), positioned at the start. With
// deleteOnRelease the stream frees the block when it goes; else the caller frees it (a new one
// is found with GetHGlobalFromStream).
HRESULT CreateStreamOnHGlobal(HGLOBAL block, BOOL deleteOnRelease, IStream** stream);
HRESULT GetHGlobalFromStream(IStream* stream, HGLOBAL* block);
