#pragma once
// The image-pack reader CTirsel. One source is built twice: Miskar with wide names (UTF-16 in the
// pack, wchar_t in the interface) and Tirsel with narrow names (the ANSI code page, char), whose
// users see TIRSEL_NARROW defined.
//
// The reader maps a pack read-only and can write one entry of it to a file; it loads skin pictures
// from picture files beside the program. Every count, offset, length and size read from a pack is
// checked against the mapping: a damaged pack makes look-ups fail ("not found"), never a read
// outside the mapping. Entry names match whole, never as prefixes.
#include <memory>
#include <vector>

#include "platform/base/WinTypes.h"

namespace Gdiplus {
class Image;
}

#ifdef TIRSEL_NARROW
using TirselChar = char;
#else
using TirselChar = wchar_t;
#endif

// One record of the pack's folder index, as filled by the folder look-up. On disk the folder name
// is 100 UTF-16 units (wide packs, 212-byte records) or 100 bytes (narrow packs, 112-byte records).
struct PAKC_INDEX_INFO {
  LONG highPart;  // block offset in units of 2,000,000,000 bytes
  LONG reserved;
  LONG lowPart;   // block offset in bytes
  TirselChar folderName[100];
};

class ITirsel {
 public:
#ifdef TIRSEL_NARROW
  virtual Gdiplus::Image* FromFile(const char* name) = 0;
#else
  virtual Gdiplus::Image* FromFile(const wchar_t* name, int relative) = 0;
#endif

 protected:
  ~ITirsel() = default;
};

class CTirsel : public ITirsel {
 public:
  // A reader that holds nothing.
  CTirsel();
  // Releases what the reader holds.
  ~CTirsel();
  // A copy holds its own references to the same file and view; either may be destroyed first.
  CTirsel(const CTirsel& other);
  CTirsel& operator=(const CTirsel& other);

  // Opens packName in the program folder for reading and writing (a file marked read-only is not
  // opened) and maps it read-only. mapName names the mapping within this process: a mapping of that
  // name already made is used as it is, else one is made and named. False, holding nothing, when
  // the pack cannot be opened or mapped (also when it is empty or 4 GiB or larger). A pack the
  // reader held before is let go, but data pointers into it stay readable until Destory. A pack
  // file cut short while it is held reads as that shorter file: each look-up and each piece
  // written by CreateTempFile first takes the file's present size (PackMapping.h).
  bool CreateMemoryFile(const TirselChar* packName, const TirselChar* mapName);
  // As CreateMemoryFile, but succeeds only when a mapping of that name already exists.
  bool OpenMemoryFile(const TirselChar* packName, const TirselChar* mapName);
  // Releases the file, the mapping and the view; the reader may then be opened again.
  void Destory();
  // Writes the data of the entry named entryName (folder/name) to outPath. True only when the whole
  // entry was written; on a failed write a partial regular file is removed (a device or pipe
  // named as the output is left alone).
  bool CreateTempFile(TirselChar* entryName, TirselChar* outPath);

  // A new picture from a file; the caller deletes it. The name is relative to the program folder
  // when relative is not 0; "\" in names counts as "/". A missing or unreadable file gives a picture
  // in an error state (size 0 x 0); null only when memory runs out.
#ifdef TIRSEL_NARROW
  Gdiplus::Image* FromFile(const char* name) override;
#else
  Gdiplus::Image* FromFile(const wchar_t* name, int relative) override;
#endif

  // Whether the reader holds a mapped pack.
  bool IsOpen() const { return m_pView != nullptr; }

 private:
  friend struct TirselInspector;  // tests look inside

  struct FileRef;
  struct MappingRef;

  bool Open(const TirselChar* packName, const TirselChar* mapName, bool create);
  // output := the program folder, "/" and the name; false (output empty) when it would not fit
  // into MAX_PATH units with its terminator.
  static bool GetFullPath(const TirselChar* name, TirselChar* output);
  // Copies source to destination (capacity units, terminator included), replacing each occurrence
  // of pattern, left to right without overlap, by replacement; false when it would not fit.
  static bool SubRepace(const TirselChar* source, TirselChar* destination, std::size_t capacity,
                        const TirselChar* pattern, const TirselChar* replacement);
  // The folder look-up: true with the record of the entry's folder (the text before its last "/").
  bool GetFilePost(PAKC_INDEX_INFO& record, const TirselChar* entryName);
  // The entry look-up: a pointer to the entry's data inside the view, or null. A negative name
  // length (a damaged block) closes the reader as Destory does, except that the view stays mapped
  // until the reader is destroyed or Destory is called: pointers handed out before stay readable.
  char* GetDataBuff(DWORD& size, const TirselChar* entryName);
  static Gdiplus::Image* GetImage(DWORD size, char* bytes);
  void Release(bool keepViewAlive);

  HANDLE m_hFile = nullptr;     // the open pack file (a FileRef)
  HANDLE m_hMapping = nullptr;  // the shared mapping (a MappingRef)
  BYTE* m_pView = nullptr;      // the read-only view of the whole pack
  DWORD m_dwSize = 0;           // the pack's size in bytes
  // Views released by a damaged-pack close or a new open, kept mapped for pointers already handed
  // out.
  std::vector<std::shared_ptr<const void>> m_retired;
};
