#pragma once
// The error numbers that the account login puts into the account client's error number, with their
// texts, and the platform's two success statuses.
namespace kivclient {

enum KivErrorCodes : int {
  kKivCheckCodeWrong = 11007,
  kKivClockWrong = 11009,
  kKivTooManyTries = 11010,
  kKivBadUserOrPassword = 20001,
  kKivSavedPasswordExpired = 20005,
  kKivLoginLimited = 20049,
  kKivLoginOk = 20050,  // status of a successful login reply
  kKivVerifyCodeWrong = 20054,
  kKivMailNotActive = 20092,
  kKivLoginUnknown = 20093,
  kKivTicketFailed = 20094,
  kKivVerifyFailed = 20095,
  kKivFieldsTooLong = 20096,  // the user name or check code does not fit the login packet
  kKivInitOk = 20180,         // status of a successful init reply
  kKivInitFailed = 20181,
  kKivInitUnknown = 20182,
  kKivNeedCheckCode = 20183,
  kKivCheckCodeSaved = 20184,
};

struct KivError {
  int number;
  const wchar_t* text;
};

// The error an init reply of this status reports: its own number and text for the statuses the
// platform names, else 20182. Not for the success status.
KivError InitStatusError(int status);
// The same for a login reply: 20042 is reported as 20001, an unnamed status as 20093.
KivError LoginStatusError(int status);
// The text of one of the numbers above (the login's text where init and login differ).
const wchar_t* KivErrorText(int number);

}  // namespace kivclient
