#pragma once
// The progress bar control ("msctls_progress32") and CProgressCtrl: a position within a range
// shown as a filled part, in blocks or smooth (PBS_SMOOTH), left to right or bottom to top
// (PBS_VERTICAL). The range is 0..100 and the step 10 until set; positions are kept within the
// range; PBM_STEPIT past the end starts again from the low end.
#include "platform/win/CWnd.h"

constexpr const wchar_t* PROGRESS_CLASSW = L"msctls_progress32";
constexpr DWORD PBS_SMOOTH = 0x01;
constexpr DWORD PBS_VERTICAL = 0x04;
constexpr UINT PBM_SETRANGE = WM_USER + 1;    // lParam MAKELPARAM(low, high); returns the old range so
constexpr UINT PBM_SETPOS = WM_USER + 2;      // returns the old position
constexpr UINT PBM_DELTAPOS = WM_USER + 3;    // returns the old position
constexpr UINT PBM_SETSTEP = WM_USER + 4;     // returns the old step
constexpr UINT PBM_STEPIT = WM_USER + 5;      // returns the old position
constexpr UINT PBM_SETRANGE32 = WM_USER + 6;  // wParam low, lParam high
constexpr UINT PBM_GETRANGE = WM_USER + 7;    // wParam TRUE: the low end, else the high; lParam PBRANGE* or 0
constexpr UINT PBM_GETPOS = WM_USER + 8;
constexpr UINT PBM_SETBARCOLOR = WM_USER + 9;  // lParam COLORREF (CLR_DEFAULT: the system's); returns the old
constexpr UINT PBM_SETBKCOLOR = 0x2001;        // CCM_SETBKCOLOR
constexpr COLORREF CLR_DEFAULT = 0xFF000000;

struct PBRANGE {
  int iLow;
  int iHigh;
};

class CProgressCtrl : public CWnd {
  DECLARE_DYNAMIC(CProgressCtrl)

 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  void SetRange(short low, short high) { SendMessage(PBM_SETRANGE, 0, MAKELPARAM(static_cast<WORD>(low), static_cast<WORD>(high))); }
  void SetRange32(int low, int high) { SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(low), high); }
  void GetRange(int& low, int& high) const {
    PBRANGE r{};
    SendMessage(PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&r));
    low = r.iLow;
    high = r.iHigh;
  }
  int GetPos() const { return static_cast<int>(SendMessage(PBM_GETPOS)); }
  int SetPos(int pos) { return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(pos))); }
  int OffsetPos(int delta) { return static_cast<int>(SendMessage(PBM_DELTAPOS, static_cast<WPARAM>(delta))); }
  int SetStep(int step) { return static_cast<int>(SendMessage(PBM_SETSTEP, static_cast<WPARAM>(step))); }
  int StepIt() { return static_cast<int>(SendMessage(PBM_STEPIT)); }
  COLORREF SetBarColor(COLORREF color) { return static_cast<COLORREF>(SendMessage(PBM_SETBARCOLOR, 0, static_cast<LPARAM>(color))); }
  COLORREF SetBkColor(COLORREF color) { return static_cast<COLORREF>(SendMessage(PBM_SETBKCOLOR, 0, static_cast<LPARAM>(color))); }
};
