#pragma once
// The planet dialog: a planet, the Sun or the Moon as target.

#include "toolkit/Form.h"

namespace vantiro {

class TPlanetenForm : public tk::Form {
public:
    TPlanetenForm();
    void FormCreate();
};

} // namespace vantiro
