#pragma once

namespace tarvolin {

// Stops the ALSA library from printing its errors to standard error (on a machine without a sound
// card it prints several lines when SDL looks for a device). Does nothing where there is no ALSA.
void silence_alsa_messages();

}  // namespace tarvolin
