#pragma once
// Panels that ask the program's server: the context signed in (session "S1", user 123456) to a fake
// program server whose command service the test scripts, an owner, and a host window painted like
// the calendar window whose memory surface the panels copy their background from.
#include <memory>

#include "UiFixture.h"
#include "support/FakeProgramServer.h"
#include "ui/CJiuGongBaseDlg.h"

namespace uitest {

// Answers of the fortune commands as the server writes them: 5022's title and explanation, 5018's
// palace scores (the life palace's given, one other), 5025's luck.
Json::Value Headline(const std::wstring& title, const std::wstring& explanation);
Json::Value Palaces(int life);
Json::Value Luck(const std::wstring& number, const std::wstring& colour, const std::wstring& direction);

// A top-level window with the calendar window's background.
class PanelHost : public CJiuGongBaseDlg {
 public:
  PanelHost() : CJiuGongBaseDlg(kTestDialogId, nullptr) {}
  bool Open(int x, int y, int cx, int cy);
  void LoadSkin() override;
};

class ServerPanelTest : public UiTest {
 protected:
  static constexpr int kUid = 123456;

  void SetUp() override;
  void TearDown() override;

  // Pumps until every data worker has ended (at most 20 seconds).
  void WaitForWorkers();
  // The command service answers every code from the table (code -> result); others are refused.
  void AnswerCommands(std::map<std::uint32_t, Json::Value> answers);
  // The dates of the parameters of the requests received for a code, as "y-m-d".
  std::vector<std::string> RequestedDates(std::uint32_t code) const;

  std::unique_ptr<testsupport::FakeProgramServer> server_;
  PanelHost host_;
};

}  // namespace uitest
