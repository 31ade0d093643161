#pragma once

#include <mutex>

// SDL's video calls and its event pump are not made for two threads at once. The presenting
// thread holds this lock around each SDL call it makes; the game's thread holds it while it pumps
// events, and leaves the pump for its next pass when the presenting thread has it.
std::mutex& video_lock();
