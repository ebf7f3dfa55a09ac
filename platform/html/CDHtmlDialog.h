#pragma once
// A dialog whose client area is an HTML page (HtmlView): the page comes from an HTML resource of
// the program or from a file; the dialog reaches the page's elements by id, calls its native page
// functions, and receives clicks bound by id or class. OnDocumentComplete runs once the page is
// laid out.
#include <string>
#include <vector>

#include "platform/html/HtmlView.h"
#include "platform/win/CDialog.h"

class CDHtmlDialog : public CDialog {
 public:
  CDHtmlDialog() = default;
  CDHtmlDialog(UINT templateId, UINT htmlResourceId, CWnd* parent = nullptr)
      : CDialog(templateId, parent), m_nHtmResID(htmlResourceId) {}

  // Shows the HTML resource of that number (its relative addresses are registered files, then
  // files of the program folder). False when there is no such resource, or when the page is
  // longer than the page model takes (HtmlDom::kMaxPageBytes; the old page stays).
  BOOL LoadFromResource(UINT htmlResourceId);
  // Shows a page file; its relative addresses are files of its folder. False as above, or when
  // the file cannot be read.
  BOOL Navigate(const std::wstring& path);

  // The element of that id, or null (also before the page has loaded).
  platform::html::HtmlNode* GetElementById(const std::wstring& id);
  BOOL SetElementHtml(const std::wstring& id, const std::wstring& html);
  BOOL GetElementValue(const std::wstring& id, std::wstring& value);
  BOOL CallPageFunction(const std::wstring& name, const std::vector<std::wstring>& args);
  // Host flags (borders, flat scroll bars) are kept for the caller; the view draws no 3-D border.
  void SetHostFlags(DWORD flags) { m_dwHostFlags = flags; }
  DWORD GetHostFlags() const { return m_dwHostFlags; }

  platform::html::HtmlView& View() { return m_view; }

  BOOL OnInitDialog() override;
  // Called when the page has been laid out; the base does nothing.
  virtual void OnDocumentComplete(const std::wstring& url) {}

 protected:
  void OnSize(UINT type, int cx, int cy) override;
  // The wheel scrolls the page wherever the focus is in the dialog.
  BOOL OnMouseWheel(UINT flags, short delta, CPoint screen) override;

  UINT m_nHtmResID = 0;
  DWORD m_dwHostFlags = 0;

 private:
  bool ShowPage(const std::string& html, const std::string& baseFolder, const std::wstring& url);

  platform::html::HtmlView m_view;
  std::wstring m_url;
};
