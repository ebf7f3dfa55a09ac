#include "controls/EngComPictures.h"

#include "controls/ImagePack.h"
#include "controls/SkinDraw.h"
#include "platform/base/ProgramFolder.h"
#include "platform/base/WinPath.h"

EngComPictures::EngComPictures(std::vector<Gdiplus::Image**> slots, std::vector<CStringW> names)
    : slots_(std::move(slots)), names_(std::move(names)) {
  for (std::size_t i = 0; i < slots_.size(); ++i) Load(i);
}

void EngComPictures::Load(std::size_t i) { skindraw::Replace(*slots_[i], LoadSkinPicture(PathOf(i))); }

void EngComPictures::SetNames(const std::vector<CStringW>& names) {
  for (std::size_t i = 0; i < names.size() && i < slots_.size(); ++i) {
    if (names[i].IsEmpty()) continue;
    names_[i] = names[i];
    Load(i);
  }
}

void EngComPictures::SetNamesThenReload(const std::vector<const wchar_t*>& names) {
  for (std::size_t i = 0; i < names.size() && i < slots_.size(); ++i)
    if (names[i]) names_[i] = names[i];
  for (std::size_t i = 0; i < slots_.size(); ++i) Load(i);
}

void EngComPictures::SetStyle(const CStringW& style) {
  style_ = style;
  for (std::size_t i = 0; i < slots_.size(); ++i) Load(i);
}

CStringW EngComPictures::RunPath() {
  std::wstring folder = platform::ForwardSlashes(platform::PathToWide(platform::ProgramFolder()));
  while (folder.size() > 1 && folder.back() == L'/') folder.pop_back();
  return CStringW(folder);
}
