#pragma once
// A small SOAP 1.1 client for the one call the city locator makes of the IP-address web service:
// getCountryCityByIp with the text parameter theIpAddress, answered by getCountryCityByIpResult,
// an array of texts.
#include <string>
#include <vector>

// The request envelope (UTF-8) for the address, in the service's namespace.
std::string MakeCountryCityRequest(const std::wstring& ns, const std::wstring& ipAddress);

// The texts of getCountryCityByIpResult in a reply envelope (UTF-8). False for a reply that is not
// such an envelope, and for a SOAP fault.
bool ReadCountryCityAnswer(const std::string& envelope, std::vector<std::wstring>& texts);

// Calls the service at url. False when the exchange fails, the status is not 200 or the answer
// cannot be read.
bool GetCountryCityByIp(const std::wstring& url, const std::wstring& ns, const std::wstring& ipAddress,
                        std::vector<std::wstring>& texts);
