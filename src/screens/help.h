#pragma once

// The help screen: keys and hints, until ENTER.
void view_help();
