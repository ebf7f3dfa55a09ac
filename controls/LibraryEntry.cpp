// The library entry: runs once when the shared library is loaded into a process.
#include "controls/LibraryEntry.h"

#include "controls/ExMessageBoxTemplate.h"
#include "controls/ImagePack.h"
#include "platform/base/ProgramFolder.h"
#include "util/IniFileHelper.h"

CTirsel ImagePack;

Gdiplus::Image* LoadSkinPicture(const CStringW& relativeName) { return ImagePack.FromFile(relativeName.GetString(), 1); }

CStringW ChooseImagePackName(const CStringW& skinPath, const CStringW& hostFileName) {
  if (skinPath != L"ERROR VALUE") return skinPath;
  if (hostFileName == L"KetraRavik.exe" || hostFileName == L"KetraRavik") return L"ImageRavik.vq";
  return L"Image.vq";
}

namespace {

CStringW HostFileName() {
  wchar_t path[4096] = {0};
  GetModuleFileNameW(nullptr, path, 4096);
  const std::wstring full(path);
  const auto slash = full.find_last_of(L"\\/");
  return CStringW(slash == std::wstring::npos ? full : full.substr(slash + 1));
}

// The process-attach step of the library: runs after ImagePack is made (same file, later line).
struct LibraryEntry {
  LibraryEntry() {
    RegisterExMessageBoxTemplate();
    MapLibraryImagePack();
  }
} g_libraryEntry;

}  // namespace

CStringW MapLibraryImagePack() {
  CIniFileHelper ini;
  ini.SetFilePath(L"userprofile.ini", 0);
  const CStringW name = ChooseImagePackName(ini.GetKeyString(L"skin_path", L"userprofile"), HostFileName());
  ImagePack.CreateMemoryFile(name.GetString(), name.GetString());
  return name;
}
