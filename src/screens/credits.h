#pragma once

// The credits screen, until ENTER.
void credits();
