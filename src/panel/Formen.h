#pragma once
// The program's forms, reachable by name from every handler, as start-up created them.
// A form not created (in a test, say) is nullptr.

namespace vantiro {

class TLX200Form;
class TComPortForm;
class TInfoForm;
class TUpdateInfoForm;

struct Formen {
    TLX200Form* LX200Form = nullptr;
    TComPortForm* ComPortForm = nullptr;
    TUpdateInfoForm* UpdateInfoForm = nullptr;
    TInfoForm* InfoForm = nullptr;
};

Formen& F();

} // namespace vantiro
