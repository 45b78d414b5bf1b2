#include "control/Verdrahtung.h"

namespace vantiro {

void automatikVerdrahten(Formen&) {}

} // namespace vantiro
