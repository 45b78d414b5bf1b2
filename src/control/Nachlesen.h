#pragma once
// What a client of the shared link changed on the telescope that the panel shows from its
// connect (mount mode, zone, site, find limits): marked when the client's command goes out, read
// again by the panel with the connect's own queries in its next tick, after the status poll.

#include <string_view>

namespace vantiro {

class TLX200Form;

class Vormerkung {
public:
    enum Marke : unsigned { kModus = 1, kZone = 2, kStandort = 4, kFind = 8 };

    // Marks what the command (":SG -03#", ":W2#", ":AL#") changes; other commands mark nothing.
    void vormerken(std::string_view befehl);
    bool offen() const { return marken_ != 0; }
    // Takes one mark: whether it was set.
    bool nehmen(Marke m);
    // A client's site choice (1 to 4) taken with the site's mark; 0: none.
    int ortNehmen();
    void vergessen() { *this = Vormerkung{}; }

private:
    unsigned marken_ = 0;
    int ortNummer_ = 0;
};

// Reads what the hub marked again, each with the bytes of the connect: the mode (the acknowledge
// query), the zone, the site (a client's site choice becomes the panel's site number), the find
// limits; the marks read are cleared. False when a write failed (its box has been shown).
bool KundenaenderungenNachlesen(TLX200Form& panel);

} // namespace vantiro
