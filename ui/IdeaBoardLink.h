#pragma once
// Opens the web idea board in the browser. An account login is signed on to it: a one-time check
// code is fetched for the user id and handed to the board's sign-on page with the digest of the
// account name; the code is kept in memory only. Everyone else, and a failed fetch, get the
// board's public page.
#include <string>

class IPlayer;

namespace ui {

constexpr const wchar_t* kIdeaBoardSubject = L"661";
constexpr const wchar_t* kLoginFreeAccount = L"parvel";

// The board's web host (a setting of the installation).
std::wstring IdeaBoardHost();
// The board's public page.
std::wstring IdeaBoardPublicPage();
// Opens the board for the player's login (null: the public page).
void OpenIdeaBoard(IPlayer* player);

}  // namespace ui
