#pragma once
// The fixed header texts every request of the connector carries.
#include "platform/base/WinTypes.h"

// The accepted types, in order, ending with a null entry (the form WinHttpOpenRequest takes).
extern LPCWSTR kHttpAcceptTypes[];
// The headers added to every request, in order.
extern const LPCWSTR kHttpCommonHeaders[3];
