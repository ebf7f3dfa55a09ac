#pragma once
// The JSON reader of every reply and ticket that the online services read. The text goes to the
// reader as UTF-8, so each escape of a string (\uXXXX and surrogate pairs included) is decoded
// exactly once and a GBK trail byte 0x5C is never taken for a backslash; every string of the
// result (member names included) then comes back in GBK, the code page the records hold.
#include <json/value.h>

#include <functional>
#include <string>
#include <string_view>

// A GBK reply as UTF-8, converted a piece at a time so that no wide copy of the whole reply is
// ever made: the result is the only other copy of the text, reserved at its size.
std::string ReplyGbkToUtf8(std::string_view gbk);

// Stricter than the reader of the program's own JSON (ParseJsonGbk), as replies come from outside:
// false, with out untouched, for text that is not exactly one JSON value (trailing white space is
// allowed; no comments, no trailing commas) or that nests deeper than the reader's limit.
bool ParseReplyJson(std::wstring_view text, Json::Value& out);
// The same for narrow text in the ANSI code page (GBK).
bool ParseReplyJsonA(std::string_view text, Json::Value& out);
// Whether text may follow the value (a script's ";" after its argument list).
enum class ReplyTail { kRefused, kIgnored };
// The same for UTF-8 text, with the strings of the result left in UTF-8 for readers that convert
// each text as they take it.
bool ParseReplyJsonUtf8(std::string_view utf8, Json::Value& out, ReplyTail tail = ReplyTail::kRefused);

// What the reader of a list does after an element: hand on the next, check the rest without
// handing it on (the list ended), or refuse the reply at once.
enum class ElementStep { kNext, kCheckRest, kRefuse };
// Reads a reply that is a JSON list (UTF-8 text) one element at a time, in order: each element is
// parsed on its own, as strictly as ParseReplyJsonUtf8 parses a whole reply, handed to take and
// dropped, so the whole reply's tree never exists. True for a list of valid elements and for null
// (no elements); false for text that is not JSON, JSON that is neither a list nor null, or when
// take refuses.
bool ForEachReplyElement(std::string_view utf8, const std::function<ElementStep(const Json::Value&)>& take);
