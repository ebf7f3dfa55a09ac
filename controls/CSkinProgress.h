#pragma once
// CSkinProgress: a progress bar drawn from pictures. It keeps its own range, step and position (the
// system control's are not used) and paints a tiled background picture with the bar picture
// stretched over the filled part, under a one-pixel frame.
#include "platform/gdi/GdiPlus.h"
#include "platform/win/ProgressBar.h"

class CSkinProgress : public CProgressCtrl {
  DECLARE_DYNAMIC(CSkinProgress)

 public:
  CSkinProgress() = default;
  ~CSkinProgress() override;
  CSkinProgress(const CSkinProgress&) = delete;
  CSkinProgress& operator=(const CSkinProgress&) = delete;

  // Picture setters; here they only repaint, the default-picture subclass loads the pictures.
  virtual void SetStyle(CStringW style, DWORD borderColour);
  virtual void SetItemPic(const wchar_t* name);
  virtual void SetItemPic(const CStringW& name);
  virtual void SetBKPic(const wchar_t* name);
  virtual void SetBKPic(const CStringW& name);

  // Taken only when lower < upper.
  void SetRange(int lower, int upper);
  // Taken only when 0 < step < upper - lower; StepIt moves by one whatever the step.
  void SetStep(int step);
  // Taken only when lower <= pos <= upper.
  void SetPos(int pos);
  int GetPos() const { return m_nPos; }
  int GetLower() const { return m_nLower; }
  int GetUpper() const { return m_nUpper; }
  int GetStep() const { return m_nStep; }
  // One up (forward) or down. Past an end the position is set to that end and the result is false
  // (no repaint); otherwise the control repaints and the result is true.
  bool StepIt(bool forward);

  // Stored for callers; the painting draws its frame in one fixed colour.
  void SetFrameWidth(int width);
  void SetFrameHeight(int height);
  void SetFrameBorder(int border);
  void SetBorderColor(DWORD colour);
  int GetFrameBorder() const { return m_nFrameBorder; }
  COLORREF GetBorderColor() const { return m_clrBorder; }

 protected:
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  void Repaint();

  Gdiplus::Image* m_pItemImage = nullptr;  // the bar
  Gdiplus::Image* m_pBkImage = nullptr;    // the background

 private:
  int m_nFrameWidth = 0;
  int m_nFrameHeight = 0;
  int m_nFrameBorder = 2;
  int m_nLower = 0;
  int m_nUpper = 1;
  int m_nStep = 1;
  int m_nPos = 0;
  COLORREF m_clrBorder = RGB(172, 97, 255);
};
