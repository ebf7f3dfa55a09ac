#pragma once
// BLENDFUNCTION and its constants, shared by the GDI layer and the window layer's layered windows.
#include "platform/base/WinTypes.h"

struct BLENDFUNCTION {
  BYTE BlendOp;
  BYTE BlendFlags;
  BYTE SourceConstantAlpha;
  BYTE AlphaFormat;
};
constexpr BYTE AC_SRC_OVER = 0x00;
constexpr BYTE AC_SRC_ALPHA = 0x01;
