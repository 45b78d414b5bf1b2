#pragma once
// The choice among the telescope's four stored sites.

#include "toolkit/Form.h"

namespace vantiro {

class TOrtAuswahlForm : public tk::Form {
public:
    TOrtAuswahlForm();
    void FormCreate();
};

} // namespace vantiro
