#pragma once
// The server client's signing in and out, the session's state, and the feedback requests.
#include <string>

struct SuggestAnswers;

class IPlayer {
 public:
  // Destroys the whole server client.
  virtual ~IPlayer() = default;
  // 1 signed in; 0 failed with error set. "guest" and an empty password sign in without a request;
  // checkCodeFlag is set when the account platform asks for a check code (its picture is at
  // kivclient::CheckCodePicturePath()).
  virtual int Login(const std::wstring& user, const std::wstring& password, const std::wstring& checkCode,
                    int accountFlag, std::wstring* error, int* checkCodeFlag, int loginKind) = 0;
  // 1 signed out or nothing to do ("guest"), 0 failed.
  virtual int Logout() = 0;
  // 1 signed in (on the server, by a ticket, or as "guest"), else 0.
  virtual int GetLoginState() = 0;
  // The login kind of the last successful server sign-in (1 before any).
  virtual int GetLoginType() = 0;
  virtual int GetUserFlag() = 0;
  virtual bool IsGuest() = 0;
  virtual std::wstring GetUserName() = 0;
  virtual int GetUid() = 0;
  virtual std::wstring GetUserTabName() = 0;
  // Sets the offline flag; 1.
  virtual int SetUserFlag(int flag) = 0;
  virtual int GetUserValue() = 0;
  virtual void SetUserValue(int value) = 0;
  // Appends the server's feedback answers; false when the request or its reply fails.
  virtual bool GetSuggestAnswers(SuggestAnswers* answers) = 0;
  // Posts a feedback text; true when the request succeeded.
  virtual bool PostSuggest(const std::wstring& text) = 0;
};
