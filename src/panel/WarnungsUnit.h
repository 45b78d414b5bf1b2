#pragma once
// The warning before a goto to the Sun.

#include "toolkit/Form.h"

namespace vantiro {

class TWarnungsForm : public tk::Form {
public:
    TWarnungsForm();
    void FormCreate();
};

} // namespace vantiro
