#pragma once
// Addresses of the outside services, settings of the installation: section [Services] of
// "config.ini" in the program folder. A missing key gives the default, which names a loopback
// address, so an installation that sets nothing never reaches out.
#include <string>

// The text of key in [Services], or fallback when it is missing or empty.
std::wstring ServiceSetting(const wchar_t* key, const wchar_t* fallback);

// Keys and defaults of the public services.
constexpr const wchar_t* kWeatherCurrentKey = L"WeatherCurrent";
constexpr const wchar_t* kWeatherForecastKey = L"WeatherForecast";
constexpr const wchar_t* kIpScriptKey = L"IpLocationScript";
constexpr const wchar_t* kIpPageKey = L"IpAddressPage";
constexpr const wchar_t* kIpSoapKey = L"IpAddressService";
constexpr const wchar_t* kIpSoapNamespaceKey = L"IpAddressNamespace";
// The idea board's web host, the product web site and the feedback forum's host.
constexpr const wchar_t* kIdeaBoardKey = L"IdeaBoard";
constexpr const wchar_t* kProductSiteKey = L"ProductSite";
constexpr const wchar_t* kForumKey = L"Forum";

constexpr const wchar_t* kWeatherCurrentDefault = L"http://127.0.0.1:80";
constexpr const wchar_t* kWeatherForecastDefault = L"http://127.0.0.1:80";
constexpr const wchar_t* kIpScriptDefault = L"http://127.0.0.1:80/ipaddress";
constexpr const wchar_t* kIpPageDefault = L"http://127.0.0.1:80/ip2city.asp";
constexpr const wchar_t* kIpSoapDefault = L"http://127.0.0.1:80/ip-address-service";
constexpr const wchar_t* kIpSoapNamespaceDefault = L"http://tempuri.org/";
constexpr const wchar_t* kIdeaBoardDefault = L"http://127.0.0.1:80/idea";
constexpr const wchar_t* kProductSiteDefault = L"http://127.0.0.1:80/";
constexpr const wchar_t* kForumDefault = L"http://127.0.0.1:80/forum";
