#pragma once
// What the calendar window asks of the host dialog that owns it: the two login operations of the
// login flow. The host dialog implements it and hands itself to the calendar window.
#include "platform/base/WinTypes.h"

class ICalendarHost {
 public:
  // Opens an account's data (asking for the login when interactive); FALSE when the program is to
  // end.
  virtual BOOL InitAccount(BOOL interactive) = 0;
  // Switches to the login-free account, checking its owner when asked.
  virtual BOOL Relogin(BOOL checkOwner) = 0;

 protected:
  ~ICalendarHost() = default;
};
