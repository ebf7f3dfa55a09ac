#include "ui/QuickNoteText.h"

namespace ui {

namespace {
constexpr std::size_t kMaxLength = 150;
// Characters that the notes' consumers cannot take.
constexpr const wchar_t* kSpecial = L"%'\"";
}  // namespace

const wchar_t* QuickNoteRefusal(const std::wstring& text, const wchar_t* tip) {
  if (text.empty() || (tip && text == tip)) return L"请输入内容";
  if (text.size() > kMaxLength) return L"最多只能记录150个字符哦";
  if (text.find_first_of(kSpecial) != std::wstring::npos) return L"% ' \" 是特殊英文字符哦，请不要使用。";
  return nullptr;
}

}  // namespace ui
