#pragma once
// Critical sections of the Windows API: a lock that the thread holding it may enter again (each
// enter is matched by a leave), with a try-enter that never waits.
#include "platform/base/WinTypes.h"

// Allocated by InitializeCriticalSection and freed by DeleteCriticalSection; copy it never.
struct CRITICAL_SECTION {
  void* lock = nullptr;
};
using LPCRITICAL_SECTION = CRITICAL_SECTION*;

void InitializeCriticalSection(LPCRITICAL_SECTION section);
// Must not be held by any thread; the section can be initialised again afterwards.
void DeleteCriticalSection(LPCRITICAL_SECTION section);
// Waits until the calling thread holds the section.
void EnterCriticalSection(LPCRITICAL_SECTION section);
// TRUE when the calling thread now holds the section (also when it held it already); FALSE at once
// when another thread holds it.
BOOL TryEnterCriticalSection(LPCRITICAL_SECTION section);
void LeaveCriticalSection(LPCRITICAL_SECTION section);
