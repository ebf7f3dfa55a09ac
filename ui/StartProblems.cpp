#include "ui/StartProblems.h"

#include <cstdio>
#include <string>

#include "controls/ExMessageBox.h"
#include "platform/base/CodePage.h"
#include "platform/base/ProgramFolder.h"
#include "platform/win/MessageBox.h"
#include "platform/win/WinMessages.h"

namespace ui {
namespace {

constexpr const wchar_t* kNotice = L"提示";
constexpr const wchar_t* kError = L"错误";

std::wstring Quoted(const std::filesystem::path& path) { return L"“" + platform::PathToWide(path) + L"”"; }

int Say(const std::wstring& text, const wchar_t* caption, UINT type) {
  std::fprintf(stderr, "KetraSolenHelp: %s\n", platform::WideToUtf8(text).c_str());
  return ExMessageBox(6, text.c_str(), const_cast<wchar_t*>(caption), type, nullptr);
}

}  // namespace

void TellSettingsSetAside(const std::filesystem::path& settings, const std::filesystem::path& aside) {
  Say(L"设置文件" + Quoted(settings) + L"无法读取，已改名为" + Quoted(aside.filename()) +
          L"保存在同一文件夹中。程序已新建设置文件，能读出的设置都已保留，其余设置恢复为默认值。",
      kNotice, MB_OK);
}

void TellDataFolderNotWritable(const std::filesystem::path& folder) {
  Say(L"无法在数据文件夹" + Quoted(folder) +
          L"中写入文件，程序将退出。请确认这个文件夹属于您、可以写入，并且磁盘还有空间，然后重新启动程序。",
      kError, MB_OK);
}

bool AskToReplaceDamagedPeopleDb(const std::filesystem::path& database) {
  return Say(L"人员数据库" + Quoted(database) +
                 L"已损坏，无法读取。要把它改名保存（名称后加上“.damaged-日期-时间”），并新建一个空的人员数据库继续吗？"
                 L"选择“否”将退出程序，文件保持原样。",
             kNotice, MB_YESNO) == IDYES;
}

void TellPeopleDbNotSetAside(const std::filesystem::path& database) {
  Say(L"无法把损坏的人员数据库" + Quoted(database) + L"改名保存，程序将退出。请确认它所在的文件夹可以写入。", kError,
      MB_OK);
}

}  // namespace ui
