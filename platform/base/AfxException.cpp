/*
 * Allocates one exception object per call; the catcher owns it.
 */
#include "platform/base/AfxException.h"

void AfxThrowInvalidArgException() { throw new CInvalidArgException(); }
