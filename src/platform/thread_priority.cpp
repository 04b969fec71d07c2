#include "platform/thread_priority.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace Rimefold {

void LowerThisThreadPriority() {
#if defined(__linux__)
    // Linux (and Android) keep the nice value per thread, named by its thread id.
    // Ten, not the lowest: it yields to the drawing thread, yet is not starved
    // for seconds when other programs keep the core busy.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
}

}  // namespace Rimefold
