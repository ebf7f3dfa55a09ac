#pragma once
// The window DCs of MFC: CPaintDC (BeginPaint / EndPaint around a WM_PAINT handler), CClientDC
// (the client area) and CWindowDC (the whole window); each gives its DC back when destroyed.
#include "platform/win/CWnd.h"

class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* wnd);
  ~CPaintDC() override;
  PAINTSTRUCT m_ps{};

 protected:
  HWND m_hWnd;
};

class CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd* wnd);
  ~CClientDC() override;

 protected:
  HWND m_hWnd;
};

class CWindowDC : public CDC {
 public:
  explicit CWindowDC(CWnd* wnd);
  ~CWindowDC() override;

 protected:
  HWND m_hWnd;
};
