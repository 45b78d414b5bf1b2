#pragma once
// The date and time of the automatic start or stop.

#include "toolkit/Form.h"

namespace vantiro {

class TDatumForm : public tk::Form {
public:
    TDatumForm();
    void FormCreate();
};

} // namespace vantiro
