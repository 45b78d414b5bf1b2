#pragma once
// The menu "Synchronisieren": date and time, and the site, copied between the PC side and the
// telescope side of the panel, from the texts the panel shows.

namespace vantiro {

class TLX200Form;
class TDatumUhrzeitForm;

// "Teleskopzeit mit System": the date and time dialog filled as its menu fills it (not shown,
// boxes untouched) and the date and time request set.
void TeleskopzeitmitSystemClick(const TLX200Form& panel, TDatumUhrzeitForm& dialog);
// "Standort System mit Teleskop": the telescope's site (name, whole-minute latitude and
// longitude) becomes the PC site; an eastern longitude is kept in the telescope's westward
// form, 180 to 360. Nothing is sent. A field that is no number changes nothing.
void StandortSystemmitTeleskop1Click(const TLX200Form& panel);
// "Standort Teleskop mit System": the PC site's latitude (to the nearest minute, 30 seconds
// going down), longitude (westward, the minute's fraction dropped) and the first three
// characters of its name into the telescope's current site.
void StandortTeleskopmitSystem1Click(TLX200Form& panel);

} // namespace vantiro
