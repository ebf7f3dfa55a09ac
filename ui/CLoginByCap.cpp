#include "ui/CLoginByCap.h"

#include <memory>

#include "online/CheckCodePicture.h"
#include "platform/base/ProgramFolder.h"
#include "platform/gdi/GdiPlus.h"
#include "platform/win/WindowDc.h"

namespace {
constexpr int kPictureTop = 5;
}  // namespace

BOOL CLoginByCap::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_CHECK_CODE_LOGIN:
      case IDOK:
        GetDlgItemText(IDC_CHECK_CODE, m_strCheckCode);
        EndDialog(IDOK);
        return TRUE;
      case IDC_CHECK_CODE_QUIT:
        EndDialog(IDCANCEL);
        return TRUE;
      default: break;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CLoginByCap::OnPaint() {
  CPaintDC dc(this);
  const std::filesystem::path path = kivclient::CheckCodePicturePath();
  if (path.empty()) return;
  std::unique_ptr<Gdiplus::Image> picture(Gdiplus::Image::FromFile(platform::PathToWide(path).c_str()));
  if (!picture || picture->GetLastStatus() != Gdiplus::Ok) return;
  RECT client;
  GetClientRect(&client);
  const int width = static_cast<int>(picture->GetWidth());
  Gdiplus::Graphics g(dc.GetSafeHdc());
  g.DrawImage(picture.get(), (client.right - width) / 2, kPictureTop, width, static_cast<int>(picture->GetHeight()));
}
