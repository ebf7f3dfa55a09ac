#pragma once
// The on-screen keyboard's characters: the two symbol rows (normal, shifted) and the letters.
// Entry 0 of each row is the row's Shift or Caps Lock key.

namespace softkeys {

struct KeyChars {
  wchar_t normal;
  wchar_t shifted;
};

inline constexpr KeyChars kRow1[12] = {{16, 16},     {L'`', L'~'}, {L'1', L'!'}, {L'2', L'@'},
                                       {L'3', L'#'}, {L'4', L'$'}, {L'5', L'%'}, {L'6', L'^'},
                                       {L'7', L'&'}, {L'8', L'*'}, {L'9', L'('}, {L'0', L')'}};
inline constexpr KeyChars kRow2[11] = {{20, 20},       {L'-', L'_'},  {L'=', L'+'}, {L'[', L'{'},
                                       {L']', L'}'},   {L';', L':'},  {L'\'', L'"'}, {L'\\', L'|'},
                                       {L',', L'<'},   {L'.', L'>'},  {L'/', L'?'}};
inline constexpr wchar_t kLetters[] = L"qwertyuiopasdfghjklzxcvbnm";
inline constexpr int kLetterCount = 26;

// Characters that cannot stand in a file name and the names their key pictures use instead.
struct PictureName {
  wchar_t ch;
  const wchar_t* name;
};
inline constexpr PictureName kPictureNames[] = {
    {L'*', L"星号"},   {L'\\', L"反斜杠"}, {L'/', L"斜杠"},   {L'.', L"点"},   {L'"', L"引号"},
    {L':', L"冒号"},   {L'<', L"小于号"},  {L'>', L"大于号"}, {L'?', L"问号"}, {L'|', L"竖杠"}};

}  // namespace softkeys
