#pragma once
// The notice after a sync.

#include "toolkit/Form.h"

namespace vantiro {

class TMatchForm : public tk::Form {
public:
    TMatchForm();
    void FormCreate();
};

} // namespace vantiro
