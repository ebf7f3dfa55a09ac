#pragma once
// CFileDialog: the open / save file chooser, a modal dialog of the layer's own controls. It lists
// the folders and the files of the current folder that match the chosen filter; a double-click or
// OK on a folder enters it, on a file (or a typed name) ends the dialog with IDOK. The filter is
// MFC's "description|pattern;pattern|...||" text.
#include <string>
#include <vector>

#include "platform/win/CDialog.h"

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;

// The parts of OPENFILENAME the dialog reads before it runs.
struct OPENFILENAMEW {
  DWORD Flags = 0;
  LPCWSTR lpstrInitialDir = nullptr;  // null: the current folder
};

// Ids of the dialog's controls, and of its two templates.
constexpr int kFileDlgFolder = 1137, kFileDlgList = 1120, kFileDlgName = 1152, kFileDlgFilter = 1136;
constexpr int kFileOpenTemplateId = 1536, kFileSaveTemplateId = 1537;

namespace platform::win::detail {
// The open (or save) dialog's template (FileDialogTemplate.cpp).
const DialogTemplate& FileDialogTemplate(bool open);
}  // namespace platform::win::detail

class CFileDialog : public CDialog {
  DECLARE_DYNAMIC(CFileDialog)

 public:
  CFileDialog(BOOL openFileDialog, LPCWSTR defaultExt = nullptr, LPCWSTR fileName = nullptr,
              DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCWSTR filter = nullptr, CWnd* parent = nullptr);

  // The chosen file's full path; after a cancel, the file name given at construction.
  CStringW GetPathName() const { return CStringW(m_path.c_str()); }
  // The chosen file's name without its folder.
  CStringW GetFileName() const;
  // The folder the dialog shows (and, after IDOK, the chosen file's folder).
  CStringW GetFolderPath() const { return CStringW(m_folder.c_str()); }

  OPENFILENAMEW m_ofn;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  struct Entry {
    bool folder;
    std::wstring name;
  };
  void Enter(const std::wstring& folder);
  void Fill();
  bool m_open;
  std::wstring m_path, m_folder, m_defaultExt;
  std::vector<std::pair<std::wstring, std::wstring>> m_filters;  // description, patterns
  std::vector<Entry> m_entries;
};
