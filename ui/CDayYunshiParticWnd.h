#pragma once
// The day fortune panel: the owner's fortune text for the current date under the time panel's stars,
// inside a scrolling viewport that the time panel wraps around it. A worker asks the server for the
// day's title and explanation (5022) and then the twelve palace scores (5018); the first score is the
// star score the time panel draws. The panel sizes itself to its text so the viewport can scroll it.
#include <cstdint>
#include <optional>
#include <string>

#include "calendar/DateInfo.h"
#include "core/commands/FortuneRecords.h"
#include "core/commands/PeopleInfo.h"
#include "ui/CBaseParentWnd.h"
#include "ui/CDayYunshiParticWndTemplate.h"
#include "ui/DataWorker.h"

class CDayYunshiParticWnd : public CBaseParentWnd {
 public:
  // A worker's report, sent as the lParam of UM_DATA_READY (wParam 0); ok when both commands answered.
  struct Answer {
    std::uint32_t request = 0;
    ui::OwnerDay asked;
    bool ok = false;
    TITLE_EXP title;
    PALACE_JXVALUE_FORMOBILE palace;
  };

  static constexpr const wchar_t* kLoadingText = L"数据获取中......";
  static constexpr const wchar_t* kFailedText = L"网络获取数据失败！！！！！！！";

  explicit CDayYunshiParticWnd(CWnd* parent = nullptr);

  // The window told (UM_PANEL_REFRESH, kPanelRefreshDayFortune) when a new answer has been taken.
  void SetOwner(CWnd* owner) { m_pOwner = owner; }
  // Scrolls the viewport back to its top, lays the text out and starts a worker for the context's
  // current date and owner; an answer to an earlier request that arrives later is dropped.
  void RefreshAndFetch();
  // Sizes the panel to its text at its client width and tells the viewport the new content size.
  void LayoutText();

  // The explanation of the last answer; the loading text while the newest request runs; the failure
  // text when no answer holds an explanation.
  std::wstring Text() const;
  // The life palace's score of the last answer; -1 when there is none.
  int StarScore() const { return m_record.palaceValue.iFlowMingGValue; }
  BOOL IsLoaded() const { return m_bLoaded; }

  // Rebuilds the surface: the background window's surface under the panel, the text over it.
  void RedrawSkin() override;
  void DrawBackground() override;
  // The text over the background, drawn with every rebuild of the surface.
  void DrawForeground(BOOL withBackground) override;
  // Rebuilds the surface when what it shows changed since it was drawn: the text, the panel's size
  // or its place over the background window, or that window's surface (which tells the panel by a
  // size message when it redraws).
  void DrawContent() override;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  void OnLButtonDown(UINT flags, CPoint pt) override;
  // Marks the surface to be drawn, at the client size, when it is next shown: once for however many
  // size messages come before that.
  void OnSize(UINT type, int cx, int cy) override;
  void OnPaint() override;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  // What a drawing of the surface shows: the text, and the panel's rectangle in the client
  // coordinates of the window whose surface it copies.
  struct Drawn {
    std::wstring text;
    CRect place;
    bool operator==(const Drawn&) const = default;
  };

  LRESULT OnAnswer(const Answer& answer);
  // The window font at 12 pixels (a positive height), made from the dialog's font.
  void MakeTextFont(CFont& font);
  Drawn WhatToShow() const;
  void DrawIfChanged();

  std::optional<Drawn> m_drawn;  // what the surface shows; none when it must be drawn again
  CWnd* m_pOwner = nullptr;
  DZYS_FLOWYEAR_EXP m_record;
  ui::OwnerDay m_recordFor;  // the day and owner of the record's answer
  BOOL m_bLoaded = TRUE;
  ui::RequestSequence m_requests;
};

// The worker of one request: 5022 and then 5018 through the context's server facade for the person
// on the date, reported to the window (which may have gone) with UM_DATA_READY.
void DayFortuneThreadProc(HWND window, std::uint32_t request, const DateInfo& date, const PeopleInfo& person);
