#include "control/Verdrahtung.h"

namespace vantiro {

void zieleVerdrahten(Formen&) {}

} // namespace vantiro
