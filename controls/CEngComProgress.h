#pragma once
// CEngComProgress: the picture progress bar with the library's default pictures (root "Image/",
// style "Normal"), range 0..10, step 2, a one-pixel frame border.
#include "controls/CSkinProgress.h"
#include "controls/EngComPictures.h"

class CEngComProgress : public CSkinProgress {
  DECLARE_DYNAMIC(CEngComProgress)

 public:
  CEngComProgress();

  // A new style word; a colour other than 0xFFFFFFFF becomes the border colour. Both pictures are
  // reloaded from root + style + their stored names.
  void SetStyle(CStringW style, DWORD borderColour) override;
  // A non-empty name replaces the stored one and its picture is loaded from root + style + name.
  void SetItemPic(const CStringW& name) override;
  void SetBKPic(const CStringW& name) override;
  // A non-null name replaces the stored one; the stored name is then loaded as above.
  void SetItemPic(const wchar_t* name) override;
  void SetBKPic(const wchar_t* name) override;

  CStringW ItemPicPath() const { return m_names.PathOf(kBar); }
  CStringW BkPicPath() const { return m_names.PathOf(kBackground); }

 private:
  enum Slot : std::size_t { kBar, kBackground };

  void LoadSlot(Slot slot, const CStringW& name);

  EngComPictures m_names;
};
