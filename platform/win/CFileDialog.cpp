// CFileDialog over the layer's own dialog, list box, edit and combo box.
#include "platform/win/CFileDialog.h"

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <system_error>

#include "platform/base/CodePage.h"
#include "platform/win/ListStyles.h"

namespace {

namespace fs = std::filesystem;

fs::path PathOf(const std::wstring& w) { return fs::path(platform::WideToUtf8(w)); }
std::wstring WideOf(const fs::path& p) { return platform::Utf8ToWide(p.string()); }

bool LessNoCase(const std::wstring& a, const std::wstring& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](wchar_t x, wchar_t y) {
    return std::towlower(static_cast<wint_t>(x)) < std::towlower(static_cast<wint_t>(y));
  });
}

// "*" and "?" wildcards, letters compared without case, as file patterns are.
bool Matches(const wchar_t* pattern, const wchar_t* name) {
  if (!*pattern) return !*name;
  if (*pattern == L'*') return Matches(pattern + 1, name) || (*name && Matches(pattern, name + 1));
  if (!*name) return false;
  if (*pattern != L'?' && std::towlower(static_cast<wint_t>(*pattern)) != std::towlower(static_cast<wint_t>(*name)))
    return false;
  return Matches(pattern + 1, name + 1);
}

bool MatchesAny(const std::wstring& patterns, const std::wstring& name) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = patterns.find(L';', start);
    const std::wstring one = patterns.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
    if (!one.empty() && Matches(one.c_str(), name.c_str())) return true;
    if (end == std::wstring::npos) return false;
    start = end + 1;
  }
}

// "description|patterns|description|patterns||" into pairs; a lone description gets "*.*".
std::vector<std::pair<std::wstring, std::wstring>> ParseFilter(LPCWSTR filter) {
  std::vector<std::pair<std::wstring, std::wstring>> out;
  if (filter) {
    std::vector<std::wstring> parts;
    std::wstring text = filter, part;
    for (wchar_t c : text) {
      if (c == L'|') {
        parts.push_back(part);
        part.clear();
      } else {
        part += c;
      }
    }
    parts.push_back(part);
    for (std::size_t i = 0; i < parts.size() && !parts[i].empty(); i += 2)
      out.emplace_back(parts[i], i + 1 < parts.size() && !parts[i + 1].empty() ? parts[i + 1] : L"*.*");
  }
  if (out.empty()) out.emplace_back(L"*.*", L"*.*");
  return out;
}

}  // namespace

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

CFileDialog::CFileDialog(BOOL openFileDialog, LPCWSTR defaultExt, LPCWSTR fileName, DWORD flags, LPCWSTR filter,
                         CWnd* parent)
    : CDialog(openFileDialog ? kFileOpenTemplateId : kFileSaveTemplateId, parent),
      m_open(openFileDialog != FALSE),
      m_path(fileName ? fileName : L""),
      m_defaultExt(defaultExt ? defaultExt : L""),
      m_filters(ParseFilter(filter)) {
  m_ofn.Flags = flags;
  platform::win::RegisterDialogTemplate(&platform::win::detail::FileDialogTemplate(m_open));
}

CStringW CFileDialog::GetFileName() const { return CStringW(WideOf(PathOf(m_path).filename()).c_str()); }

BOOL CFileDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  for (const auto& [description, patterns] : m_filters)
    SendDlgItemMessageW(m_hWnd, kFileDlgFilter, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(description.c_str()));
  SendDlgItemMessageW(m_hWnd, kFileDlgFilter, CB_SETCURSEL, 0, 0);
  std::error_code ec;
  std::wstring start = m_ofn.lpstrInitialDir ? m_ofn.lpstrInitialDir : L"";
  if (start.empty()) start = WideOf(fs::current_path(ec));
  SetDlgItemTextW(m_hWnd, kFileDlgName, WideOf(PathOf(m_path).filename()).c_str());
  Enter(start);
  ::SetFocus(::GetDlgItem(m_hWnd, kFileDlgName));
  return FALSE;
}

void CFileDialog::Enter(const std::wstring& folder) {
  std::error_code ec;
  const fs::path p = fs::weakly_canonical(PathOf(folder), ec);
  m_folder = WideOf(ec ? PathOf(folder) : p);
  SetDlgItemTextW(m_hWnd, kFileDlgFolder, m_folder.c_str());
  Fill();
}

// The list: ".." (unless at the root), the folders, then the files the filter admits; an
// unreadable folder lists only "..".
void CFileDialog::Fill() {
  m_entries.clear();
  const fs::path here = PathOf(m_folder);
  if (here.has_parent_path() && here != here.root_path()) m_entries.push_back({true, L".."});
  const LRESULT filter = SendDlgItemMessageW(m_hWnd, kFileDlgFilter, CB_GETCURSEL, 0, 0);
  const std::wstring patterns = m_filters[static_cast<std::size_t>(std::clamp<LRESULT>(filter, 0, static_cast<LRESULT>(m_filters.size()) - 1))].second;
  std::vector<Entry> folders, files;
  std::error_code ec;
  for (fs::directory_iterator it(here, ec), end; !ec && it != end; it.increment(ec)) {
    const std::wstring name = WideOf(it->path().filename());
    std::error_code typeError;
    if (it->is_directory(typeError))
      folders.push_back({true, name});
    else if (MatchesAny(patterns, name))
      files.push_back({false, name});
  }
  auto byName = [](const Entry& a, const Entry& b) { return LessNoCase(a.name, b.name); };
  std::sort(folders.begin(), folders.end(), byName);
  std::sort(files.begin(), files.end(), byName);
  m_entries.insert(m_entries.end(), folders.begin(), folders.end());
  m_entries.insert(m_entries.end(), files.begin(), files.end());
  HWND list = ::GetDlgItem(m_hWnd, kFileDlgList);
  ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
  for (const Entry& e : m_entries) {
    const std::wstring shown = e.folder ? L"[" + e.name + L"]" : e.name;
    ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
  }
}

BOOL CFileDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const WORD code = HIWORD(wParam);
  if (id == kFileDlgFilter && code == CBN_SELCHANGE) {
    Fill();
    return TRUE;
  }
  if (id == kFileDlgList && (code == LBN_SELCHANGE || code == LBN_DBLCLK)) {
    const LRESULT sel = SendDlgItemMessageW(m_hWnd, kFileDlgList, LB_GETCURSEL, 0, 0);
    if (sel < 0 || sel >= static_cast<LRESULT>(m_entries.size())) return TRUE;
    const Entry entry = m_entries[static_cast<std::size_t>(sel)];
    if (!entry.folder) SetDlgItemTextW(m_hWnd, kFileDlgName, entry.name.c_str());
    if (code == LBN_DBLCLK) {
      if (entry.folder)
        Enter(WideOf(PathOf(m_folder) / PathOf(entry.name)));
      else
        OnOK();
    }
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

// A typed or chosen name: a folder is entered, a file ends the dialog. Without a name, OK enters
// the folder chosen in the list.
void CFileDialog::OnOK() {
  wchar_t buffer[1024] = {0};
  ::GetDlgItemTextW(m_hWnd, kFileDlgName, buffer, 1024);
  std::wstring name = buffer;
  if (name.empty()) {
    const LRESULT sel = SendDlgItemMessageW(m_hWnd, kFileDlgList, LB_GETCURSEL, 0, 0);
    if (sel >= 0 && sel < static_cast<LRESULT>(m_entries.size()) && m_entries[static_cast<std::size_t>(sel)].folder)
      Enter(WideOf(PathOf(m_folder) / PathOf(m_entries[static_cast<std::size_t>(sel)].name)));
    return;
  }
  const fs::path typed = PathOf(name);
  fs::path full = typed.is_absolute() ? typed : PathOf(m_folder) / typed;
  std::error_code ec;
  if (fs::is_directory(full, ec)) {
    SetDlgItemTextW(m_hWnd, kFileDlgName, L"");
    Enter(WideOf(full));
    return;
  }
  if (!m_defaultExt.empty() && !full.has_extension()) full += PathOf(L"." + m_defaultExt);
  m_path = WideOf(full.lexically_normal());
  m_folder = WideOf(full.parent_path().lexically_normal());
  EndDialog(IDOK);
}
