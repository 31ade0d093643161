#pragma once

#include <cstdint>

class Fighter;

// The failure countdown, in `stop`: once the fighter is destroyed it counts the ticks, so that
// its explosion and the battle play on before the mission ends. True in the tick the count
// reaches 100: the mission must end.
bool end_level_death(int32_t* stop_pointer, Fighter* fighter);
