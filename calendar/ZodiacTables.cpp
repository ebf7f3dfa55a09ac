#include "calendar/ZodiacTables.h"

// These texts are also key values of the sign result database: they must stay character for
// character as they are ("魔羯" included).
constexpr const char* const ConstellationNames[12] = {"白羊", "金牛", "双子", "巨蟹", "狮子", "处女",
                                                      "天秤", "天蝎", "射手", "魔羯", "水瓶", "双鱼"};

constexpr const char* const BloodTypeNames[4] = {"O", "A", "B", "AB"};
