#pragma once
// What a collapsible panel asks of the window that holds it (the calendar window).
#include "platform/base/WinTypes.h"

class IPanelHost {
 public:
  virtual ~IPanelHost() = default;
  // Collapses the panel of that index when it is expanded, else expands it; TRUE when it is
  // expanded afterwards.
  virtual BOOL ExpandPanel(int index) = 0;
};
