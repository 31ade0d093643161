#include "profiles/profile_screens.h"

// Placeholders until the profile screens are built.
void select_player(Player&) {}
void set_name(Player&) {}
void delete_current_player(Player&) {}
void stats(Player&) {}
