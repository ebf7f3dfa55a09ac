#pragma once
// The default-picture layer of the CEngCom classes: a root ("Image/"), a style ("Normal") and one
// bare name per picture slot of the control; a picture's path is root + style + bare name, relative
// to the program folder and loaded through the library's image-pack reader. The slots stay the
// control's: each load replaces (and deletes) the picture a slot held.
#include <vector>

#include "platform/base/CString.h"

namespace Gdiplus {
class Image;
}

class EngComPictures {
 public:
  // slots[i] is loaded from names[i]; root "Image/", style "Normal". Loads every slot.
  EngComPictures(std::vector<Gdiplus::Image**> slots, std::vector<CStringW> names);

  const CStringW& Name(std::size_t i) const { return names_[i]; }
  // root + style + bare name of slot i.
  CStringW PathOf(std::size_t i) const { return root_ + style_ + names_[i]; }

  // Each non-empty name (in slot order) replaces the stored one and reloads its slot.
  void SetNames(const std::vector<CStringW>& names);
  // Each non-null name replaces the stored one; then every slot is reloaded.
  void SetNamesThenReload(const std::vector<const wchar_t*>& names);
  // Another style word; every slot reloaded once from its stored name.
  void SetStyle(const CStringW& style);

  // The program folder with "/" separators and none at the end.
  static CStringW RunPath();

 private:
  void Load(std::size_t i);

  CStringW root_ = L"Image/";
  CStringW style_ = L"Normal";
  std::vector<Gdiplus::Image**> slots_;
  std::vector<CStringW> names_;
};
