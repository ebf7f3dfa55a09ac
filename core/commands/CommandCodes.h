#pragma once
// The codes of the local almanac commands (module 50000, answered on this machine by the almanac
// topic) and the code of the process command that asks the outside calendar view to refresh.
// Plain ints, so a name stands wherever the bare number did: in switch labels, comparisons and
// calls taking either the facade's unsigned code or the topic's int.

// The day's clash and its suitable and avoided activities: DateInfo -> CCYjInfo.
constexpr int CMD_GET_DAY_YIJI = 4001;
// The full almanac page of a day: DateInfo -> CEvyDayAdviceInfo.
constexpr int CMD_GET_EVY_DAY_ADVICE = 4002;
// The days of a range whose suitable (or avoided) activities hold a text: CZxJrParam -> DateInfoList.
constexpr int CMD_SEARCH_DAYS_FOR_MATTER = 4003;
// The day-gods of the twelve double hours of a day: DateInfo -> CTdyGoodTime.
constexpr int CMD_GET_GOOD_TIMES = 4004;
// The one code of the range without a command.
constexpr int kNoAlmanacCommand = 4005;
// The luck of a mobile number: STRINFO -> TelephoneJiXiong.
constexpr int CMD_GET_TELEPHONE_JIXIONG = 4006;
// The dreams that mention a text: STRINFO -> ZHOUGONGINFO.
constexpr int CMD_GET_ZHOUGONG = 4007;
// The match of two star signs: XINZUOINFO -> CONSTELLATION_INFO.
constexpr int CMD_GET_CONS_MATCH = 4008;
// The year's fortune of a zodiac animal: ShengXiaoParam -> ShengXiaoYunShi.
constexpr int CMD_GET_SHENGXIAO_YUNSHI = 4009;
// The fortunes of a star sign: XingZuoParam -> XingZuoYunShi.
constexpr int CMD_GET_XINGZUO_YUNSHI = 4010;
// A star sign's fortune of the current month: XingZuoParam -> XzCurMonthYunShi.
constexpr int CMD_GET_XZ_CUR_MONTH_YUNSHI = 4011;
// The almanac terms found by a text: STRINFO -> DETAILORGNAME.
constexpr int CMD_FIND_HDJR_NAME = 4012;
// The almanac term list ("1": the common-use terms only): STRINFO -> COMUSENAME.
constexpr int CMD_GET_COMUSE_NAMES = 4013;
// The day's lists in their classic wording: DateInfo -> CCYjInfo. No JSON route.
constexpr int CMD_GET_DAY_YIJI_ORG = 4014;
// The day's lists in modern wording: DateInfo -> CCYjInfo. No JSON route.
constexpr int CMD_GET_DAY_YIJI_MODERN = 4015;
// The day's clash and its lists in their stored order: DateInfo -> CCYjInfo. No JSON route.
constexpr int CMD_GET_DAY_YIJI_ORDER = 4016;
// The wedding taboos broken by each day of a range: TabooCheckParam -> TabooCheckResult.
constexpr int CMD_CHECK_TABOO_DAYS = 4017;
// A star sign's fortune of a year: XingZuoParam -> XingZuoYunShi2012.
constexpr int CMD_GET_XINGZUO_YUNSHI_2012 = 4018;
// The spirit stars of an activity: STRINFO -> HdjrYjToShenSha.
constexpr int CMD_GET_YJ_TO_SHENSHA = 4019;
// The activities governed by a spirit star: STRINFO -> HdjrShenShaToYj.
constexpr int CMD_GET_SHENSHA_TO_YJ = 4020;
// The page of a day adjusted to a person's birth date: PepDayInfo -> CEvyDayAdviceInfo.
constexpr int CMD_GET_PEP_DAY_ADVICE = 4021;
// A star sign's fortune of the stored year: XingZuoParam -> XingZuoYunShi2012.
constexpr int CMD_GET_XINGZUO_YUNSHI_YEAR = 4022;

// The first and last local almanac codes.
constexpr int kFirstAlmanacCommand = CMD_GET_DAY_YIJI;
constexpr int kLastAlmanacCommand = CMD_GET_XINGZUO_YUNSHI_YEAR;

// Process command (UM_PROCESS_COMMAND code) that tells the outside calendar view to redraw after
// the reminders changed.
constexpr int CMD_REFRESH_CALENDAR_VIEW = 9936;
