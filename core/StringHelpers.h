#pragma once
// String helpers shared by the whole program: splitting, joining and replacing inside narrow (GBK)
// strings, printf into a string, conversions between wide text, UTF-8 and GBK, and the quoting rule
// for JSON strings. None keeps state; all may run on any thread at once.
#include <string>
#include <vector>

using StringList = std::vector<std::string>;

// Appends the fields of text, split at any byte of delimiters. Empty fields append emptyField, or
// nothing when skipEmpty. An empty text or delimiter set appends nothing. The list is not cleared.
void SplitString(StringList& out, const std::string& text, std::string delimiters, bool skipEmpty,
                 std::string emptyField);

// Replaces every occurrence of needle, searching on after each inserted replacement. An empty
// needle leaves the text unchanged.
void ReplaceAll(std::string& text, const std::string& needle, const std::string& replacement);
void ReplaceAllC(std::string& text, const char* needle, const char* replacement);

// The elements joined by separator; the empty list gives the empty string.
std::string JoinStrings(const StringList& list, const std::string& separator);

// Keeps the first occurrence of each field (split at any byte of delimiter, joined by all of it).
void RemoveDuplicateFields(std::string& text, const std::string& delimiter);

// printf into a new string, of any length.
std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
void FormatStringTo(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Code-page conversions; text that is not valid in its source encoding never aborts a conversion.
void Utf8ToWide(std::string text, std::wstring& out);
void AnsiToWide(std::string text, std::wstring& out);
void WideToUtf8(const std::wstring& text, std::string& out);
void WideToAnsi(const std::wstring& text, std::string& out);
void AnsiToUtf8(std::string text, std::string& out);
void Utf8ToAnsi(std::string text, std::string& out);
std::wstring AnsiToWideStr(const std::string& text);
std::string WideToAnsiStr(const std::wstring& text);

// The decimal number at the start of a text: leading white space and one sign allowed, reading
// stops at the first other character, 0 when there is no digit. Values beyond the int range are
// held at its ends.
int LeadingInt(const std::string& text);

// True when every byte at an even position is a GBK lead byte (0x81..0xFE); the empty text is true.
bool IsAllDoubleByte(const char* text);

// The JSON string literal of a GBK text, quotes included. Only double quote, backslash, backspace,
// form feed, newline, carriage return and tab are escaped, never with a Unicode escape, and only
// where they stand as characters of their own: a GBK double-byte character is copied whole, so a
// trail byte 0x5C is not taken for a backslash and a quote after a lone lead byte is still escaped.
// A lone lead byte right before an escaped character is written as "?". The text therefore always
// reads back as itself once decoded as GBK.
std::string QuoteJsonString(const char* text);
