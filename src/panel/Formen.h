#pragma once
// The program's forms, reachable by name from every handler, as start-up created them.
// A form not created (in a test, say) is nullptr.

namespace vantiro {

class TLX200Form;
class TOrtEingabeForm;
class TComPortForm;
class TPlanetenForm;
class TOrtAuswahlForm;
class TDatumUhrzeitForm;
class TUpdateInfoForm;
class TSternauswahlForm;
class TWarnungsForm;
class TFindForm;
class TRektDeklForm;
class TMatchForm;
class TKometForm;
class TInfoForm;
class TAutoStartStopForm;
class TDatumForm;

struct Formen {
    TLX200Form* LX200Form = nullptr;
    TOrtEingabeForm* OrtEingabeForm = nullptr;
    TComPortForm* ComPortForm = nullptr;
    TPlanetenForm* PlanetenForm = nullptr;
    TOrtAuswahlForm* OrtAuswahlForm = nullptr;
    TDatumUhrzeitForm* DatumUhrzeitForm = nullptr;
    TUpdateInfoForm* UpdateInfoForm = nullptr;
    TSternauswahlForm* SternauswahlForm = nullptr;
    TWarnungsForm* WarnungsForm = nullptr;
    TFindForm* FindForm = nullptr;
    TRektDeklForm* RektDeklForm = nullptr;
    TMatchForm* MatchForm = nullptr;
    TKometForm* KometForm = nullptr;
    TInfoForm* InfoForm = nullptr;
    TAutoStartStopForm* AutoStartStopForm = nullptr;
    TDatumForm* DatumForm = nullptr;
};

Formen& F();

} // namespace vantiro
