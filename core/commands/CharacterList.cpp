/*
 * Ties the JSON form of the two character records to field tables, which serve both reading and
 * writing.
 */
#include "core/commands/CharacterList.h"

#include "core/commands/RecordFields.h"

namespace {

constexpr auto kCharacterFields =
    std::tuple{RECORD_FIELD(SP_CHARACTER_INFO, sCharacter), RECORD_FIELD(SP_CHARACTER_INFO, sTraditChar),
               RECORD_FIELD(SP_CHARACTER_INFO, iJtCount), RECORD_FIELD(SP_CHARACTER_INFO, iFtCount)};

// A null element does not end this list; it becomes an entry with empty texts and zero counts.
constexpr auto kListFields = std::tuple{RECORD_LIST_WHOLE(SP_CHARACTER_LIST, vecSimpleCharacter)};

}  // namespace

DEFINE_RECORD_JSON(SP_CHARACTER_INFO, kCharacterFields)
DEFINE_RECORD_JSON(SP_CHARACTER_LIST, kListFields)
