/*
 * Holds the one shared state, built on the first call of V(), and finds its orbital-element
 * records by number from 1.
 */
#include "app/VANTIRODEF.h"

namespace vantiro {

const TBahnelement* VantiroDef::bahnelement(int index) const {
    if (index < 1 || index > BahnelementAnzahl ||
        static_cast<std::size_t>(index) > Bahnelemente.size()) {
        return nullptr;
    }
    return &Bahnelemente[static_cast<std::size_t>(index) - 1];
}

VantiroDef& V() {
    static VantiroDef state;
    return state;
}

} // namespace vantiro
