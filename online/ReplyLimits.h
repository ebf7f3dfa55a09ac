#pragma once
// How large a reply of each kind may be. A reply is held in memory whole and parsed there, so each
// kind is bounded by what it carries, with a wide margin, rather than by what a server may send:
// a longer reply fails its request as it arrives.
#include <cstddef>

// The people list: some thousands of persons of about a kilobyte each on the wire. Its count is
// bounded too, since a record in memory is larger than the smallest element that makes one ("{}").
constexpr std::size_t kPeopleListReplyLimit = std::size_t{8} << 20;
constexpr std::size_t kPeopleListMaxPersons = 10000;
// The reminders of a user, some thousands, bounded in count as persons are.
constexpr std::size_t kReminderReplyLimit = std::size_t{2} << 20;
constexpr std::size_t kReminderListMaxEntries = 10000;
// Astro command results, the feedback answers, and any other reply of the program's server.
constexpr std::size_t kServerReplyLimit = std::size_t{1} << 20;
// One record: a profile, the version information, a name test, a link.
constexpr std::size_t kRecordReplyLimit = std::size_t{64} << 10;
// The sign-in exchanges: ticket, "/login", "userinit", verification, logout, the version number.
constexpr std::size_t kSessionReplyLimit = std::size_t{64} << 10;
// The public services: weather feeds, the location script and page, the address web service.
constexpr std::size_t kPublicReplyLimit = std::size_t{64} << 10;
