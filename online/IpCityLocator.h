#pragma once
// Finds the province and city of the user's internet connection through public web services:
// first a location script, then (only when that step fails) the visitor's own address from a web
// page, looked up with the IP-address web service. Texts are GBK. The service addresses are
// settings (ServiceSettings.h).
#include <string>

// True only when the step that ran last succeeded and both names are non-empty. On false the
// out-texts may already hold what a step found; callers treat false as "no city".
bool LocateCityByIp(std::string& province, std::string& city);

// The steps, for callers and tests that need one of them.
// The location script: its first "(" opens a list of quoted texts, the third the province, the
// fourth the city; "省" and "市" are removed, and an empty city becomes the province.
bool LocateByScript(std::string& province, std::string& city);
// The fallback: the visitor's address from the own-address page, then the web service's location
// text, split by SplitLocationText.
bool LocateByAddressService(std::string& province, std::string& city);

// The names of a location script: its argument list read as a JSON array, elements 2 and 3 (texts
// or absent). False for a script without "(", or whose list is no JSON array (nested too deep
// included) or holds other values there; the names are then untouched.
bool ReadScriptNames(const std::wstring& script, std::wstring& province, std::wstring& city);
// Splits a location text ("广东省深圳市 电信") into province and city, character by character. False
// for a text that names no Chinese province and city (another country, an empty text).
bool SplitLocationText(const std::wstring& text, std::wstring& province, std::wstring& city);
// The visitor's address from the own-address page: the text after "您的IP地址是：[" up to the next
// "]", at most 31 characters; empty when the page lacks either.
std::wstring AddressFromPage(const std::wstring& page);
