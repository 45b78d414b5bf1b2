#pragma once
// The notice shown while the telescope recomputes its planet data after a date change.

#include "toolkit/Form.h"

namespace vantiro {

class TUpdateInfoForm : public tk::Form {
public:
    TUpdateInfoForm();

    tk::Label HinweisLabel{
        *this, "HinweisLabel", {12, 18, 255, 16}, "Die Planetendaten werden neu berechnet..."};
};

} // namespace vantiro
