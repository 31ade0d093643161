#pragma once

#include <vector>

#include "platform/sound/sound_device.h"
#include "platform/sound/wav_sound.h"

// The longest effect the game takes. Its own last about two seconds at the most (the medal's).
// An effect is held whole in the device's format, and converted in a buffer that for a file at
// a low rate is hundreds of times its size: an hour at 1,000 Hz, 4 MB, took 1.5 GB.
constexpr int most_effect_seconds = 10;

enum class Conversion { converted, too_long, impossible };

// The samples of `sound` in the device's rate, sample format and channels, ready for the mixer
// to play as they are. A sound longer than most_effect_seconds is too_long, told by its frames
// and its rate before anything is made of it; impossible when SDL cannot convert between the
// two formats. Nothing is left in `converted` but a converted sound.
Conversion convert_for_device(const Wav_sound& sound, const Device_format& device,
                              std::vector<unsigned char>& converted);
