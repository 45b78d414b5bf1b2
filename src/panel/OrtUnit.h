#pragma once
// The PC site dialog (name, latitude, longitude, zone, daylight saving).

#include "toolkit/Form.h"

namespace vantiro {

class TOrtEingabeForm : public tk::Form {
public:
    TOrtEingabeForm();
    void FormCreate();
};

} // namespace vantiro
