#include "screens/help.h"

// Placeholder until the help screen is built.
void view_help() {}
