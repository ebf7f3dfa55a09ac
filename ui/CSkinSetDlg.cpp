#include "ui/CSkinSetDlg.h"

#include <algorithm>
#include <array>

#include "controls/ExMessageBox.h"
#include "platform/win/MessageBox.h"
#include "core/AstroContextHelpers.h"
#include "core/IUserProfileMgr.h"
#include "core/UserProfileSettings.h"
#include "platform/base/CFileFind.h"
#include "platform/base/FileApi.h"
#include "platform/base/LastError.h"
#include "platform/base/ProgramFolder.h"
#include "platform/win/CFileDialog.h"
#include "ui/UiMessages.h"

namespace {

namespace fs = std::filesystem;

constexpr std::array<const wchar_t*, 3> kBuiltIn = {L"BG3.jpg", L"BG2.jpg", L"BG1.jpg"};
constexpr std::array<const wchar_t*, 4> kPictureExtensions = {L".png", L".jpg", L".jpeg", L".bmp"};
constexpr const wchar_t* kSkinFolder = L"skin/";
constexpr const wchar_t* kClosePicture = L"/Parvel/关闭.png";
constexpr const wchar_t* kDelete1 = L"Image/Normal/PeopleList/删除-1.png";
constexpr const wchar_t* kDelete2 = L"Image/Normal/PeopleList/删除-2.png";
constexpr const wchar_t* kDelete3 = L"Image/Normal/PeopleList/删除-3.png";
constexpr const wchar_t* kAddPicture = L"Image/Normal/Parvel/增.png";
constexpr const wchar_t* kHoverPicture = L"Image/Normal/Parvel/文字行经过.png";
constexpr const wchar_t* kSelectPicture = L"Image/Normal/Parvel/文字行选中.png";
constexpr const wchar_t* kLinePicture = L"Image/Normal/Parvel/分割线3.png";
constexpr int kRowCaps = 20;
constexpr int kItemHeight = 35;
constexpr RECT kListInset{1, 30, 1, 33};  // left, top, right, bottom
constexpr const wchar_t* kAddTile = L"添加自定义背景";
constexpr const wchar_t* kFilter = L"文件类型 (*.png;*.jpg;*.jpeg;*.bmp)|*.png;*.jpg;*.jpeg;*.bmp||";
constexpr DWORD kOpenFlags = OFN_ALLOWMULTISELECT | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
constexpr const wchar_t* kTooLarge = L"对不起，您上传的图片太大，请上传小于3M的图片！";
constexpr const wchar_t* kNotSaved = L"背景没有保存：无法写入设置文件。请检查磁盘空间和文件夹权限后再选一次。";
constexpr const wchar_t* kNotCopied = L"图片没有添加：无法把它复制到皮肤文件夹。请检查磁盘空间和文件夹权限后再试。";
constexpr const wchar_t* kNotDeleted = L"图片没有删除：无法删除皮肤文件夹中的这个文件。请检查文件夹权限后再试。";

IUserProfileMgr* Settings() { return GetUserProfileMgrHelper(); }

bool ProgramFolderWritable() {
  IAstroContext* context = GetAppContext();
  return context && context->IsProgramFolderWritable();
}

bool ReadBackground(std::wstring& out) {
  IUserProfileMgr* store = Settings();
  return store && store->GetString(kSettingSkinBackground, &out);
}

// Makes a background current and repaints every registered window with it.
void ApplyBackground(const CStringW& path) {
  if (IAstroContext* context = GetAppContext()) {
    context->SetBackgroundImage(path.GetString());
    context->RefreshRegisteredWindows();
  }
}

fs::path Under(const fs::path& base, const CStringW& name) { return base / platform::PathFromWide(name.GetString()); }

}  // namespace

CSkinSetDlg::~CSkinSetDlg() {
  if (m_hWnd) DestroyWindow();
  FreeEntries();
}

void CSkinSetDlg::FreeEntries() {
  for (SkinEntry& e : m_entries) delete e.picture;
  m_entries.clear();
}

BOOL CSkinSetDlg::OnInitDialog() {
  InitSkinInfo();
  RegisterPanelHelper(m_pSkinInfo, L"CSkinSetDlg");
  CDialog::OnInitDialog();
  LoadSkin();
  if (IAstroContext* context = GetAppContext()) context->NotifyMainWnd(static_cast<int>(ui::kUsageProgramStart));
  SetTitle(L"换肤");
  SetupSkinList();
  FillSkinList();
  return TRUE;
}

void CSkinSetDlg::DrawBackground() {
  CPopWnd::DrawBackground();
  if (m_close.GetSafeHwnd()) m_close.Invalidate();
}

void CSkinSetDlg::SetupSkinList() {
  m_close.SubclassDlgItem(IDC_SKIN_CLOSE, this);
  m_close.SetPic(CStringW(kClosePicture), CStringW(kClosePicture), CStringW(kClosePicture), CStringW(kClosePicture));
  m_close.SetTransparent(GetMemoryDC());
  m_close.QuiteTransparent(true);
  m_close.SetAutoSize(1);

  m_list.SetBkDC(GetMemoryDC());
  m_list.AutoLoadImage(FALSE);
  m_list.SetTitleColor(kTitleNormal, kTitleSelected);
  m_list.SetType(CFxListCtrl::kPictures);
  m_list.SetDeleImg(kDelete1, kDelete2, kDelete3);
  m_list.SetAddImg(kAddPicture, kAddPicture, kAddPicture);
  m_list.SetItemHoverImg(kHoverPicture, kRowCaps, kRowCaps);
  m_list.SetSelectImg(kSelectPicture, kRowCaps, kRowCaps);
  m_list.SetLineImg(kLinePicture);
  m_list.setItemHight(kItemHeight);
  RECT r;
  GetClientRect(&r);
  r.left += kListInset.left, r.top += kListInset.top, r.right -= kListInset.right, r.bottom -= kListInset.bottom;
  m_list.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, r, this, IDC_SKIN_LIST);
  m_list.ShowWindow(SW_SHOW);
}

fs::path CSkinSetDlg::SkinBaseFolder() {
  return ProgramFolderWritable() ? platform::ProgramFolder() : platform::LocalAppDataFolder() / "KetraSolenHelp";
}

void CSkinSetDlg::ListSkinFiles(const fs::path& base, std::vector<CStringW>& names) {
  names.clear();
  for (const wchar_t* builtIn : kBuiltIn) names.push_back(CStringW(kSkinFolder) + builtIn);
  CFileFind find;
  const std::wstring pattern = platform::PathToWide(base / "skin" / "*.*");
  BOOL more = find.FindFile(pattern.c_str());
  while (more) {
    more = find.FindNextFile();
    if (find.IsDots() || find.IsDirectory()) continue;
    const std::wstring name = find.GetFileName().GetString();
    if (std::find_if(kBuiltIn.begin(), kBuiltIn.end(), [&](const wchar_t* b) { return name == b; }) != kBuiltIn.end())
      continue;
    const std::size_t dot = name.rfind(L'.');
    if (dot == std::wstring::npos) continue;
    const std::wstring extension = name.substr(dot);
    if (std::find_if(kPictureExtensions.begin(), kPictureExtensions.end(),
                     [&](const wchar_t* e) { return extension == e; }) == kPictureExtensions.end())
      continue;
    names.push_back(CStringW(kSkinFolder) + name.c_str());
  }
  find.Close();
}

void CSkinSetDlg::BuildSkinList() {
  const bool writable = ProgramFolderWritable();
  const fs::path base = SkinBaseFolder();
  std::vector<CStringW> names;
  ListSkinFiles(base, names);
  FreeEntries();
  for (std::size_t j = 0; j < names.size(); ++j) {
    SkinEntry entry;
    entry.picture = writable ? ui::LoadPicture(names[j], true)
                             : ui::LoadPicture(CStringW(platform::PathToWide(Under(base, names[j])).c_str()), false);
    if (j < kBuiltIn.size())
      entry.name.Format(L"皮肤%d", static_cast<int>(j) + 1);
    else
      entry.name.Format(L"自定义皮肤%d", static_cast<int>(j - kBuiltIn.size()) + 1);
    entry.path = names[j];
    m_entries.push_back(entry);
  }
}

void CSkinSetDlg::FillSkinList() {
  m_list.DeleteAllItem();
  BuildSkinList();
  std::wstring current;
  if (!ReadBackground(current)) return;
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    const int tile = m_list.AddString(m_entries[i].name, FALSE);
    m_list.SetDataPtr(tile, m_entries[i].picture);
    m_list.SetIsShowDelBtn(tile, i >= kBuiltIn.size());
    if (current == m_entries[i].path.GetString()) m_list.SetCurSel(tile);
  }
  const int add = m_list.AddString(kAddTile, FALSE);
  m_list.SetTextClor(add, kAddTileTitle);
  m_list.SetInitBar();
}

LRESULT CSkinSetDlg::SelectSkin(WPARAM index) {
  if (index >= m_entries.size()) return 1;
  const CStringW path = m_entries[index].path;
  std::wstring kept;
  const bool known = ReadBackground(kept);
  ApplyBackground(path);
  IUserProfileMgr* store = Settings();
  if (!store || store->SetString(kSettingSkinBackground, path.GetString())) return 1;
  // What shows is what the next start shows: the kept background and its tile come back.
  if (known) {
    ApplyBackground(CStringW(kept.c_str()));
    for (std::size_t i = 0; i < m_entries.size(); ++i)
      if (kept == m_entries[i].path.GetString()) m_list.SetCurSel(static_cast<int>(i));
  }
  Tell(kNotSaved);
  return 1;
}

void CSkinSetDlg::Tell(const wchar_t* text) { ExMessageBox(6, text, const_cast<wchar_t*>(L"错误"), MB_OK, this); }

LRESULT CSkinSetDlg::AddOrDeleteCustomSkin(WPARAM index) {
  const fs::path base = SkinBaseFolder();
  if (index == m_entries.size()) {
    AddCustomSkin(base);
    return 0;
  }
  if (index > m_entries.size()) return 0;
  return DeleteCustomSkin(index, base);
}

void CSkinSetDlg::AddCustomSkin(const fs::path& base) {
  CFileDialog dialog(TRUE, nullptr, nullptr, kOpenFlags, kFilter, this);
  dialog.DoModal();
  const CStringW chosen = dialog.GetPathName();
  CFileFind find;
  if (chosen.IsEmpty() || !find.FindFile(chosen.GetString())) return;
  find.FindNextFile();
  if (find.IsDirectory()) return;
  if (find.GetLength() > kMaxSkinPictureBytes) {
    ExMessageBox(6, kTooLarge, const_cast<wchar_t*>(L"提示"), MB_OK, this);
    return;
  }
  const CStringW name = CStringW(kSkinFolder) + find.GetFileName();
  find.Close();
  const std::wstring target = platform::PathToWide(Under(base, name));
  if (!CopyFileW(chosen.GetString(), target.c_str(), TRUE)) {
    // A picture of that name is there already: nothing to add. Any other failure is said.
    if (GetLastError() != ERROR_FILE_EXISTS) Tell(kNotCopied);
    return;
  }
  IUserProfileMgr* store = Settings();
  if (!store) return;
  if (!store->SetString(kSettingSkinBackground, name.GetString())) {
    // Nothing half done stays behind: the copy goes again, and the person may try once more.
    DeleteFileW(target.c_str());
    Tell(kNotSaved);
    return;
  }
  ApplyBackground(name);
  FillSkinList();
}

LRESULT CSkinSetDlg::DeleteCustomSkin(std::size_t index, const fs::path& base) {
  const CStringW path = m_entries[index].path;
  std::wstring current;
  if (!ReadBackground(current)) return 0;
  if (current == path.GetString()) {
    const CStringW first = m_entries.front().path;
    if (!Settings()->SetString(kSettingSkinBackground, first.GetString())) {
      Tell(kNotSaved);
      return 0;
    }
    ApplyBackground(first);
  }
  if (!DeleteFileW(platform::PathToWide(Under(base, path)).c_str())) {
    Tell(kNotDeleted);
    return 0;
  }
  // The picture goes with its entry, and the tile stops pointing at it before the list removes it.
  const int tile = m_list.FindByDataPtr(m_entries[index].picture);
  if (tile != -1) m_list.SetDataPtr(tile, nullptr);
  delete m_entries[index].picture;
  m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
  m_list.SetInitBar();
  return 1;
}

LRESULT CSkinSetDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case ui::UM_ITEM_CHOSEN: return SelectSkin(wParam);
    case ui::UM_ITEM_DELETE: return AddOrDeleteCustomSkin(wParam);
    default: return CPopWnd::WindowProc(msg, wParam, lParam);
  }
}

BOOL CSkinSetDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_SKIN_CLOSE && HIWORD(wParam) == BN_CLICKED) {
    OnCancel();
    return TRUE;
  }
  return CPopWnd::OnCommand(wParam, lParam);
}

void CSkinSetDlg::OnCancel() { ShowWindow(SW_HIDE); }
