#pragma once
// The astro command protocol: a command's parameter record posted as JSON to the command service
// "/astrocommand" of the program's server, and the reply read into the command's result record.
#include <json/value.h>

#include <cstdint>
#include <string>

class IAstroData;
namespace kivclient {
class CKivClient;
}

// The request body: {"comdcode":cmd,"paramcontent":"<the parameter's JSON text>"} written by the
// program's compact writer, ending with a newline.
std::string MakeAstroCommandBody(std::uint32_t cmd, const IAstroData& param);

// One command exchange through client (null fails without a request): up to four attempts while
// the transport or the status fails, none more once a reply arrived. True with reply set to the
// JSON value held as text in the reply's string member "sresponbuf"; false for a reply of another
// shape.
bool SendAstroCommand(kivclient::CKivClient* client, const IAstroData& param, std::uint32_t cmd, Json::Value& reply);

// The command service's reply text (GBK, escapes not yet decoded): true with reply set to the JSON
// value held as text in its string member "sresponbuf"; false, reply untouched, for another shape.
bool ParseAstroCommandReply(const std::string& text, Json::Value& reply);

// Reads a command's reply into the caller's result record: true when the result is of the
// record's class and the reply converts; otherwise false with the result untouched.
using ReplyReader = bool (*)(const Json::Value& reply, IAstroData& result);

// The reader of the record that a code's reply is read into; null for a code whose reply fills no
// record (4005..4012, the codes of module 60000 without a record, every code of the other modules
// but 2102, CMD_GET_DAY_YIJI..CMD_GET_GOOD_TIMES and CMD_GET_COMUSE_NAMES).
ReplyReader ReplyReaderOf(std::uint32_t cmd);

// Read the reply of a command into the caller's result record. Each is true only when the code has
// a record to read, the result is of that record's class and the reply converts; otherwise the
// result is untouched.
bool ConvertCharacterResult(const Json::Value& reply, IAstroData& result);
// index = cmd - CMD_GET_DAY_YIJI, for the codes CMD_GET_DAY_YIJI..CMD_GET_COMUSE_NAMES.
bool ConvertDayResult(const Json::Value& reply, IAstroData& result, std::uint32_t index);
bool ConvertFortuneResult(const Json::Value& reply, IAstroData& result, std::uint32_t cmd);
