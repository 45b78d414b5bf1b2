#pragma once
// The telescope's date, time and zone as the user sets them, or the PC's. The telescope tick
// reads the fields and boxes themselves when it sends them.

#include "toolkit/Form.h"

#include <optional>
#include <string>

namespace vantiro {

class TDatumUhrzeitForm : public tk::Form {
public:
    TDatumUhrzeitForm();
    void FormCreate();

    // The fields from the telescope's date (DD.MM.YYYY), time (hh:mm:ss) and zone texts as the
    // panel shows them; the boxes are left as they are.
    void fuellen(const std::string& datum, const std::string& zeit, const std::string& zone);
    // The checks of "OK" in their order, disabled fields included: the message of the first
    // that fails, or nothing when all pass. The zone is not checked.
    std::optional<std::string> pruefen() const;

    void DatumCheckBoxClick();
    void UhrzeitCheckBoxClick();
    void CancelButtonClick();

    // clang-format off
    tk::Label JahrCaption{*this, "JahrCaption", {16, 12, 50, 15}, "Jahr"};
    tk::Edit JahrEdit{*this, "JahrEdit", {16, 28, 49, 21}};
    tk::Label MonatCaption{*this, "MonatCaption", {76, 12, 50, 15}, "Monat"};
    tk::Edit MonatEdit{*this, "MonatEdit", {76, 28, 33, 21}};
    tk::Label TagCaption{*this, "TagCaption", {136, 12, 50, 15}, "Tag"};
    tk::Edit TagEdit{*this, "TagEdit", {136, 28, 33, 21}};
    tk::CheckBox DatumCheckBox{*this, "DatumCheckBox", {16, 58, 200, 17}, "Systemdatum benutzen"};
    tk::Label StundenCaption{*this, "StundenCaption", {16, 90, 56, 15}, "Stunden"};
    tk::Edit StundenEdit{*this, "StundenEdit", {16, 106, 33, 21}};
    tk::Label MinutenCaption{*this, "MinutenCaption", {76, 90, 56, 15}, "Minuten"};
    tk::Edit MinutenEdit{*this, "MinutenEdit", {76, 106, 33, 21}};
    tk::Label SekundenCaption{*this, "SekundenCaption", {136, 90, 56, 15}, "Sekunden"};
    tk::Edit SekundenEdit{*this, "SekundenEdit", {136, 106, 33, 21}};
    tk::Label ZoneCaption{*this, "ZoneCaption", {196, 90, 60, 15}, "Zeitzone"};
    tk::Edit ZoneEdit{*this, "ZoneEdit", {196, 106, 65, 21}};
    tk::CheckBox UhrzeitCheckBox{*this, "UhrzeitCheckBox", {16, 136, 200, 17}, "Systemuhrzeit benutzen"};
    tk::Button OKButton{*this, "OKButton", {48, 170, 75, 25}, "OK"};
    tk::Button CancelButton{*this, "CancelButton", {152, 170, 75, 25}, "Cancel"};
    // clang-format on
};

} // namespace vantiro
