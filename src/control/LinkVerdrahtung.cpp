#include "control/Verdrahtung.h"

namespace vantiro {

void linkVerdrahten(Formen&) {}

} // namespace vantiro
