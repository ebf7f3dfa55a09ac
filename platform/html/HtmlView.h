#pragma once
// A child window that shows one HTML page: laid out by litehtml, drawn through the layer's GDI,
// scrolled with its vertical scroll bar, the wheel and the keys (arrows, Page Up and Down, Home,
// End); the page's root element scrolls with the view, as a browser's viewport does. The program changes the page through its
// element ids (inner HTML, style properties), reads form fields (text inputs and text areas are
// edit controls placed over their boxes), calls the page's functions (implemented natively and
// registered by name) and receives clicks on elements bound by id or class: a click is a press and a
// release of the left button on the same bound element or link, as in a browser. A text field's
// onfocus and onblur attributes name page functions, called with the field's id; the colour of its
// style attribute is its text colour. Anchors open through the link handler; the hand cursor shows
// over links. Windows belong to the UI thread.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/html/HtmlDom.h"
#include "platform/win/CWnd.h"

namespace platform::html {

class HtmlContainer;
class HtmlLayout;

class HtmlView : public CWnd {
 public:
  // A page function: the arguments as the caller passed them; false reports a failed call.
  using ScriptFunction = std::function<bool(HtmlView& view, const std::vector<std::wstring>& args)>;
  // A click on a bound element; the element is the bound one (the id's or the class's).
  using ClickHandler = std::function<void(HtmlNode& element)>;

  HtmlView();
  ~HtmlView() override;

  // Makes the view as a child of parent filling rect.
  BOOL CreateView(CWnd* parent, const RECT& rect, UINT id);

  // Shows a page: its HTML text (UTF-8) and how its relative addresses (pictures, style sheets)
  // are found. The document-complete notice follows through the message queue. False, with the
  // old page kept, for a text the page model refuses (longer than HtmlDom::kMaxPageBytes).
  bool LoadPage(const std::string& html, std::function<bool(const std::string& url, std::string& bytes)> loader);
  // Called once the page has been laid out after LoadPage (posted, so handlers see a loaded page).
  void SetDocumentCompleteHandler(std::function<void()> handler) { onComplete_ = std::move(handler); }
  bool IsLoaded() const { return loaded_; }

  HtmlDom& Dom() { return dom_; }
  // The element with that id, or null (also before a page is loaded).
  HtmlNode* GetElementById(const std::string& id);
  // Replaces an element's content; false when there is no such element.
  bool SetInnerHtml(const std::string& id, const std::string& html);
  bool SetStyleProperty(const std::string& id, const std::string& name, const std::string& value);
  // The value of a form field (text input or text area) by id; false when there is none.
  bool GetFieldValue(const std::string& id, std::wstring& value);
  bool SetFieldValue(const std::string& id, const std::wstring& value);
  // The laid-out box of an element in page coordinates; false when it has none.
  bool GetElementBox(const std::string& id, RECT& box);

  void RegisterScript(const std::string& name, ScriptFunction function);
  // Calls a registered page function; false when it is unknown or reports failure.
  bool CallScript(const std::string& name, const std::vector<std::wstring>& args);
  void BindClickById(const std::string& id, ClickHandler handler);
  void BindClickByClass(const std::string& className, ClickHandler handler);
  // Receives the address of a clicked link instead of the shell, which opens it by default.
  void SetLinkHandler(std::function<void(const std::wstring&)> handler) { onLink_ = std::move(handler); }

  // Lays the page out again after changes made through Dom() directly.
  void Relayout();
  int PageHeight() const;
  int ScrollPos() const { return scrollY_; }
  void ScrollTo(int y);

 protected:
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* dc) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnVScroll(UINT code, UINT pos, CScrollBar* bar) override;
  BOOL OnMouseWheel(UINT flags, short delta, CPoint screen) override;
  void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  UINT OnGetDlgCode() override;
  void OnMouseMove(UINT flags, CPoint pt) override;
  void OnMouseLeave() override;
  void OnLButtonDown(UINT flags, CPoint pt) override;
  void OnLButtonDblClk(UINT flags, CPoint pt) override;
  void OnLButtonUp(UINT flags, CPoint pt) override;
  void OnCaptureChanged(CWnd* gainer) override;
  BOOL OnSetCursor(CWnd* wnd, UINT hit, UINT message) override;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  struct Field;
  // What a click at a point would reach: a bound element with its handler, else a link.
  struct ClickTarget {
    ClickHandler* handler = nullptr;
    HtmlNode* node = nullptr;
    std::string link;
    bool Reaches() const { return (handler && node) || !link.empty(); }
    bool operator==(const ClickTarget&) const = default;
  };
  void Rebuild();
  void PlaceFields();
  void UpdateScrollBar();
  ClickTarget ClickTargetAt(CPoint pt);
  void Press(CPoint pt);
  void Click(const ClickTarget& target);
  const Field* FieldOfEdit(HWND edit) const;
  // Calls the page function that the field's attribute (onfocus, onblur) names, with its id.
  void RunFieldHandler(const Field& field, const char* event);
  // The text colour of the field's style attribute (#rgb or #rrggbb); false when it has none.
  bool FieldColour(const Field& field, COLORREF& colour);
  std::string LinkAt(CPoint pt) const;

  HtmlDom dom_;
  std::unique_ptr<HtmlContainer> container_;
  std::unique_ptr<HtmlLayout> layout_;
  std::function<bool(const std::string&, std::string&)> loader_;
  std::function<void()> onComplete_;
  std::function<void(const std::wstring&)> onLink_;
  std::map<std::string, ScriptFunction> scripts_;
  std::vector<std::pair<std::string, ClickHandler>> idClicks_;
  std::vector<std::pair<std::string, ClickHandler>> classClicks_;
  std::vector<std::unique_ptr<Field>> fields_;
  // What the left button went down on; a click needs the release on the same target.
  ClickTarget pressed_;
  bool loaded_ = false;
  bool tracking_ = false;
  int scrollY_ = 0;
};

}  // namespace platform::html
