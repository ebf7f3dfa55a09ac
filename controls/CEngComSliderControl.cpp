/*
 * Draws a slider from three pictures in answer to the control's own custom-draw notifications,
 * which OnChildNotify picks out and OnCustomDraw sorts by stage and part. Channel drawing also
 * restores the parent's background from a memory surface and draws the tick pictures, so the
 * system's tick stage is merely suppressed. A part without its picture falls back to system
 * drawing, except that the channel counts as drawn if either the channel or the tick picture is
 * there. SetPic loads the pictures and can replace them one at a time.
 */
#include "controls/CEngComSliderControl.h"

#include "controls/SkinDraw.h"
#include "platform/base/ProgramFolder.h"
#include "platform/base/WinPath.h"
#include "platform/win/WindowDc.h"

IMPLEMENT_DYNAMIC(CEngComSliderControl, CSliderCtrl)

namespace {

constexpr const wchar_t* kThumbPicture = L"Image/Normal/Controls/EngComSliderControl/指标.png";
constexpr const wchar_t* kChannelPicture = L"Image/Normal/Controls/EngComSliderControl/指标-底1.png";
constexpr const wchar_t* kTickPicture = L"Image/Normal/Controls/EngComSliderControl/指标-底部点.png";
// Tick pictures hang this far below the channel.
constexpr int kTickDrop = 7;

// Replaces slot with the picture of a path relative to the program folder, remembering the full path.
void LoadInto(Gdiplus::Image*& slot, CStringW& stored, CStringW path) {
  // An empty path leaves both the current picture and its remembered path as they were.
  if (path.IsEmpty()) return;
  CEngComSliderControl::TransExeAbPath(path, 1);
  stored = path;
  skindraw::Replace(slot, Gdiplus::Image::FromFile(path.GetString()));
}

// A monochrome memory surface of a size, its bitmap selected.
struct MonoSurface {
  MonoSurface(CDC* like, int w, int h) {
    dc.CreateCompatibleDC(like);
    bitmap.CreateBitmap(w, h, 1, 1, nullptr);
    previous = dc.SelectObject(static_cast<HGDIOBJ>(bitmap));
  }
  // Members are destroyed in reverse order, the bitmap before the DC, so the bitmap must be
  // selected out here; GDI does not delete a bitmap that is still selected.
  ~MonoSurface() { dc.SelectObject(previous); }
  CDC dc;
  CBitmap bitmap;
  HGDIOBJ previous = nullptr;
};

}  // namespace

CEngComSliderControl::CEngComSliderControl() { SetPic(kThumbPicture, kChannelPicture, kTickPicture); }

CEngComSliderControl::~CEngComSliderControl() {
  skindraw::DropMemorySurface(m_memDC, m_memBitmap, m_oldBitmap);
  skindraw::Replace(m_pThumb, nullptr);
  skindraw::Replace(m_pChannel, nullptr);
  skindraw::Replace(m_pTick, nullptr);
}

void CEngComSliderControl::SetPic(CStringW thumb, CStringW channel, CStringW tick) {
  LoadInto(m_pThumb, m_thumbPath, thumb);
  LoadInto(m_pChannel, m_channelPath, channel);
  LoadInto(m_pTick, m_tickPath, tick);
}

// Only the program folder is converted to the wanted slash form; the given path keeps its own
// slashes. With folder /opt/app/ and forward slashes, Image/a.png becomes /opt/app/Image/a.png,
// and /Image/a.png gives the same result.
void CEngComSliderControl::TransExeAbPath(CStringW& path, int forwardSlashes) {
  std::wstring folder = platform::ForwardSlashes(platform::PathToWide(platform::ProgramFolder()));
  while (folder.size() > 1 && folder.back() == L'/') folder.pop_back();
  wchar_t separator = L'/';
  if (!forwardSlashes) {
    separator = L'\\';
    for (wchar_t& c : folder)
      if (c == L'/') c = L'\\';
  }
  const std::wstring tail(path.GetString());
  if (tail.empty() || tail.front() != separator) folder += separator;
  path = CStringW((folder + tail).c_str());
}

BOOL CEngComSliderControl::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (msg != WM_NOTIFY || !header || header->code != static_cast<UINT>(NM_CUSTOMDRAW))
    return CSliderCtrl::OnChildNotify(msg, wParam, lParam, result);
  OnCustomDraw(header, result);
  return TRUE;
}

void CEngComSliderControl::OnCustomDraw(NMHDR* header, LRESULT* result) {
  auto* info = reinterpret_cast<NMCUSTOMDRAW*>(header);
  // Without this answer the control would not send the item stages handled below.
  if (info->dwDrawStage == CDDS_PREPAINT) {
    *result = CDRF_NOTIFYITEMDRAW;
    return;
  }
  if (info->dwDrawStage != CDDS_ITEMPREPAINT) return;
  CDC* dc = CDC::FromHandle(info->hdc);
  switch (info->dwItemSpec) {
    case TBCD_TICS:
      *result = CDRF_SKIPDEFAULT;
      break;
    case TBCD_CHANNEL:
      DrawChannel(dc, info);
      *result = (m_pChannel || m_pTick) ? CDRF_SKIPDEFAULT : CDRF_DODEFAULT;
      break;
    case TBCD_THUMB: {
      if (!m_pThumb) {
        *result = CDRF_DODEFAULT;
        break;
      }
      CRect thumb;
      GetThumbRect(&thumb);
      Gdiplus::Graphics g(info->hdc);
      skindraw::AtOwnSize(g, m_pThumb, thumb.left, thumb.top);
      *result = CDRF_SKIPDEFAULT;
      break;
    }
    default:
      break;
  }
}

void CEngComSliderControl::TakeBackgroundSnapshot() {
  CWnd* parent = GetParent();
  if (!parent) return;
  CRect client;
  GetClientRect(&client);
  CClientDC parentDc(parent);
  skindraw::MakeMemorySurface(m_memDC, m_memBitmap, m_oldBitmap, client.Width(), client.Height(), &parentDc);
  if (!m_memDC.GetSafeHdc()) return;
  // The control's client origin, expressed in the parent's client coordinates, is where copying
  // starts: for a slider at 40, 100 in its parent, that point.
  CPoint at(0, 0);
  MapWindowPoints(parent, &at, 1);
  m_memDC.BitBlt(0, 0, client.Width(), client.Height(), &parentDc, at.x, at.y, SRCCOPY);
}

void CEngComSliderControl::DrawChannel(CDC* dc, NMCUSTOMDRAW*& info) {
  if (!dc || !dc->GetSafeHdc()) return;
  if (!m_memDC.GetSafeHdc()) TakeBackgroundSnapshot();
  CRect client;
  GetClientRect(&client);
  const int w = client.Width(), h = client.Height();
  if (m_memDC.GetSafeHdc() && w > 0 && h > 0) {
    // Pixels the control has drawn black stay black; all others show the background snapshot.
    const COLORREF oldBack = dc->SetBkColor(RGB(0, 0, 0));
    const COLORREF oldText = dc->SetTextColor(RGB(255, 255, 255));
    MonoSurface blacks(dc, w, h), mask(dc, w, h);
    // In copying colour to monochrome, GDI turns pixels of the background colour, here black, into
    // 1 and all others into 0. Copying back, 1 takes the background colour and 0 the text colour,
    // so both surfaces come out black where the control was black and white elsewhere.
    blacks.dc.BitBlt(0, 0, w, h, dc, 0, 0, SRCCOPY);
    mask.dc.BitBlt(0, 0, w, h, &blacks.dc, 0, 0, SRCCOPY);
    dc->BitBlt(0, 0, w, h, &m_memDC, 0, 0, SRCCOPY);
    // For a snapshot pixel S, the first XOR leaves S where the control was black and inverts it
    // elsewhere. The AND clears the black places and keeps the inverted ones, and the last XOR
    // turns those back into S.
    dc->BitBlt(0, 0, w, h, &blacks.dc, 0, 0, SRCINVERT);
    dc->BitBlt(0, 0, w, h, &mask.dc, 0, 0, SRCAND);
    dc->BitBlt(0, 0, w, h, &blacks.dc, 0, 0, SRCINVERT);
    dc->SetBkColor(oldBack);
    dc->SetTextColor(oldText);
  }

  CRect channel;
  GetChannelRect(&channel);
  Gdiplus::Graphics g(info->hdc);
  skindraw::Tile(g, m_pChannel, channel.left, channel.top, channel.Width(), channel.Height());

  // One tick sits at the channel's left end; with none (or no tick marks) nothing is drawn.
  const int count = static_cast<int>(GetNumTics());
  // There is one gap fewer than ticks, and a single tick must not divide by zero. A channel 105
  // wide with 11 ticks gets a spacing of 10; the division drops the remainder, so the last tick
  // lies 100 from the left, 5 short of the end.
  const int spacing = count > 1 ? channel.Width() / (count - 1) : 0;
  // Emptied at each drawing, so the list describes the latest one only.
  m_tickSpots.clear();
  for (int i = 0; i < count; ++i) {
    const POINT spot{channel.left + i * spacing, channel.bottom + kTickDrop};
    m_tickSpots.push_back(spot);
    skindraw::AtOwnSize(g, m_pTick, spot.x, spot.y);
  }
}
