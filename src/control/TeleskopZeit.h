#pragma once
// Setting the telescope's date, time and zone: the dialog from the menu "Datum/Uhrzeit
// Teleskop", filled from what the telescope shows; the telescope tick sends what it holds.

namespace vantiro {

class TLX200Form;
class TDatumUhrzeitForm;

// The dialog's fields from the panel's telescope date, time and zone; the boxes stay as they are.
void DatumUhrzeitFuellen(const TLX200Form& panel, TDatumUhrzeitForm& dialog);
// Menu "Datum/Uhrzeit Teleskop": filled and shown.
void DatumUhrzeitTeleskop1Click(const TLX200Form& panel, TDatumUhrzeitForm& dialog);
// "OK": the first failing check in an error box (the dialog stays open); when all pass, the
// dialog is hidden and the date and time request is set.
void DatumUhrzeitOKButtonClick(TDatumUhrzeitForm& dialog);

} // namespace vantiro
