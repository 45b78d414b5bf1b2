#include "tools/ephem/Bloecke.h"

#include <sched.h>

#include <algorithm>

namespace vantiro::ephem {

unsigned verfuegbareKerne() {
    // The affinity, not the machine's count: a process held to a few processors (taskset, a
    // container) should not start a thread for each of the others.
    cpu_set_t menge;
    CPU_ZERO(&menge);
    if (::sched_getaffinity(0, sizeof menge, &menge) == 0) {
        return static_cast<unsigned>(std::max(1, CPU_COUNT(&menge)));
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

std::size_t blockGroesse(std::size_t anzahl, unsigned faeden, std::size_t hoechstens) {
    const std::size_t f = std::max(1u, faeden);
    return std::max<std::size_t>(1, std::min(hoechstens, (anzahl + f - 1) / f));
}

} // namespace vantiro::ephem
