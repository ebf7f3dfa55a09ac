#include "AlmanacFixture.h"

#include "platform/base/ProgramFolder.h"
#include "platform/dolvex/CppSQLite3DB.h"
#include "platform/html/HtmlDom.h"
#include "ui/AlmanacTemplates.h"
#include "ui/CHlResultWnd.h"
#include "ui/HlResultPage.h"
#include "core/AstroContextHelpers.h"

namespace uitest {

namespace {
const DateInfo kToday(2024, 3, 1, 9, 30);
}

void AlmanacTest::SetUp() {
  UiTest::SetUp();
  ui::RegisterTodayHuaLiTemplates();
  ui::RegisterSubTodayHlTemplates();
  ui::RegisterHlComUseNameTemplates();
  ui::RegisterHlResultTemplates();
  context_->SetCurrentDate(kToday);
}

void AlmanacTest::UseTermTableOf(int termCount) {
  namespace fs = std::filesystem;
  const fs::path app(ALMANAC_APP_DIR);
  const fs::path root = Artifact(("terms-" + std::to_string(termCount)).c_str());
  fs::remove_all(root);
  fs::create_directories(root / "data");
  for (const char* shared : {"Image", "skin"}) fs::create_directory_symlink(app / shared, root / shared);
  fs::copy_file(app / "data/CustomResult.db", root / "data/CustomResult.db");
  CppSQLite3DB db;
  ASSERT_TRUE(db.Open((root / "data/CustomResult.db").string().c_str(), ""));
  db.Cmd("DELETE FROM HuangDaoJiRi WHERE iCode > %d", termCount);
  db.Close();
  platform::SetProgramFolderForTesting(root);
  // The context finds its databases below the program folder it starts with.
  SetAppContext(nullptr);
  context_ = std::make_unique<TestContext>();
  context_->SetBackgroundImage(L"skin/BG3.jpg");
  context_->SetCurrentDate(kToday);
  SetAppContext(context_.get());
}

std::string AlmanacTest::ResultText() {
  auto* window = dynamic_cast<CHlResultWnd*>(CWnd::FromHandlePermanent(FindWndHelper(CHlResultWnd::kRegisteredName)));
  if (!window) return "";
  // The rows after a long result's first screen, which the page writes once the program is idle.
  window->Page().WriteRemainingRows();
  platform::html::HtmlNode* node = window->Page().View().Dom().FindById(ui::kPageResultId);
  return node ? WithoutWordJoiners(platform::html::HtmlDom::InnerText(*node)) : "";
}

std::string WithoutWordJoiners(std::string utf8) {
  static const std::string kJoiner = "\xE2\x81\xA0";  // U+2060, between the characters of a term
  for (auto at = utf8.find(kJoiner); at != std::string::npos; at = utf8.find(kJoiner, at)) utf8.erase(at, kJoiner.size());
  return utf8;
}

}  // namespace uitest
