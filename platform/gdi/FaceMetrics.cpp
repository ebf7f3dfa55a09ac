// The faces of the original platform that the system names, with their vertical metrics in em
// (from their OS/2 table's Windows ascent and descent) and average character width.
#include "platform/gdi/FaceMetrics.h"

#include <cwctype>

namespace platform::gdi {
namespace {

// SimSun and NSimSun are left to the system's font configuration: it counts them among the serif
// and monospace faces, and so draws characters the CJK faces lack from another chain of fonts than
// the one the program's own configuration holds.
constexpr KnownFace kKnownFaces[] = {
    {L"宋体", 0.859, 0.141, 0.5, true},
    {L"SimSun", 0.859, 0.141, 0.5, false},
    {L"新宋体", 0.859, 0.141, 0.5, true},
    {L"NSimSun", 0.859, 0.141, 0.5, false},
    {L"MS Shell Dlg", 0.859, 0.141, 0.5, true},
    {L"MS Shell Dlg 2", 0.859, 0.141, 0.5, true},
    {L"黑体", 0.859, 0.141, 0.5, true},
    {L"SimHei", 0.859, 0.141, 0.5, true},
    {L"华文彩云", 0.859, 0.141, 0.5, true},
    {L"STCaiyun", 0.859, 0.141, 0.5, true},
    {L"Arial", 0.905, 0.212, 0.441, true, true},
};

bool SameName(std::wstring_view a, const wchar_t* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::towlower(static_cast<wint_t>(a[i])) != std::towlower(static_cast<wint_t>(b[i]))) return false;
  return i == a.size() && !b[i];
}

}  // namespace

const KnownFace* FindKnownFace(std::wstring_view name) {
  for (const KnownFace& f : kKnownFaces)
    if (SameName(name, f.name)) return &f;
  return nullptr;
}

}  // namespace platform::gdi
