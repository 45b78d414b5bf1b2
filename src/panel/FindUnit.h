#pragma once
// The telescope's find limits.

#include "toolkit/Form.h"

namespace vantiro {

class TFindForm : public tk::Form {
public:
    TFindForm();
    void FormCreate();
};

} // namespace vantiro
