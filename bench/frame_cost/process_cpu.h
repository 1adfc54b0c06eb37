#pragma once

#include <sys/types.h>
#include <optional>

namespace tarvolin {

// CPU seconds this process has used so far, every thread counted (the GL driver renders on
// threads of its own).
double own_cpu_seconds();

// The X server this program draws on, when it can be told: the Xvfb that xvfb-run started next
// to us. Presenting a frame costs the server work too, so it is reported beside our own.
std::optional<pid_t> find_sibling_x_server();

// CPU seconds another process has used so far, or nothing once it is gone.
std::optional<double> process_cpu_seconds(pid_t pid);

}  // namespace tarvolin
