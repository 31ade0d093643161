#pragma once

// Why the desktop's HTTP call has no answer, as the game tells the player.
inline constexpr char http_unreachable[] = "no connection could be made";
inline constexpr char http_too_slow[] = "no answer within 5 s";
inline constexpr char http_too_large[] = "the answer is larger than 64 KiB";
inline constexpr char http_garbled[] = "the answer is no HTTP answer";
