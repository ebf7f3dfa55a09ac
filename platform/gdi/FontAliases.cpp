#include <fontconfig/fontconfig.h>

#include <mutex>

#include "platform/gdi/Font.h"

namespace platform::gdi {
namespace {

// Face names the program asks for, mapped to fonts installed on this system. The Song and dialog
// faces map to a monospaced CJK face: half-width Latin and full-width Chinese glyphs, so texts
// keep the widths they were laid out for. They are part of the library, not a file beside the
// program: every text is measured and drawn with the same faces, whatever folder the program
// runs from and whenever its first font is made. UTF-8 text, as fontconfig reads it (the
// program's narrow strings are GBK).
constexpr const char8_t kAliases[] = u8R"xml(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <alias binding="strong"><family>宋体</family><prefer><family>Noto Sans Mono CJK SC</family><family>Noto Sans CJK SC</family></prefer></alias>
  <alias binding="strong"><family>SimSun</family><prefer><family>Noto Sans Mono CJK SC</family><family>Noto Sans CJK SC</family></prefer></alias>
  <alias binding="strong"><family>新宋体</family><prefer><family>Noto Sans Mono CJK SC</family><family>Noto Sans CJK SC</family></prefer></alias>
  <alias binding="strong"><family>NSimSun</family><prefer><family>Noto Sans Mono CJK SC</family><family>Noto Sans CJK SC</family></prefer></alias>
  <alias binding="strong"><family>MS Shell Dlg</family><prefer><family>Noto Sans Mono CJK SC</family><family>Noto Sans CJK SC</family></prefer></alias>
  <alias binding="strong"><family>MS Shell Dlg 2</family><prefer><family>Noto Sans Mono CJK SC</family><family>Noto Sans CJK SC</family></prefer></alias>
  <alias binding="strong"><family>黑体</family><prefer><family>Noto Sans CJK SC</family></prefer></alias>
  <alias binding="strong"><family>SimHei</family><prefer><family>Noto Sans CJK SC</family></prefer></alias>
  <alias binding="strong"><family>华文彩云</family><prefer><family>Noto Serif CJK SC</family><family>Noto Sans CJK SC</family></prefer></alias>
  <alias binding="strong"><family>STCaiyun</family><prefer><family>Noto Serif CJK SC</family><family>Noto Sans CJK SC</family></prefer></alias>
  <alias binding="strong"><family>Arial</family><prefer><family>Liberation Sans</family><family>DejaVu Sans</family></prefer></alias>
</fontconfig>
)xml";

}  // namespace

void EnsureFontAliases() {
  static std::once_flag once;
  std::call_once(once, [] {
    FcInit();
    FcConfigParseAndLoadFromMemory(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(kAliases), FcTrue);
  });
}

}  // namespace platform::gdi
