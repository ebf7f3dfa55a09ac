#pragma once
// VqHelp: the static helpers of the utility library (paths beside the program, input checks,
// code-page conversions, GUID texts, date differences, and text layout and drawing). Checks report a
// bool and, where the caller shows a reason, a Chinese message that the caller displays unchanged.
#include <string>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/OleDateTime.h"
#include "platform/base/WinTypes.h"

// Text layout and drawing work on the platform's device contexts and GDI+ objects.
class CDC;
class CRect;
class CWnd;
namespace Gdiplus {
class Color;
class Font;
}  // namespace Gdiplus

class VqHelp {
 public:
  VqHelp() = default;
  VqHelp(const VqHelp&) = default;
  // There is nothing to copy.
  VqHelp& operator=(const VqHelp&) { return *this; }

  // ---- Paths beside the program ----

  // path := program folder + "/" + path, with no separator added when the path already begins with
  // one; every "\" of the result becomes "/". The flag chose the separator on the original platform;
  // here "/" is the only one the file system knows, so both flags give the same path.
  static void TransExeAbPath(CStringW& path, int flag);
  // path := program folder + "/" (unless the path begins with "/") + path + the help file's name.
  static void GetHelpFilePath(CStringW& path);
  // Appends to pieces every non-empty run between delimiter characters (a set, not a sequence) and
  // returns 1; a text holding no delimiter appends one empty string. An empty text returns 0 and
  // appends nothing.
  static int DivideSubStr(const std::wstring& text, std::wstring delimiters, std::vector<std::wstring>& pieces);

  // ---- Input checks ----

  struct DATA_INFO {
    CStringW year;
    CStringW month;
    CStringW day;
    CStringW hour;
    bool isSolar = true;  // true: Gregorian date; false: lunar date
  };

  // Checks the birth date field by field in a fixed order; the first failure sets the message and
  // badField (1 year, 2 month, 3 day, 4 hour) and returns false. On success the message is empty and
  // badField is left as it was. isLeapMonth asks for the leap month of a lunar date.
  static bool IsYearMonDayLegality(int& badField, CStringW& message, const DATA_INFO& date, bool isLeapMonth);
  // The first and last year the date check accepts, for every later check in the process (initially
  // 1859 and 2199). The order of the two is not checked.
  static void SetYearRang(int first, int last);
  // A surname of one or two Chinese characters.
  static bool IsSurnameLegality(CStringW surname, CStringW& message);
  // A given name of Chinese characters: at most 3 in mode 0, 5 in mode 1, any number otherwise.
  static bool IsFirstNameLegality(CStringW name, CStringW& message, int mode);
  // The pattern checks below accept an empty text (an optional field).
  static bool IsTelephoneNumberLegality(CStringW text, CStringW& message);
  static bool IsNumLegality(CStringW text, CStringW& message);
  static bool IsQQNumberLegality(CStringW text, CStringW& message);
  static bool IsEmailLegality(CStringW text, CStringW& message);
  // True when the caller's pattern matches somewhere in the text; false for a pattern that does not
  // compile.
  static bool IsMatchLegality(CStringW text, std::wstring pattern);

  // ---- Code pages ----
  // A character the target code page lacks becomes "?"; every result ends at the first NUL of its
  // input. The pointer forms allocate the result with new[] (NUL-terminated) for the caller to
  // delete[]; a null input gives an empty result.

  static void UTF8_TO_UNICODE(std::string text, std::wstring& out);
  static void ACP_TO_UNICODE(std::string text, std::wstring& out);
  static void ACP_TO_UNICODE(char* text, wchar_t*& out);
  static void UNICODE_TO_UTF8(const std::wstring& text, std::string& out);
  static void UNICODE_TO_ACP(const std::wstring& text, std::string& out);
  static void UNICODE_TO_ACP(wchar_t* text, char*& out);
  static void ACP_TO_UTF8(std::string text, std::string& out);
  static void UTF8_TO_ACP(std::string text, std::string& out);

  // ---- GUID texts ----

  // "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX" in upper case; the empty text for the null GUID.
  static std::string GUID2CSTR(const GUID& guid);
  // The GUID of a 36-character text in the form above (either case); the null GUID for any other
  // text, braces included.
  static GUID CSTR2GUID(const std::string& text);

  // ---- Dates ----

  // Whole days from earlier to later, a remainder within half a second of a full day counting as
  // that day. With nextYear, a negative count is replaced by the days from earlier to later's month
  // and day in the following year (at midnight); 29 February then falls on 1 March when that year
  // has no 29 February.
  static int GetDateTimeDiff(const COleDateTime& later, const COleDateTime& earlier, bool nextYear);

 private:
  static int m_YearBegin;
  static int m_YearEnd;

 public:
  // ---- Text layout and drawing ----
  // The line breakers measure in the font selected into dc and only the rectangle's width limits a
  // line. A null dc gives false and no line. A character wider than a whole line gets a line of its
  // own, so breaking always ends.

  // Clears lines, then cuts text where the summed single-character widths would exceed the width.
  // An empty text gives no line. False, with lines cleared, when any one character is wider than
  // the width.
  static bool SegmentNormalStr(CRect rect, CStringW text, std::vector<CStringW>& lines, CDC* dc);
  // Clears lines; a text that fits is the one line. Otherwise a line ends before the character with
  // which it would reach the width less 8 pixels, and gets a "-" unless it ends in "-" or a space.
  // False, with no line, when the lines needed times the text height exceed the rectangle's width.
  static bool SegmentEngStr(CRect rect, CStringW text, std::vector<CStringW>& lines, CDC* dc);
  // Clears lines; a text that fits is the one line. Otherwise a line that would exceed the width
  // ends after the last space or "_" before the overflowing character (which stays on the line);
  // with no such character the line ends before the overflowing character.
  static bool SegmentEngSentenceStr(CRect rect, CStringW text, std::vector<CStringW>& lines, CDC* dc);
  // Clears lines; a text that fits is the one line. Otherwise lays out the first clause (the text
  // before clauseSep, "；" when empty, else before ";") in lines measured and stored as they read
  // after a round trip through the ANSI code page; the limit-th line (limit > 0) is cut before its
  // last phraseSep (default "，", then ",") and ends the layout.
  static bool SegmentChnStr(CRect rect, CStringW text, std::vector<CStringW>& lines, CDC* dc, int limit,
                            CStringW clauseSep, CStringW phraseSep);
  // Appends the lines of each non-empty piece between delimiter characters, each piece broken by
  // SegmentNormalStr (a piece it refuses adds nothing). True unless dc is null.
  static bool SegmentChnStrByFlag(CRect rect, const CStringW& text, std::vector<CStringW>& lines, CDC* dc,
                                  const CStringW& delimiters);
  // Draws text cut at line feeds and by width, line by line with dc's DrawText and format, one text
  // height plus spacing apart from the rectangle's top; with a font and a non-zero ARGB colour each
  // line is painted again with GDI+ at its line's top-left corner. Returns the sum of the heights
  // DrawText returned and the spacings between lines; 0 for a null dc.
  static int DrawMultiLineText(CDC* dc, CRect rect, CStringW text, int spacing, int format, Gdiplus::Font* font,
                               DWORD argb);
  // Paints text as a filled, anti-aliased outline of a family at size pixels, laid out from the
  // rectangle's top-left corner in a box as wide as its right and as high as its bottom coordinate.
  static bool DrawString(CDC* dc, CStringW text, CRect rect, int size, Gdiplus::Color color, CStringW family);
  // Draws text at the rectangle's top-left corner in the colour over a soft shadow (black at alpha
  // 0x50, half a pixel left and down) cut to the rectangle; an empty rectangle gets no shadow.
  static bool DrawString(CDC* dc, Gdiplus::Font* font, CRect rect, Gdiplus::Color color, CStringW text);
  // The window's outer rectangle (at 0, 0) with its corners cut: a pixels along the top edge and b
  // down the sides at the top, c along the bottom and d up the sides at the bottom; ALTERNATE
  // fill. The caller owns the region; null for an unknown window.
  static HRGN GetPolygonRGN(CWnd* wnd, int a, int b, int c, int d);
  static HRGN GetPolygonRGN(HWND wnd, int a, int b, int c, int d);
};
