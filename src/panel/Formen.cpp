/*
 * Hands out one shared table of forms, built on first use.
 */
#include "panel/Formen.h"

namespace vantiro {

Formen& F() {
    static Formen formen;
    return formen;
}

} // namespace vantiro
