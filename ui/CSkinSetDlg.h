#pragma once
// The skin chooser "换肤": a pop-up listing the three built-in backgrounds and the user's own
// pictures as picture tiles, with a last tile that adds a picture from disk. Choosing a tile makes
// its picture the background of every skinned window and stores it in the settings; own pictures
// can be deleted again.
#include <filesystem>
#include <vector>

#include "controls/CFxListCtrl.h"
#include "controls/CSkinButton.h"
#include "ui/CPopWnd.h"

constexpr UINT IDD_SKIN_SET = 153;
constexpr UINT IDC_SKIN_CLOSE = 1030;
constexpr UINT IDC_SKIN_LIST = 1258;
// Own pictures larger than this are refused.
constexpr ULONGLONG kMaxSkinPictureBytes = 0x300000;

class CSkinSetDlg : public CPopWnd {
 public:
  // The tiles' titles: white on the dark background pictures, a light gold on the chosen one (the
  // pictures are the windows' backgrounds and stay dark), and the add tile's a dark brown on the
  // pop-up's paper.
  static constexpr COLORREF kTitleNormal = RGB(0xFF, 0xFF, 0xFF);
  static constexpr COLORREF kTitleSelected = RGB(0xF4, 0xD6, 0x8A);
  static constexpr COLORREF kAddTileTitle = RGB(0x84, 0x32, 0x1C);

  // A tile: its picture (owned here, also the list item's data pointer), its title and its
  // background name relative to the skin base folder ("skin/BG1.jpg").
  struct SkinEntry {
    Gdiplus::Image* picture = nullptr;
    CStringW name;
    CStringW path;
  };

  explicit CSkinSetDlg(CWnd* parent = nullptr) : CPopWnd(IDD_SKIN_SET, parent) {}
  ~CSkinSetDlg() override;

  BOOL OnInitDialog() override;
  void DrawBackground() override;

  void SetupSkinList();
  // Rebuilds the entries and the tiles, selecting the tile of the stored background.
  void FillSkinList();
  void BuildSkinList();
  // The built-in names, then "skin/" + every picture file of base/skin in listing order.
  static void ListSkinFiles(const std::filesystem::path& base, std::vector<CStringW>& names);
  // Where own pictures are copied: the program folder when writable, else the user's local folder.
  static std::filesystem::path SkinBaseFolder();

  // A tile chosen (posted by the list); always 1.
  LRESULT SelectSkin(WPARAM index);
  // The add tile or an own picture's delete button (sent by the list); nonzero removes the tile.
  LRESULT AddOrDeleteCustomSkin(WPARAM index);

  const std::vector<SkinEntry>& Entries() const { return m_entries; }
  CFxListCtrl& List() { return m_list; }

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnCancel() override;

 private:
  void AddCustomSkin(const std::filesystem::path& base);
  // A failure of a change the person asked for, in the error box over the chooser.
  void Tell(const wchar_t* text);
  LRESULT DeleteCustomSkin(std::size_t index, const std::filesystem::path& base);
  void FreeEntries();

  CEngComButton m_close;
  CFxListCtrl m_list;
  std::vector<SkinEntry> m_entries;
};
