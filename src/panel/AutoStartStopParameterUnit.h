#pragma once
// What the automatic start and stop do.

#include "toolkit/Form.h"

namespace vantiro {

class TAutoStartStopForm : public tk::Form {
public:
    TAutoStartStopForm();
    void FormCreate();
};

} // namespace vantiro
