#pragma once
// Field tables of the records. A record lists its serialised fields once, each as its JSON key and
// its member, and both ToJson and the reading constructor walk that one list, so the key a field is
// written under is always the key it is read from.
//
// Field types: int, bool, std::string (GBK text), a nested record (anything with ToJson() and a
// reading constructor T(const Json::Value&, JsonReadError*)), and std::vector of these.
//
// Reading starts every field from its type's zero, not from the default constructor's values: a
// member that is absent or null reads as empty text, 0, false, an empty list, or a nested record
// read from null. Records built in code keep their defaults; records read from JSON hold only what
// the text says.
#include <json/value.h>

#include <concepts>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "core/commands/JsonFields.h"

// How a list member is read: up to the first null element, or every element (a null element then
// gives a default element).
enum class ListRead { ToFirstNull, Whole };

template <class Record, class Member>
struct RecordField {
  const char* key;
  Member Record::*member;
  ListRead listRead;
};

// One table entry. The key is given explicitly only where it differs from the member's name; most
// entries use RECORD_FIELD, which takes the key from the name.
template <class Record, class Member>
constexpr RecordField<Record, Member> Field(const char* key, Member Record::*member,
                                            ListRead listRead = ListRead::ToFirstNull) {
  return {key, member, listRead};
}

#define RECORD_FIELD(Record, name) Field(#name, &Record::name)
#define RECORD_LIST_WHOLE(Record, name) Field(#name, &Record::name, ListRead::Whole)

// A table of a record whose keys are its members' names, the record named once:
// RECORD_FIELDS(Record, a, b) is std::tuple{RECORD_FIELD(Record, a), RECORD_FIELD(Record, b)};
// RECORD_WHOLE_LISTS the same with RECORD_LIST_WHOLE. A table that mixes the two joins them with
// std::tuple_cat, in the order of its fields.
#define RECORD_FIELDS(Record, ...) std::tuple{RECORD_TABLE_EACH_(RECORD_FIELD, Record, __VA_ARGS__)}
#define RECORD_WHOLE_LISTS(Record, ...) std::tuple{RECORD_TABLE_EACH_(RECORD_LIST_WHOLE, Record, __VA_ARGS__)}

// Entry(Record, name) for each name, comma-separated; each rescan of RECORD_TABLE_EXPAND_ (256 of
// them) takes one more name.
#define RECORD_TABLE_EACH_(Entry, Record, ...) \
  __VA_OPT__(RECORD_TABLE_EXPAND_(RECORD_TABLE_NEXT_(Entry, Record, __VA_ARGS__)))
#define RECORD_TABLE_NEXT_(Entry, Record, name, ...) \
  Entry(Record, name) __VA_OPT__(, RECORD_TABLE_AGAIN_ RECORD_TABLE_PARENS_(Entry, Record, __VA_ARGS__))
#define RECORD_TABLE_PARENS_ ()
#define RECORD_TABLE_AGAIN_() RECORD_TABLE_NEXT_
#define RECORD_TABLE_EXPAND_(...) \
  RECORD_TABLE_EXPAND4_(RECORD_TABLE_EXPAND4_(RECORD_TABLE_EXPAND4_(RECORD_TABLE_EXPAND4_(__VA_ARGS__))))
#define RECORD_TABLE_EXPAND4_(...) \
  RECORD_TABLE_EXPAND3_(RECORD_TABLE_EXPAND3_(RECORD_TABLE_EXPAND3_(RECORD_TABLE_EXPAND3_(__VA_ARGS__))))
#define RECORD_TABLE_EXPAND3_(...) \
  RECORD_TABLE_EXPAND2_(RECORD_TABLE_EXPAND2_(RECORD_TABLE_EXPAND2_(RECORD_TABLE_EXPAND2_(__VA_ARGS__))))
#define RECORD_TABLE_EXPAND2_(...) \
  RECORD_TABLE_EXPAND1_(RECORD_TABLE_EXPAND1_(RECORD_TABLE_EXPAND1_(RECORD_TABLE_EXPAND1_(__VA_ARGS__))))
#define RECORD_TABLE_EXPAND1_(...) __VA_ARGS__

namespace record_fields {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
concept NestedRecord = requires(const T& record) {
  { record.ToJson() } -> std::convertible_to<Json::Value>;
};

template <class T>
Json::Value WriteValue(const T& value) {
  if constexpr (std::is_same_v<T, int> || std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
    return Json::Value(value);
  } else if constexpr (IsVector<T>::value) {
    return WriteJsonList(value, [](const typename T::value_type& element) { return WriteValue(element); });
  } else {
    static_assert(NestedRecord<T>, "a record field must be int, bool, text, a record or a list of them");
    return value.ToJson();
  }
}

template <class T>
T ReadValue(const Json::Value& value, ListRead listRead, JsonReadError* error) {
  if constexpr (std::is_same_v<T, int>) {
    return ReadJsonInt(value, error);
  } else if constexpr (std::is_same_v<T, bool>) {
    return ReadJsonBool(value, error);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return ReadJsonText(value, error);
  } else if constexpr (IsVector<T>::value) {
    T out;
    for (const Json::Value* element : JsonListElements(value, listRead == ListRead::Whole, error))
      out.push_back(ReadValue<typename T::value_type>(*element, ListRead::ToFirstNull, error));
    return out;
  } else {
    return T(value, error);
  }
}

}  // namespace record_fields

// The JSON object of record's fields: one member per table entry, lists empty as null.
template <class Record, class... Fields>
Json::Value WriteFields(const Record& record, const std::tuple<Fields...>& fields) {
  Json::Value json;
  std::apply([&](const auto&... field) { ((json[field.key] = record_fields::WriteValue(record.*field.member)), ...); },
             fields);
  return json;
}

// Reads each table entry from json into record. An absent or null member gives the field its zero;
// a mistyped one, or json that is neither an object nor null, is noted in error.
template <class Record, class... Fields>
void ReadFields(const Json::Value& json, Record& record, const std::tuple<Fields...>& fields, JsonReadError* error) {
  std::apply(
      [&](const auto&... field) {
        (
            [&] {
              const Json::Value& value = JsonMember(json, field.key, error);
              using Member = std::remove_reference_t<decltype(record.*field.member)>;
              record.*field.member = record_fields::ReadValue<Member>(value, field.listRead, error);
            }(),
            ...);
      },
      fields);
}

// Defines Record's reading constructor and its ToJson from the field table fields; the second form
// ToJson alone, for records that are only written.
#define DEFINE_RECORD_JSON(Record, fields)                                                                  \
  Record::Record(const Json::Value& json, JsonReadError* error) { ReadFields(json, *this, fields, error); } \
  Json::Value Record::ToJson() const { return WriteFields(*this, fields); }
#define DEFINE_RECORD_TO_JSON(Record, fields) \
  Json::Value Record::ToJson() const { return WriteFields(*this, fields); }

// True when a and b hold equal values in every field of the table.
template <class Record, class... Fields>
bool FieldsEqual(const Record& a, const Record& b, const std::tuple<Fields...>& fields) {
  return std::apply([&](const auto&... field) { return ((a.*field.member == b.*field.member) && ...); }, fields);
}
