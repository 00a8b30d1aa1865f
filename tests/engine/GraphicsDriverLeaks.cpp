// The graphics driver that SDL loads for the offscreen renderer keeps a few allocations for the
// life of the process and is unloaded before the leak checker looks, so its frames cannot be
// named. Keep the driver's libraries loaded to the end, and leave their own allocations out of
// the report; every leak of ours is still reported.
#include <dlfcn.h>

namespace {

struct KeepDriverLoaded {
    KeepDriverLoaded() {
        for (const char* library : {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "libglapi.so.0",
                                    "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                                    "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"})
            dlopen(library, RTLD_NOW | RTLD_NODELETE | RTLD_GLOBAL);
    }
} keepDriverLoaded;

} // namespace

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libEGL_mesa\nleak:libGLX_mesa\nleak:libglapi\nleak:_dri.so\nleak:libLLVM\nleak:"
           "libdbus\nleak:libX11\n";
}
