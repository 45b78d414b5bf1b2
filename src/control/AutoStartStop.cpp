#include "control/AutoStartStop.h"

namespace vantiro {

void AutoStartStopPruefen(TLX200Form&) {}

} // namespace vantiro
