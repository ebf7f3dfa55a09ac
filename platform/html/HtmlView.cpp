#include "platform/html/HtmlView.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "platform/base/CodePage.h"
#include "platform/base/ShellExecute.h"
#include "platform/html/HtmlContainer.h"
#include "platform/html/HtmlLayout.h"
#include "platform/win/ControlStyles.h"
#include "platform/win/WindowDc.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"

namespace platform::html {

namespace {

constexpr UINT kDocumentCompleteMsg = WM_APP + 0x3A1;
constexpr int kLineStep = 16;
constexpr int kWheelLines = 3;
constexpr int kWheelDelta = 120;

bool IsTextInput(const HtmlNode& node) {
  if (node.tag == "textarea") return true;
  if (node.tag != "input") return false;
  std::string type = node.Attribute("type");
  std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return type.empty() || type == "text" || type == "password";
}

// The text fields of the page in document order, as the view's fields are numbered.
std::vector<HtmlNode*> TextFields(HtmlDom& dom) {
  std::vector<HtmlNode*> out;
  std::vector<HtmlNode*> all = dom.FindByTag("textarea");
  for (HtmlNode* input : dom.FindByTag("input")) all.push_back(input);
  for (HtmlNode* node : all) {
    if (IsTextInput(*node)) out.push_back(node);
  }
  return out;
}

std::string FieldValue(const HtmlNode& node) {
  return node.tag == "textarea" ? HtmlDom::InnerText(node) : node.Attribute("value");
}

void SetFieldInDom(HtmlNode& node, const std::string& value) {
  if (node.tag == "textarea") {
    node.children.clear();
    auto text = std::make_unique<HtmlNode>();
    text->kind = HtmlNode::Kind::kText;
    text->text = value;
    text->parent = &node;
    node.children.push_back(std::move(text));
  } else {
    node.SetAttribute("value", value);
  }
}

std::wstring WindowText(HWND hwnd) {
  const int length = GetWindowTextLengthW(hwnd);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(hwnd, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(std::max(0, copied)));
  return text;
}

// The page as text for layout. The root element's overflow belongs to the viewport, which is this
// view with its own scroll bar (as in a browser): left on the root, the layout would clip the page
// to the root's box, one screen high, and whatever scrolls in below the first screen would stay
// white.
std::string PageForLayout(HtmlDom& dom) {
  const std::vector<HtmlNode*> roots = dom.FindByTag("html");
  if (roots.empty()) return dom.SerializeForLayout();
  HtmlNode& root = *roots.front();
  const auto saved = root.attributes;
  HtmlDom::SetStyleProperty(root, "overflow", "visible");
  std::string text = dom.SerializeForLayout();
  root.attributes = saved;
  return text;
}

}  // namespace

// A text input or text area shown as an edit control over its box.
struct HtmlView::Field {
  std::size_t index = 0;  // place among the page's text fields
  std::string id;
  std::string tag;
  HWND edit = nullptr;
  HFONT font = nullptr;  // the page's text size for this field, owned
  int fontSize = 0;
  ~Field() {
    if (edit) ::DestroyWindow(edit);
    if (font) DeleteObject(font);
  }
};

HtmlView::HtmlView() : container_(std::make_unique<HtmlContainer>(nullptr)) {}

HtmlView::~HtmlView() = default;

BOOL HtmlView::CreateView(CWnd* parent, const RECT& rect, UINT id) {
  LPCWSTR cls = AfxRegisterWndClass(CS_DBLCLKS, LoadCursorW(nullptr, IDC_ARROW));
  return CreateEx(0, cls, L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_CLIPCHILDREN, rect, parent, id);
}

bool HtmlView::LoadPage(const std::string& html,
                        std::function<bool(const std::string& url, std::string& bytes)> loader) {
  if (html.size() > HtmlDom::kMaxPageBytes) return false;
  fields_.clear();
  pressed_ = ClickTarget{};
  loader_ = std::move(loader);
  // The old page gives its fonts back to the container that made them.
  layout_.reset();
  container_ = std::make_unique<HtmlContainer>(loader_);
  dom_.Parse(html);
  scrollY_ = 0;
  loaded_ = false;
  Rebuild();
  if (m_hWnd) ::PostMessageW(m_hWnd, kDocumentCompleteMsg, 0, 0);
  return true;
}

LRESULT HtmlView::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == kDocumentCompleteMsg) {
    loaded_ = true;
    if (onComplete_) onComplete_();
    return 0;
  }
  if (msg == WM_COMMAND && (HIWORD(wParam) == EN_SETFOCUS || HIWORD(wParam) == EN_KILLFOCUS)) {
    if (const Field* field = FieldOfEdit(reinterpret_cast<HWND>(lParam))) {
      RunFieldHandler(*field, HIWORD(wParam) == EN_SETFOCUS ? "onfocus" : "onblur");
      return 0;
    }
  }
  if (msg == WM_CTLCOLOREDIT) {
    LRESULT brush = CWnd::WindowProc(msg, wParam, lParam);
    COLORREF colour = 0;
    if (const Field* field = FieldOfEdit(reinterpret_cast<HWND>(lParam)); field && FieldColour(*field, colour)) {
      // A brush must come back, or the edit's own default colours replace this one.
      if (!brush) brush = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
      SetTextColor(reinterpret_cast<HDC>(wParam), colour);
    }
    return brush;
  }
  return CWnd::WindowProc(msg, wParam, lParam);
}

const HtmlView::Field* HtmlView::FieldOfEdit(HWND edit) const {
  for (const auto& field : fields_)
    if (edit && field->edit == edit) return field.get();
  return nullptr;
}

void HtmlView::RunFieldHandler(const Field& field, const char* event) {
  const std::vector<HtmlNode*> nodes = TextFields(dom_);
  if (field.index >= nodes.size()) return;
  // The handler is a page function named by the attribute ("name(this)" or "name").
  std::string handler = nodes[field.index]->Attribute(event);
  handler = handler.substr(0, handler.find('('));
  handler.erase(std::remove_if(handler.begin(), handler.end(), [](unsigned char c) { return std::isspace(c); }),
                handler.end());
  if (!handler.empty()) CallScript(handler, {platform::Utf8ToWide(field.id)});
}

bool HtmlView::FieldColour(const Field& field, COLORREF& colour) {
  const std::vector<HtmlNode*> nodes = TextFields(dom_);
  if (field.index >= nodes.size()) return false;
  std::string text = HtmlDom::StyleProperty(*nodes[field.index], "color");
  if (text.size() == 4 && text[0] == '#') text = std::string("#") + text[1] + text[1] + text[2] + text[2] + text[3] + text[3];
  if (text.size() != 7 || text[0] != '#' ||
      text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
    return false;
  const unsigned long rgb = std::stoul(text.substr(1), nullptr, 16);
  colour = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  return true;
}

HtmlNode* HtmlView::GetElementById(const std::string& id) { return dom_.FindById(id); }

bool HtmlView::SetInnerHtml(const std::string& id, const std::string& html) {
  HtmlNode* node = dom_.FindById(id);
  if (node == nullptr) return false;
  Relayout();  // keeps what was typed into the fields before the tree changes
  node = dom_.FindById(id);
  // A press on an element that goes with the old content ends without a click.
  for (const HtmlNode* up = pressed_.node; up; up = up->parent) {
    if (up == node && up != pressed_.node) {
      pressed_ = ClickTarget{};
      break;
    }
  }
  HtmlDom::SetInnerHtml(*node, html);
  Relayout();
  return true;
}

bool HtmlView::SetStyleProperty(const std::string& id, const std::string& name, const std::string& value) {
  HtmlNode* node = dom_.FindById(id);
  if (node == nullptr) return false;
  HtmlDom::SetStyleProperty(*node, name, value);
  Relayout();
  return true;
}

bool HtmlView::GetFieldValue(const std::string& id, std::wstring& value) {
  for (const auto& field : fields_) {
    if (field->id == id && field->edit) {
      value = WindowText(field->edit);
      return true;
    }
  }
  HtmlNode* node = dom_.FindById(id);
  if (node == nullptr || !IsTextInput(*node)) return false;
  value = platform::Utf8ToWide(FieldValue(*node));
  return true;
}

bool HtmlView::SetFieldValue(const std::string& id, const std::wstring& value) {
  HtmlNode* node = dom_.FindById(id);
  if (node == nullptr || !IsTextInput(*node)) return false;
  SetFieldInDom(*node, platform::WideToUtf8(value));
  for (const auto& field : fields_) {
    if (field->id == id && field->edit) ::SetWindowTextW(field->edit, value.c_str());
  }
  return true;
}

bool HtmlView::GetElementBox(const std::string& id, RECT& box) {
  if (!layout_) return false;
  const auto element = layout_->ById(id);
  if (!element) return false;
  const litehtml::position p = element->get_placement();
  box = RECT{p.left(), p.top(), p.right(), p.bottom()};
  return true;
}

void HtmlView::RegisterScript(const std::string& name, ScriptFunction function) { scripts_[name] = std::move(function); }

bool HtmlView::CallScript(const std::string& name, const std::vector<std::wstring>& args) {
  const auto found = scripts_.find(name);
  if (found == scripts_.end()) return false;
  return found->second(*this, args);
}

void HtmlView::BindClickById(const std::string& id, ClickHandler handler) { idClicks_.emplace_back(id, std::move(handler)); }

void HtmlView::BindClickByClass(const std::string& className, ClickHandler handler) {
  classClicks_.emplace_back(className, std::move(handler));
}

void HtmlView::Relayout() {
  // What the user typed goes into the tree first, so a new layout shows it again.
  const std::vector<HtmlNode*> nodes = TextFields(dom_);
  for (const auto& field : fields_) {
    if (field->edit && field->index < nodes.size()) {
      SetFieldInDom(*nodes[field->index], platform::WideToUtf8(WindowText(field->edit)));
    }
  }
  Rebuild();
}

void HtmlView::Rebuild() {
  RECT client{};
  if (m_hWnd) ::GetClientRect(m_hWnd, &client);
  container_->SetClientSize(client.right, client.bottom);
  layout_ = std::make_unique<HtmlLayout>(PageForLayout(dom_), *container_, client.right);
  // Fields follow the new tree: one edit control per text field, in document order.
  const std::vector<HtmlNode*> nodes = TextFields(dom_);
  while (fields_.size() > nodes.size()) fields_.pop_back();
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (i == fields_.size()) fields_.push_back(std::make_unique<Field>());
    Field& field = *fields_[i];
    const bool sameKind = field.tag == nodes[i]->tag;
    field.index = i;
    field.id = nodes[i]->Attribute("id");
    if (field.edit && !sameKind) {
      ::DestroyWindow(field.edit);
      field.edit = nullptr;
    }
    field.tag = nodes[i]->tag;
    const std::wstring value = platform::Utf8ToWide(FieldValue(*nodes[i]));
    if (field.edit == nullptr && m_hWnd) {
      const bool area = field.tag == "textarea";
      const DWORD style = WS_CHILD | ES_AUTOHSCROLL |
                          (area ? ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN : 0) |
                          (nodes[i]->Attribute("type") == "password" ? ES_PASSWORD : 0);
      field.edit = ::CreateWindowExW(0, L"Edit", value.c_str(), style, 0, 0, 1, 1, m_hWnd, nullptr, nullptr, nullptr);
    } else if (field.edit && WindowText(field.edit) != value) {
      ::SetWindowTextW(field.edit, value.c_str());
    }
  }
  UpdateScrollBar();
  PlaceFields();
  if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void HtmlView::PlaceFields() {
  if (!layout_) return;
  std::vector<litehtml::element::ptr> boxes = layout_->ByTag("textarea");
  for (const auto& input : layout_->ByTag("input")) {
    const char* type = input->get_attr("type", "");
    std::string t = type;
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (t.empty() || t == "text" || t == "password") boxes.push_back(input);
  }
  for (const auto& field : fields_) {
    if (!field->edit) continue;
    if (field->index >= boxes.size()) {
      ::ShowWindow(field->edit, SW_HIDE);
      continue;
    }
    const litehtml::position p = boxes[field->index]->get_placement();
    const int size = std::max(1, boxes[field->index]->get_font_size());
    if (size != field->fontSize) {
      HFONT font = CreateFontW(-size, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, L"宋体");
      ::SendMessageW(field->edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
      if (field->font) DeleteObject(field->font);
      field->font = font;
      field->fontSize = size;
    }
    // The edit sits inside the field's border.
    ::SetWindowPos(field->edit, nullptr, p.left() + 1, p.top() + 1 - scrollY_, std::max(1, p.width - 2),
                   std::max(1, p.height - 2), SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  }
}

int HtmlView::PageHeight() const { return layout_ ? layout_->Height() : 0; }

void HtmlView::UpdateScrollBar() {
  if (!m_hWnd) return;
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  const int page = client.bottom;
  scrollY_ = std::clamp(scrollY_, 0, std::max(0, PageHeight() - page));
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  info.nMax = std::max(0, PageHeight() - 1);
  info.nPage = static_cast<UINT>(std::max(0, page));
  info.nPos = scrollY_;
  ::SetScrollInfo(m_hWnd, SB_VERT, &info, TRUE);
}

void HtmlView::ScrollTo(int y) {
  RECT client{};
  if (m_hWnd) ::GetClientRect(m_hWnd, &client);
  const int limited = std::clamp(y, 0, std::max(0, PageHeight() - static_cast<int>(client.bottom)));
  if (limited == scrollY_) return;
  scrollY_ = limited;
  UpdateScrollBar();
  PlaceFields();
  if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void HtmlView::OnPaint() {
  CPaintDC paint(this);
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  if (client.right <= 0 || client.bottom <= 0) return;
  // Drawn off screen first, so a long page never flickers while it is built up.
  HDC memory = CreateCompatibleDC(paint.m_hDC);
  HBITMAP bitmap = CreateCompatibleBitmap(paint.m_hDC, client.right, client.bottom);
  HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  FillRect(memory, &client, white);
  DeleteObject(white);
  if (layout_) layout_->Draw(memory, 0, scrollY_, client);
  BitBlt(paint.m_hDC, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
  SelectObject(memory, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

BOOL HtmlView::OnEraseBkgnd(CDC*) { return TRUE; }

void HtmlView::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  if (layout_) Relayout();
}

void HtmlView::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  switch (code) {
    case SB_LINEUP: ScrollTo(scrollY_ - kLineStep); break;
    case SB_LINEDOWN: ScrollTo(scrollY_ + kLineStep); break;
    case SB_PAGEUP: ScrollTo(scrollY_ - client.bottom); break;
    case SB_PAGEDOWN: ScrollTo(scrollY_ + client.bottom); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: ScrollTo(static_cast<int>(pos)); break;
    case SB_TOP: ScrollTo(0); break;
    case SB_BOTTOM: ScrollTo(PageHeight()); break;
    default: CWnd::OnVScroll(code, pos, bar);
  }
}

BOOL HtmlView::OnMouseWheel(UINT, short delta, CPoint) {
  ScrollTo(scrollY_ - delta * kWheelLines * kLineStep / kWheelDelta);
  return TRUE;
}

void HtmlView::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  switch (key) {
    case VK_UP: OnVScroll(SB_LINEUP, 0, nullptr); break;
    case VK_DOWN: OnVScroll(SB_LINEDOWN, 0, nullptr); break;
    case VK_PRIOR: OnVScroll(SB_PAGEUP, 0, nullptr); break;
    case VK_NEXT: OnVScroll(SB_PAGEDOWN, 0, nullptr); break;
    case VK_HOME: OnVScroll(SB_TOP, 0, nullptr); break;
    case VK_END: OnVScroll(SB_BOTTOM, 0, nullptr); break;
    default: CWnd::OnKeyDown(key, repeat, flags);
  }
}

// The arrows scroll the page instead of moving the focus between a dialog's controls.
UINT HtmlView::OnGetDlgCode() { return DLGC_WANTARROWS; }

void HtmlView::OnMouseMove(UINT flags, CPoint pt) {
  if (!tracking_) {
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
    tracking_ = ::TrackMouseEvent(&track) != FALSE;
  }
  if (layout_ && layout_->Document()) {
    litehtml::position::vector redraw;
    if (layout_->Document()->on_mouse_over(pt.x, pt.y + scrollY_, pt.x, pt.y, redraw)) {
      ::InvalidateRect(m_hWnd, nullptr, FALSE);
    }
  }
  CWnd::OnMouseMove(flags, pt);
}

void HtmlView::OnMouseLeave() {
  tracking_ = false;
  if (layout_ && layout_->Document()) {
    litehtml::position::vector redraw;
    if (layout_->Document()->on_mouse_leave(redraw)) ::InvalidateRect(m_hWnd, nullptr, FALSE);
  }
  CWnd::OnMouseLeave();
}

void HtmlView::OnLButtonDown(UINT flags, CPoint pt) {
  Press(pt);
  CWnd::OnLButtonDown(flags, pt);
}

// The second press of a double click is a press like the first: each of the two clicks counts.
void HtmlView::OnLButtonDblClk(UINT flags, CPoint pt) {
  Press(pt);
  CWnd::OnLButtonDblClk(flags, pt);
}

void HtmlView::Press(CPoint pt) {
  // The release comes here wherever it happens, so a press dragged off its target ends it.
  ::SetCapture(m_hWnd);
  // The target is what the person saw under the pointer: taken before the focus moves, since a
  // field's blur handler may change the page.
  pressed_ = ClickTargetAt(pt);
  ::SetFocus(m_hWnd);
  if (layout_ && layout_->Document()) {
    litehtml::position::vector redraw;
    layout_->Document()->on_lbutton_down(pt.x, pt.y + scrollY_, pt.x, pt.y, redraw);
  }
}

void HtmlView::OnLButtonUp(UINT flags, CPoint pt) {
  if (layout_ && layout_->Document()) {
    litehtml::position::vector redraw;
    layout_->Document()->on_lbutton_up(pt.x, pt.y + scrollY_, pt.x, pt.y, redraw);
  }
  const ClickTarget pressed = pressed_;
  pressed_ = ClickTarget{};
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  // A release over another target than the press's (a bound element pressed and the pointer
  // taken off it, or a press on the blank let go over a button) is no click; a release outside
  // the view, which comes here through the capture, reaches nothing.
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  const ClickTarget released = ::PtInRect(&client, pt) ? ClickTargetAt(pt) : ClickTarget{};
  if (released.Reaches() && released == pressed) Click(released);
  CWnd::OnLButtonUp(flags, pt);
}

// Another window took the mouse (a modal box, a menu): the press ends without a click.
void HtmlView::OnCaptureChanged(CWnd* gainer) {
  pressed_ = ClickTarget{};
  CWnd::OnCaptureChanged(gainer);
}

// The address of the link under a page point (the nearest enclosing <a href>), or "".
std::string HtmlView::LinkAt(CPoint pt) const {
  if (!layout_) return {};
  for (auto element = layout_->AtPoint(pt.x, pt.y + scrollY_, pt.x, pt.y); element; element = element->parent()) {
    const char* tag = element->get_tagName();
    const char* href = element->get_attr("href");
    if (tag && std::string(tag) == "a" && href && *href) return href;
  }
  return {};
}

HtmlView::ClickTarget HtmlView::ClickTargetAt(CPoint pt) {
  ClickTarget target;
  if (!layout_) return target;
  for (auto element = layout_->AtPoint(pt.x, pt.y + scrollY_, pt.x, pt.y); element && !target.handler;
       element = element->parent()) {
    const std::string id = element->get_attr("id", "");
    for (auto& [boundId, bound] : idClicks_) {
      if (!id.empty() && id == boundId) {
        target.handler = &bound;
        target.node = dom_.FindById(id);
        break;
      }
    }
    std::stringstream words(element->get_attr("class", ""));
    std::string word;
    while (!target.handler && words >> word) {
      for (auto& [boundClass, bound] : classClicks_) {
        if (word != boundClass) continue;
        // The same element in the tree: the one at the same place among those of the class.
        const auto laidOut = layout_->Document()->root()->select_all("." + word);
        const auto inTree = dom_.FindByClass(word);
        const auto at = std::find(laidOut.begin(), laidOut.end(), element);
        const auto index = static_cast<std::size_t>(at - laidOut.begin());
        if (at != laidOut.end() && index < inTree.size()) {
          target.handler = &bound;
          target.node = inTree[index];
        }
        break;
      }
    }
  }
  if (!target.handler) target.link = LinkAt(pt);
  return target;
}

void HtmlView::Click(const ClickTarget& target) {
  if (target.handler && target.node) {
    // Called last: a handler may rebuild the layout.
    (*target.handler)(*target.node);
  } else if (!target.link.empty()) {
    const std::wstring address = platform::Utf8ToWide(target.link);
    if (onLink_) {
      onLink_(address);
    } else {
      ShellExecuteW(m_hWnd, L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    }
  }
}

BOOL HtmlView::OnSetCursor(CWnd* wnd, UINT hit, UINT message) {
  CPoint pt;
  ::GetCursorPos(&pt);
  ::ScreenToClient(m_hWnd, &pt);
  if (hit == HTCLIENT && !LinkAt(pt).empty()) {
    ::SetCursor(LoadCursorW(nullptr, IDC_HAND));
    return TRUE;
  }
  return CWnd::OnSetCursor(wnd, hit, message);
}

}  // namespace platform::html
