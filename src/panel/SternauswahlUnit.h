#pragma once
// The star list of the telescope's catalogue.

#include "toolkit/Form.h"

namespace vantiro {

class TSternauswahlForm : public tk::Form {
public:
    TSternauswahlForm();
    void FormCreate();
};

} // namespace vantiro
