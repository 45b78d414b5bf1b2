#pragma once
// MPC element lines built column by column from the format descriptions, so that each value
// stands where the layout puts it (columns from 1, both ends included).
//
//          1         2         3         4         5         6         7         8         9
// 123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890...

#include <initializer_list>
#include <stdexcept>
#include <string>

namespace vantiro::elements::test {

struct Feld {
    std::size_t von, bis; // columns
    std::string text;     // exactly bis - von + 1 characters (UTF-8 counts characters)
};

inline std::size_t zeichen(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) {
        n += (c & 0xC0) != 0x80 ? 1 : 0;
    }
    return n;
}

inline std::string links(std::string s, std::size_t breite) {
    while (zeichen(s) < breite) {
        s += ' ';
    }
    return s;
}

// The fields in ascending order, blanks between them. A field that does not fill its columns
// exactly is a mistake in the test.
inline std::string zeileAus(std::initializer_list<Feld> felder) {
    std::string zeile;
    std::size_t spalte = 1; // next column to fill
    for (const Feld& f : felder) {
        if (f.von < spalte || zeichen(f.text) != f.bis - f.von + 1) {
            throw std::logic_error("Feld " + std::to_string(f.von) + "-" + std::to_string(f.bis) +
                                   " passt nicht: \"" + f.text + "\"");
        }
        zeile.append(f.von - spalte, ' ');
        zeile += f.text;
        spalte = f.bis + 1;
    }
    return zeile;
}

// A line of CometEls.txt: 12P/Pons-Brooks, elements close to the MPC's of 2024 (perihelion 2024
// April 21.1286 TT).
inline std::string ponsBrooks(const std::string& name = "12P/Pons-Brooks",
                              const std::string& q = " 0.780826",
                              const std::string& e = "0.954716") {
    return zeileAus({
        {1, 4, "0012"},              // periodic comet number
        {5, 5, "P"},                 // orbit type
        {15, 18, "2024"},            // perihelion year
        {20, 21, "04"},              // month
        {23, 29, "21.1286"},         // day (TT)
        {31, 39, q},                 // q, AU
        {42, 49, e},                 // e
        {52, 59, "198.9894"},        // argument of perihelion, J2000.0
        {62, 69, "255.8557"},        // node
        {72, 79, " 74.1918"},        // inclination
        {82, 85, "2024"},            // epoch year, month, day
        {86, 87, "04"},              //
        {88, 89, "09"},              //
        {92, 95, " 5.0"},            // H
        {97, 100, " 4.0"},           // G
        {103, 158, links(name, 56)}, // designation and name
        {160, 168, "MPEC 2024"},     // reference
    });
}

// A line of MPCORB.DAT: (1) Ceres, epoch 2020 May 31.0 TT (packed K205V).
inline std::string ceres(const std::string& name = "(1) Ceres", const std::string& M = " 77.37209",
                         const std::string& e = "0.0760091", const std::string& a = "  2.7691652",
                         const std::string& epoche = "K205V") {
    return zeileAus({
        {1, 7, "00001  "},           // packed designation
        {9, 13, " 3.53"},            // H
        {15, 19, " 0.15"},           // G
        {21, 25, epoche},            // packed epoch (TT)
        {27, 35, M},                 // mean anomaly
        {38, 46, " 73.59764"},       // argument of perihelion, J2000.0
        {49, 57, " 80.30553"},       // node
        {60, 68, " 10.59407"},       // inclination
        {71, 79, e},                 // e
        {81, 91, " 0.21388522"},     // mean daily motion
        {93, 103, a},                // a, AU
        {106, 106, "0"},             // uncertainty
        {108, 116, "MPO492748"},     // reference
        {118, 122, " 6689"},         // observations
        {124, 126, "114"},           // oppositions
        {128, 136, "1801-2019"},     // arc
        {138, 141, "0.60"},          // rms
        {143, 145, "M-v"},           // perturbers
        {147, 149, "30h"},           //
        {151, 160, "Williams  "},    // computer
        {162, 165, "0000"},          // flags
        {167, 194, links(name, 28)}, // readable designation
        {195, 202, "20190915"},      // last observation
    });
}

// The start of MPCORB.DAT up to its line of dashes.
inline std::string mpcorbKopf() {
    return "MINOR PLANET CENTER ORBIT DATABASE (MPCORB)\n"
           "\n"
           "This file contains published orbital elements for all numbered and unnumbered\n"
           "multi-opposition minor planets for which it is possible to make reasonable\n"
           "predictions.\n"
           "\n"
           "Des'n     H     G   Epoch     M        Peri.      Node       Incl.       e"
           "            n           a        Reference #Obs #Opp    Arc    rms  Perts   Computer\n"
           "\n" +
           std::string(160, '-') + "\n";
}

} // namespace vantiro::elements::test
