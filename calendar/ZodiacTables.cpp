#include "calendar/ZodiacTables.h"

// These texts are also key values of the sign result databases (data/sql): a change here changes
// them there too.
constexpr const char* const ConstellationNames[12] = {"白羊", "金牛", "双子", "巨蟹", "狮子", "处女",
                                                      "天秤", "天蝎", "射手", "摩羯", "水瓶", "双鱼"};

constexpr const char* const BloodTypeNames[4] = {"O", "A", "B", "AB"};
