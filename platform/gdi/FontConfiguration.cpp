#include "platform/gdi/FontConfiguration.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>

#include "platform/gdi/FaceMetrics.h"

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

// The rest of the program's own configuration: where the fonts and their caches are (the folders a
// Debian system's configuration names, so the caches fc-cache wrote are found and no folder is
// scanned), the user's and the administrator's own settings files, bitmap fonts left out, the
// rendering defaults (slight hinting, grey antialiasing, the default LCD filter), synthetic
// italics and bold for faces without them, and the two generic families the program's faces reach:
// sans-serif, added after every face for the characters its fonts lack (a character neither CJK
// face has is drawn with the font the system's configuration would pick), and monospace, which
// Pango draws the boxes of characters no font has with; each as Debian's configuration orders
// them for Simplified Chinese.
constexpr const char kProgramConfig[] = R"xml(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <dir>/usr/local/share/fonts</dir>
  <dir prefix="xdg">fonts</dir>
  <dir>~/.fonts</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <cachedir>~/.fontconfig</cachedir>
  <selectfont>
    <rejectfont><glob>*.dpkg-tmp</glob><glob>*.dpkg-new</glob></rejectfont>
    <rejectfont><pattern><patelt name="scalable"><bool>false</bool></patelt></pattern></rejectfont>
  </selectfont>
  <match target="pattern">
    <edit name="hintstyle" mode="append"><const>hintslight</const></edit>
    <edit name="antialias" mode="append"><bool>true</bool></edit>
    <edit name="lcdfilter" mode="append"><const>lcddefault</const></edit>
  </match>
  <match target="pattern">
    <test qual="all" name="family" compare="not_eq"><string>sans-serif</string></test>
    <test qual="all" name="family" compare="not_eq"><string>serif</string></test>
    <test qual="all" name="family" compare="not_eq"><string>monospace</string></test>
    <edit name="family" mode="append_last"><string>sans-serif</string></edit>
  </match>
  <include ignore_missing="yes" prefix="xdg">fontconfig/conf.d</include>
  <include ignore_missing="yes" prefix="xdg">fontconfig/fonts.conf</include>
  <include ignore_missing="yes" deprecated="yes">~/.fonts.conf.d</include>
  <include ignore_missing="yes" deprecated="yes">~/.fonts.conf</include>
  <include ignore_missing="yes">/etc/fonts/local.conf</include>
  <alias><family>sans-serif</family><prefer><family>Noto Sans</family><family>DejaVu Sans</family><family>Verdana</family><family>Arial</family><family>Albany AMT</family><family>Luxi Sans</family><family>Nimbus Sans L</family><family>Nimbus Sans</family><family>Helvetica</family><family>Lucida Sans Unicode</family><family>BPG Glaho International</family><family>Tahoma</family></prefer></alias>
  <alias><family>monospace</family><prefer><family>Noto Sans Mono</family><family>DejaVu Sans Mono</family><family>Inconsolata</family><family>Andale Mono</family><family>Courier New</family><family>Cumberland AMT</family><family>Luxi Mono</family><family>Nimbus Mono L</family><family>Nimbus Mono</family><family>Nimbus Mono PS</family><family>Courier</family></prefer></alias>
  <match target="pattern">
    <test name="lang"><string>zh-cn</string></test>
    <test name="family"><string>sans-serif</string></test>
    <edit name="family" mode="prepend" binding="strong"><string>Noto Sans CJK SC</string></edit>
  </match>
  <match target="pattern">
    <test name="lang"><string>zh-cn</string></test>
    <test name="family"><string>monospace</string></test>
    <edit name="family" mode="prepend" binding="strong"><string>Noto Sans Mono CJK SC</string></edit>
  </match>
  <match target="font">
    <test name="slant"><const>roman</const></test>
    <test target="pattern" name="slant" compare="not_eq"><const>roman</const></test>
    <edit name="matrix" mode="assign"><times><name>matrix</name><matrix><double>1</double><double>0.2</double><double>0</double><double>1</double></matrix></times></edit>
    <edit name="slant" mode="assign"><const>oblique</const></edit>
    <edit name="embeddedbitmap" mode="assign"><bool>false</bool></edit>
  </match>
  <match target="font">
    <test name="weight" compare="less_eq"><const>medium</const></test>
    <test target="pattern" name="weight" compare="more_eq"><const>bold</const></test>
    <edit name="embolden" mode="assign"><bool>true</bool></edit>
    <edit name="weight" mode="assign"><const>bold</const></edit>
  </match>
</fontconfig>
)xml";

bool Parse(FcConfig* config, const void* xml) {
  return FcConfigParseAndLoadFromMemory(config, static_cast<const FcChar8*>(xml), FcTrue) == FcTrue;
}

// Whether the environment chose a configuration other than the system's usual one.
bool ConfigurationFromEnvironment() {
  return std::getenv("FONTCONFIG_FILE") || std::getenv("FONTCONFIG_PATH") || std::getenv("FONTCONFIG_SYSROOT");
}

}  // namespace

bool InProgramFontConfig(std::wstring_view face) {
  const KnownFace* known = FindKnownFace(face);
  return known && known->inProgramConfig;
}

FcConfig* SystemFontConfig() {
  static FcConfig* config = [] {
    FcConfig* c = FcInitLoadConfigAndFonts();
    if (c) Parse(c, kAliases);
    return c;
  }();
  return config;
}

FcConfig* ProgramFontConfig() {
  static FcConfig* config = [] {
    FcConfig* c = nullptr;
    if (!ConfigurationFromEnvironment()) {
      c = FcConfigCreate();
      if (c && !(Parse(c, kProgramConfig) && Parse(c, kAliases) && FcConfigBuildFonts(c))) {
        FcConfigDestroy(c);
        c = nullptr;
      }
    }
    if (!c) c = FcConfigReference(SystemFontConfig());
    FcConfigSetCurrent(c);
    return c;
  }();
  return config;
}

}  // namespace platform::gdi
