/*
 * One mutex for the whole program, made at first use.
 */
#include "platform/window/video_lock.h"

std::mutex& video_lock() {
  static std::mutex lock;
  return lock;
}
