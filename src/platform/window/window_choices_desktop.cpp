/*
 * A constant answer: neither window nor display is asked.
 */
#include "platform/window/window_choices.h"

bool window_scale_and_vsync_apply() {
  return true;
}
