#pragma once
// The one reader of JSON text for the program: texts arrive as GBK, and a GBK character may end in
// the byte 0x5C, which a byte-wise JSON reader would take for a backslash. The text is therefore
// decoded to UTF-8 before it is parsed, and every key and string of the tree is turned back into
// GBK, so what the program's writer wrote always reads back as itself.
#include <json/value.h>

#include <string>

// Parses GBK JSON text into out (GBK keys and strings). False, with out null and the reader's
// message in errors (when given), when the text is not JSON.
bool ParseJsonGbk(const std::string& gbkText, Json::Value& out, std::string* errors = nullptr);

// The tree with every key and string turned from UTF-8 into GBK.
Json::Value JsonStringsToGbk(const Json::Value& utf8Tree);
