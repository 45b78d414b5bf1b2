#pragma once
// Typed coordinates as target.

#include "toolkit/Form.h"

namespace vantiro {

class TRektDeklForm : public tk::Form {
public:
    TRektDeklForm();
    void FormCreate();
};

} // namespace vantiro
