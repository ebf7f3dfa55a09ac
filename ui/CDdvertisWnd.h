#pragma once
// The luck guide strip "开运指南" at the top of the calendar window's panel list: the owner's lucky
// number, colour and direction for the current date (server command 5025) and, when the server has
// a suggestion for the owner's age and sex, a "休闲：" link whose title opens a web page.
#include <cstdint>
#include <string>

#include "calendar/DateInfo.h"
#include "controls/CSkinButton.h"
#include "controls/CSkinStatic.h"
#include "core/commands/FortuneRecords.h"
#include "core/commands/PeopleInfo.h"
#include "ui/CBaseParentWnd.h"
#include "ui/CDdvertisWndTemplate.h"
#include "ui/DataWorker.h"

// The suggested link of the server: title and address, GBK.
struct SuggestLinkAnswer {
  std::string stitle;
  std::string surl;
};

class CDdvertisWnd : public CBaseParentWnd {
 public:
  // A worker's report, sent as the lParam of UM_DATA_READY (wParam 0). Each part is taken only when
  // its request succeeded; a part that failed keeps the last answer only when that answered the same
  // day of the same owner, and is emptied otherwise.
  struct Answer {
    std::uint32_t request = 0;
    ui::OwnerDay asked;
    bool luckOk = false;
    FlowLuckyInfo luck;
    bool linkOk = false;
    SuggestLinkAnswer link;
  };

  explicit CDdvertisWnd(CWnd* parent = nullptr);
  ~CDdvertisWnd() override;

  void InitSkinInfo() override;
  BOOL OnInitDialog() override;

  const FlowLuckyInfo& Luck() const { return m_luck; }
  const SuggestLinkAnswer& Link() const { return m_link; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void PrepareControls();
  // Starts a worker for the context's current date and owner; only its answer will be taken.
  void StartWorker();
  // Shows the luck texts and the leisure row from the records.
  void FillTexts();
  void OpenLink();

  CWnd* m_pParentWnd = nullptr;
  FlowLuckyInfo m_luck;
  SuggestLinkAnswer m_link;
  ui::OwnerDay m_luckFor, m_linkFor;  // the day and owner of each record's answer
  ui::RequestSequence m_requests;
  CEngComStatic m_title;
  CEngComStatic m_number;
  CEngComStatic m_colour;
  CEngComStatic m_direction;
  CEngComStatic m_leisure;
  CEngComButton m_linkButton;
  CEngComButton m_closeButton;
};

// The worker of one request: 5025 through the context's server facade, then the suggested link for
// the owner's nominal age and sex through the server client; reported to the window (which may have
// gone) with UM_DATA_READY. Without a server client nothing is reported.
void LuckGuideThreadProc(HWND window, std::uint32_t request, const DateInfo& date, const PeopleInfo& person);

// The nominal age on a Gregorian date of a person born on a Gregorian date: the difference of the
// two lunar years plus one.
int NominalAge(const DateInfo& date, const PeopleInfo& person);
