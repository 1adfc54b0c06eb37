#include "host/shared/quiet_alsa.h"

#if defined(TARVOLIN_HAVE_ALSA)
#include <alsa/asoundlib.h>
#endif

namespace tarvolin {

#if defined(TARVOLIN_HAVE_ALSA)
namespace {
// SDL reaches ALSA through the same shared library, so the handler set here is the one its
// driver's calls report through.
void ignore_alsa_error(const char*, int, const char*, int, const char*, ...) {}
}  // namespace

void silence_alsa_messages() {
    snd_lib_error_set_handler(&ignore_alsa_error);
}
#else
void silence_alsa_messages() {}
#endif

}  // namespace tarvolin
