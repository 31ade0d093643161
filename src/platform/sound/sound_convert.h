#pragma once

#include <vector>

#include "platform/sound/sound_device.h"
#include "platform/sound/wav_sound.h"

// The samples of `sound` in the device's rate, sample format and channels, ready for the mixer
// to play as they are. False when SDL cannot convert between the two.
bool convert_for_device(const Wav_sound& sound, const Device_format& device,
                        std::vector<unsigned char>& converted);
