/*
 * Fills a dialog with an HTML view and feeds it pages. A page from a resource or from a file ends
 * up in ShowPage, which gives the view the markup together with a loader for the addresses inside
 * it. The calls on elements and scripts turn their names into UTF-8 and pass on to the view.
 */
#include "platform/html/CDHtmlDialog.h"

#include <filesystem>

#include "platform/base/CodePage.h"
#include "platform/base/ProgramFolder.h"
#include "platform/html/HtmlResources.h"

namespace {
constexpr UINT kViewId = 0xE900;
}

BOOL CDHtmlDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  RECT client{};
  GetClientRect(&client);
  m_view.CreateView(this, client, kViewId);
  // Set before the first page is loaded, so that its completion is reported too. The handler reads
  // m_url when it runs.
  m_view.SetDocumentCompleteHandler([this] { OnDocumentComplete(m_url); });
  if (m_nHtmResID != 0) LoadFromResource(m_nHtmResID);
  return TRUE;
}

void CDHtmlDialog::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  // A size message can arrive before OnInitDialog has created the view.
  if (m_view.m_hWnd) m_view.MoveWindow(0, 0, cx, cy);
}

BOOL CDHtmlDialog::OnMouseWheel(UINT flags, short delta, CPoint screen) {
  if (!m_view.m_hWnd) return CDialog::OnMouseWheel(flags, delta, screen);
  // The cast keeps the bits of a negative delta in the high word: -120 travels as 0xFF88.
  m_view.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(flags, static_cast<WORD>(delta)), MAKELPARAM(screen.x, screen.y));
  return TRUE;
}

bool CDHtmlDialog::ShowPage(const std::string& html, const std::string& baseFolder, const std::wstring& url) {
  // The lambda keeps its own copy of the folder, since the callers pass temporary strings.
  const bool shown = m_view.LoadPage(html, [baseFolder](const std::string& address, std::string& bytes) {
    return platform::html::LoadPageResource(address, baseFolder, bytes);
  });
  // A refused page leaves the address of the earlier one in place.
  if (shown) m_url = url;
  return shown;
}

BOOL CDHtmlDialog::LoadFromResource(UINT htmlResourceId) {
  std::string html;
  if (!platform::html::FindHtmlPage(htmlResourceId, html)) return FALSE;
  if (!ShowPage(html, platform::ProgramFolder().string(), L"res://" + std::to_wstring(htmlResourceId))) return FALSE;
  m_nHtmResID = htmlResourceId;
  return TRUE;
}

BOOL CDHtmlDialog::Navigate(const std::wstring& path) {
  const std::filesystem::path file = platform::PathFromWide(path);
  std::string html;
  if (!platform::html::LoadPageResource(file.string(), "", html)) return FALSE;
  return ShowPage(html, file.parent_path().string(), path) ? TRUE : FALSE;
}

platform::html::HtmlNode* CDHtmlDialog::GetElementById(const std::wstring& id) {
  return m_view.GetElementById(platform::WideToUtf8(id));
}

BOOL CDHtmlDialog::SetElementHtml(const std::wstring& id, const std::wstring& html) {
  return m_view.SetInnerHtml(platform::WideToUtf8(id), platform::WideToUtf8(html));
}

BOOL CDHtmlDialog::GetElementValue(const std::wstring& id, std::wstring& value) {
  return m_view.GetFieldValue(platform::WideToUtf8(id), value);
}

BOOL CDHtmlDialog::CallPageFunction(const std::wstring& name, const std::vector<std::wstring>& args) {
  return m_view.CallScript(platform::WideToUtf8(name), args);
}
