#include "ui/CJiuGongBaseDlg.h"

#include <new>

#include "core/AstroContextHelpers.h"
#include "pack/Tirsel.h"
#include "platform/base/ProgramFolder.h"
#include "platform/win/WindowDc.h"
#include "platform/win/WinKeys.h"

namespace ui {

Gdiplus::Image* LoadPicture(const CStringW& name, bool relativeToProgram) {
  static CTirsel noPack;  // reads the program folder's files
  CTirsel* pack = GetImagePackHelper();
  return (pack ? pack : &noPack)->FromFile(name.GetString(), relativeToProgram ? 1 : 0);
}

Gdiplus::Bitmap* CloneImageArea(Gdiplus::Image* picture, Gdiplus::PixelFormat format, int x, int y, int width,
                                int height) {
  if (!picture || width <= 0 || height <= 0 || x < 0 || y < 0) return nullptr;
  if (x + width > static_cast<int>(picture->GetWidth()) || y + height > static_cast<int>(picture->GetHeight()))
    return nullptr;
  auto* out = new (std::nothrow) Gdiplus::Bitmap(width, height, format);
  if (!out) return nullptr;
  Gdiplus::Graphics g(out);
  g.DrawImage(picture, Gdiplus::Rect(0, 0, width, height), x, y, width, height, Gdiplus::UnitPixel);
  return out;
}

}  // namespace ui

namespace {

constexpr COLORREF kShapeKey = RGB(255, 0, 255);
constexpr int kCornerSquare = 5;
constexpr const wchar_t* kBaseBackground = L"Image/Normal/Dialog/底板A-5.png";
constexpr const wchar_t* kBaseStripTop = L"Image/Normal/SolenHelp/今天提醒底版1.png";
constexpr const wchar_t* kBaseStripMiddle = L"Image/Normal/SolenHelp/今天提醒底版2.png";
constexpr const wchar_t* kBaseStripBottom = L"Image/Normal/SolenHelp/今天提醒底版3.png";

void MakeFont(CFont& font, int height, int weight) {
  font.CreateFont(-height, 0, 0, 0, weight, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, L"宋体");
}

}  // namespace

CJiuGongBaseDlg::CJiuGongBaseDlg(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {
  MakeFont(m_normalFont, 12, 500);
  MakeFont(m_boldFont, 13, 700);
  m_pSkinInfo = new WindowSkinInfo;
}

CJiuGongBaseDlg::~CJiuGongBaseDlg() {
  if (m_hWnd) DestroyWindow();
  ReleaseMemoryDC();
  skindraw::Replace(m_pCenter, nullptr);
  skindraw::Replace(m_pStripTop, nullptr);
  skindraw::Replace(m_pStripBottom, nullptr);
  skindraw::Replace(m_pStripMiddle, nullptr);
  delete m_pSkinInfo;
}

void CJiuGongBaseDlg::SetSkinBackground(CStringW framePicture, int left, int right, int top, int bottom) {
  IAstroContext* context = GetAppContext();
  const CStringW background = context ? CStringW(context->GetBackgroundImage().c_str()) : CStringW();
  SetCustomBackground(background, framePicture, left, right, top, bottom);
}

void CJiuGongBaseDlg::CreateMemoryDC(int cx, int cy, CDC* reference) {
  if (cx <= 0 || cy <= 0 || !reference || !reference->GetSafeHdc()) return;
  if (m_memDC.GetSafeHdc() && m_backSize.cx == cx && m_backSize.cy == cy) {
    // The same size: the buffer is kept and cleared, as a new one starts.
    m_memDC.PatBlt(0, 0, cx, cy, BLACKNESS);
    return;
  }
  ReleaseMemoryDC();
  m_memDC.CreateCompatibleDC(reference);
  m_backBitmap.CreateCompatibleBitmap(reference, cx, cy);
  m_backSize = SIZE{cx, cy};
  m_pOldBitmap = m_memDC.SelectObject(static_cast<CGdiObject*>(&m_backBitmap));
}

void CJiuGongBaseDlg::ReleaseMemoryDC() {
  if (!m_memDC.GetSafeHdc()) return;
  if (m_pOldBitmap) m_memDC.SelectObject(m_pOldBitmap);
  m_pOldBitmap = nullptr;
  m_backBitmap.DeleteObject();
  m_backSize = SIZE{0, 0};
  m_memDC.DeleteDC();
}

void CJiuGongBaseDlg::RedrawSkin() {
  if (!m_hWnd) return;
  RECT client;
  GetClientRect(&client);
  {
    CClientDC windowDc(this);
    CreateMemoryDC(client.right - client.left, client.bottom - client.top, &windowDc);
  }
  if (!m_memDC.GetSafeHdc()) return;
  DrawBackground();
  DrawForeground(FALSE);
  if (m_bCornerRegion) BuildCornerRegion();
}

void CJiuGongBaseDlg::CopyParentBackground() {
  if (!m_pParentMemDC || !m_pParentMemDC->GetSafeHdc() || !m_memDC.GetSafeHdc()) return;
  if (!m_pParent) m_pParent = GetParent();
  if (!m_pParent) return;
  RECT r;
  GetWindowRect(&r);
  m_pParent->ScreenToClient(&r);
  m_memDC.BitBlt(0, 0, r.right - r.left, r.bottom - r.top, m_pParentMemDC, r.left, r.top, SRCCOPY);
}

void CJiuGongBaseDlg::DrawBackground() {
  if (!m_memDC.GetSafeHdc()) return;
  if (m_bInheritParentBk) {
    CopyParentBackground();
    if (!m_bThreePart) return;
  }
  if (!m_frame.Get(skindraw::NinePieces::kCentre) && !m_pCenter && !m_bThreePart) return;
  RECT client;
  GetClientRect(&client);
  const int W = client.right, H = client.bottom;
  Gdiplus::Graphics g(m_memDC.GetSafeHdc());
  m_memDC.SetBkMode(TRANSPARENT);
  m_memDC.SetStretchBltMode(COLORONCOLOR);
  if (m_bThreePart) {
    const int topH = skindraw::Height(m_pStripTop), bottomH = skindraw::Height(m_pStripBottom);
    skindraw::Stretch(g, m_pStripTop, 0, 0, W, topH);
    if (m_bTileMiddle)
      skindraw::Tile(g, m_pStripMiddle, 0, topH, W, H - topH - bottomH);
    else
      skindraw::Stretch(g, m_pStripMiddle, 0, topH, W, H - topH - bottomH + 1);
    skindraw::Stretch(g, m_pStripBottom, 0, H - bottomH, W, bottomH);
    return;
  }
  if (m_bCustomBackground || !m_bFrameMode) skindraw::Tile(g, m_pCenter, 0, 0, W, H);
  if (m_bFrameMode) m_frame.DrawFrame(g, client);
}

void CJiuGongBaseDlg::DrawForeground(BOOL withBackground) {
  if (withBackground) DrawBackground();
}

void CJiuGongBaseDlg::EraseRect(const RECT& rect) {
  if (!m_memDC.GetSafeHdc()) return;
  CRgn clip;
  clip.CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom);
  m_memDC.SelectObject(&clip);
  DrawBackground();
  m_memDC.SelectObject(static_cast<CRgn*>(nullptr));
}

void CJiuGongBaseDlg::SetCustomBackground(CStringW background, CStringW framePicture, int left, int right, int top,
                                          int bottom) {
  m_bFrameMode = TRUE;
  m_bCustomBackground = TRUE;
  m_bThreePart = FALSE;
  m_bTileMiddle = FALSE;
  m_bInheritParentBk = FALSE;
  bool backgroundRelative = true;
  IAstroContext* context = GetAppContext();
  if (context && !context->IsProgramFolderWritable()) {
    // A user background lives in the user's own data folder when the program folder is read-only.
    background = CStringW(platform::PathToWide(platform::LocalAppDataFolder() / "KetraSolenHelp").c_str()) + L"/" + background;
    backgroundRelative = false;
  }
  Gdiplus::Image* frame = ui::LoadPicture(framePicture);
  if (!frame || skindraw::Width(frame) == 0) {
    delete frame;
    return;
  }
  skindraw::Replace(m_pCenter, ui::LoadPicture(background, backgroundRelative));
  if (skindraw::Width(m_pCenter) == 0) {
    delete frame;
    return;
  }
  m_frame.Cut(frame, left, right, top, bottom);
  delete frame;
}

void CJiuGongBaseDlg::SetFrameImage(CStringW picture, int left, int right, int top, int bottom) {
  m_bFrameMode = TRUE;
  Gdiplus::Image* frame = ui::LoadPicture(picture);
  m_frame.Cut(frame, left, right, top, bottom);
  delete frame;
}

void CJiuGongBaseDlg::SetThreePartImage(CStringW picture, int topHeight, int bottomHeight) {
  m_bThreePart = TRUE;
  Gdiplus::Image* whole = ui::LoadPicture(picture);
  const int w = skindraw::Width(whole), h = skindraw::Height(whole);
  skindraw::Replace(m_pStripTop, ui::CloneImageArea(whole, PixelFormat32bppPARGB, 0, 0, w, topHeight));
  skindraw::Replace(m_pStripMiddle,
                    ui::CloneImageArea(whole, PixelFormat32bppPARGB, 0, topHeight, w, h - topHeight - bottomHeight));
  skindraw::Replace(m_pStripBottom, ui::CloneImageArea(whole, PixelFormat32bppPARGB, 0, h - bottomHeight, w, bottomHeight));
  delete whole;
}

void CJiuGongBaseDlg::SetCenterImage(CStringW picture) {
  m_bFrameMode = FALSE;
  skindraw::Replace(m_pCenter, ui::LoadPicture(picture));
}

void CJiuGongBaseDlg::LoadSkin() {
  skindraw::Replace(m_pCenter, ui::LoadPicture(kBaseBackground));
  skindraw::Replace(m_pStripTop, ui::LoadPicture(kBaseStripTop));
  skindraw::Replace(m_pStripMiddle, ui::LoadPicture(kBaseStripMiddle));
  skindraw::Replace(m_pStripBottom, ui::LoadPicture(kBaseStripBottom));
}

void CJiuGongBaseDlg::BuildCornerRegion() {
  if (!m_hWnd || !m_memDC.GetSafeHdc()) return;
  RECT client;
  GetClientRect(&client);
  const int W = client.right, H = client.bottom;
  CRgn shape;
  shape.CreateRectRgn(kCornerSquare, 0, W - kCornerSquare, H);
  auto add = [&shape](int l, int t, int r, int b) {
    CRgn part;
    part.CreateRectRgn(l, t, r, b);
    shape.CombineRgn(&shape, &part, RGN_OR);
  };
  add(0, kCornerSquare, kCornerSquare, H - kCornerSquare);
  add(W - kCornerSquare, kCornerSquare, W, H - kCornerSquare);
  const POINT corners[4] = {{0, 0}, {W - kCornerSquare, 0}, {0, H - kCornerSquare}, {W - kCornerSquare, H - kCornerSquare}};
  for (const POINT& c : corners)
    for (int y = c.y; y < c.y + kCornerSquare; ++y) {
      int runStart = -1;
      for (int x = c.x; x <= c.x + kCornerSquare; ++x) {
        const bool inside = x < c.x + kCornerSquare && m_memDC.GetPixel(x, y) != kShapeKey;
        if (inside && runStart < 0) runStart = x;
        if (!inside && runStart >= 0) {
          add(runStart, y, x, y + 1);
          runStart = -1;
        }
      }
    }
  SetWindowRgn(static_cast<HRGN>(shape.Detach()), TRUE);
}

BOOL CJiuGongBaseDlg::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && (msg->wParam == VK_ESCAPE || (msg->wParam == VK_RETURN && m_bEatReturn)))
    return TRUE;
  return CDialog::PreTranslateMessage(msg);
}

BOOL CJiuGongBaseDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  LoadSkin();
  return TRUE;
}

int CJiuGongBaseDlg::OnCreate(LPCREATESTRUCT cs) { return CDialog::OnCreate(cs) == -1 ? -1 : 0; }

void CJiuGongBaseDlg::OnSize(UINT type, int cx, int cy) {
  RedrawSkin();
  CDialog::OnSize(type, cx, cy);
}

void CJiuGongBaseDlg::CopyOut(CDC* dc) {
  RECT client;
  GetClientRect(&client);
  dc->BitBlt(0, 0, client.right, client.bottom, &m_memDC, 0, 0, SRCCOPY);
}

BOOL CJiuGongBaseDlg::OnEraseBkgnd(CDC* dc) {
  if (!dc || !dc->GetSafeHdc()) return TRUE;
  DrawContent();
  if (m_memDC.GetSafeHdc()) CopyOut(dc);
  return TRUE;
}

void CJiuGongBaseDlg::OnPaint() {
  CPaintDC dc(this);
  if (!m_memDC.GetSafeHdc()) return;
  RECT box, client;
  dc.GetClipBox(&box);
  GetClientRect(&client);
  RECT r;
  if (!::IntersectRect(&r, &box, &client)) return;
  dc.BitBlt(r.left, r.top, r.right - r.left, r.bottom - r.top, &m_memDC, r.left, r.top, SRCCOPY);
}
