#include "platform/ground/end_signals.h"

// A page gets no signals, and its boxes are the browser's own: nothing to take, nothing to watch.

End_signals::End_signals() = default;

End_signals::~End_signals() = default;

bool end_signal_received() {
  return false;
}

Box_process_watch::Box_process_watch() = default;

Box_process_watch::~Box_process_watch() = default;
