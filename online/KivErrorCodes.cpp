/*
 * Turns the status of an init or login reply into an error number and its text. Each status lookup
 * walks a small constant table and falls back to a fixed unknown entry, so a text always results.
 * Init and login keep separate tables because a shared number such as 11010 has a different text
 * in each.
 */
#include "online/KivErrorCodes.h"

namespace kivclient {

namespace {

constexpr KivError kInitErrors[] = {
    {kKivCheckCodeWrong, L"校验码不正确"},
    {kKivClockWrong, L"电脑时间不对"},
    {kKivTooManyTries, L"初始化次数太多"},
    {kKivInitFailed, L"初始化失败"},
};
constexpr KivError kInitUnknown = {kKivInitUnknown, L"初始化未知错误"};

constexpr KivError kLoginErrors[] = {
    {kKivCheckCodeWrong, L"校验码不正确"},
    {kKivClockWrong, L"电脑时间不对"},
    {kKivTooManyTries, L"登录次数太多"},
    {kKivBadUserOrPassword, L"无效的用户或密码"},
    {kKivSavedPasswordExpired, L"保存密码己过期，请重新输入"},
    {kKivLoginLimited, L"登录限制"},
    {kKivVerifyCodeWrong, L"验证码不正确"},
    {kKivMailNotActive, L"邮箱账号未激活"},
    {kKivInitFailed, L"初始化失败"},
};
constexpr int kBadUserAlias = 20042;
constexpr KivError kLoginUnknown = {kKivLoginUnknown, L"未知错误"};

constexpr KivError kSequenceErrors[] = {
    {kKivTicketFailed, L"登录票据失败"},
    {kKivVerifyFailed, L"登录验证失败"},
    {kKivFieldsTooLong, L"用户名或校验码过长"},
    {kKivInitUnknown, L"初始化未知错误"},
    {kKivNeedCheckCode, L"需要校验码"},
    {kKivCheckCodeSaved, L"校验码失败"},
    {kKivLoginUnknown, L"未知错误"},
};

}  // namespace

KivError InitStatusError(int status) {
  for (const KivError& e : kInitErrors) {
    if (e.number == status) return e;
  }
  return kInitUnknown;
}

KivError LoginStatusError(int status) {
  // Mapped before the search because the table has no row for 20042, which would otherwise come
  // out as 20093.
  if (status == kBadUserAlias) status = kKivBadUserOrPassword;
  for (const KivError& e : kLoginErrors) {
    if (e.number == status) return e;
  }
  return kLoginUnknown;
}

const wchar_t* KivErrorText(int number) {
  // Searched first because numbers such as 20183 are absent from the login table. 20042 misses
  // here and gets the text of 20001 from LoginStatusError.
  for (const KivError& e : kSequenceErrors) {
    if (e.number == number) return e.text;
  }
  return LoginStatusError(number).text;
}

}  // namespace kivclient
