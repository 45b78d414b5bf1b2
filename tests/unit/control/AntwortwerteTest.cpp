// The position replies as numbers: both precisions, and what is no position.

#include "control/Antworttexte.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace vantiro {
namespace {

// Runs tables of right ascension and declination replies through their two parsers. An accepted
// reply gives the value, the size of its last digit's step and a flag for the form with seconds; a
// malformed or out-of-range one gives nothing. The flag and the step must agree, as both follow
// from the form of the reply.
TEST(Antwortwerte, RektaszensionTabelle) {
    struct Fall {
        std::string antwort;
        bool gut;
        // The step is what one unit of the last digit is worth in hours: 1/3600 for whole seconds,
        // 0.1/60 for tenths of a minute.
        long double stunden, schritt;
        bool hoch;
    } const faelle[] = {
        {"00:00:00#", true, 0, 1 / 3600.0L, true},
        {"18:36:56#", true, 18 + 36 / 60.0L + 56 / 3600.0L, 1 / 3600.0L, true},
        {"23:59:59#", true, 24 - 1 / 3600.0L, 1 / 3600.0L, true},
        {"18:36.9#", true, 18 + 36.9L / 60, 0.1L / 60, false},
        {"23:59.9#", true, 24 - 0.1L / 60, 0.1L / 60, false},
        {"24:00:00#", false, 0, 0, false},
        {"12:60:00#", false, 0, 0, false},
        {"12:00:60#", false, 0, 0, false},
        {"12:00:00", false, 0, 0, false}, // without its end
        {"12:00:0#", false, 0, 0, false},
        {"1a:00:00#", false, 0, 0, false},
        {"", false, 0, 0, false},
        {"12:00.#", false, 0, 0, false},
    };
    for (const auto& f : faelle) {
        const auto w = rektStundenAusAntwort(f.antwort);
        // Comes before the value checks and ends the test at the first reply that is wrongly taken
        // or refused.
        ASSERT_EQ(w.has_value(), f.gut) << f.antwort;
        if (w) {
            EXPECT_NEAR(double(w->wert), double(f.stunden), 1e-12) << f.antwort;
            // Tighter than the value's tolerance, as the steps themselves are only about 0.0003
            // and 0.0017.
            EXPECT_NEAR(double(w->schritt), double(f.schritt), 1e-15) << f.antwort;
            EXPECT_EQ(w->hoch, f.hoch) << f.antwort;
        }
    }
}

TEST(Antwortwerte, DeklinationTabelle) {
    // A sign is required, and 90 degrees is accepted only with nothing after it: one second more
    // is refused. Degrees end in \xDF or "*", not in a colon.
    struct Fall {
        std::string antwort;
        bool gut;
        long double grad;
        bool hoch;
    } const faelle[] = {
        {"+38\xDF"
         "47:01#",
         true, 38 + 47 / 60.0L + 1 / 3600.0L, true},
        {"-00\xDF"
         "00:01#",
         true, -1 / 3600.0L, true}, // the sign of a small southern one
        {"-00\xDF"
         "30#",
         true, -0.5L, false},
        {"+90\xDF"
         "00:00#",
         true, 90, true},
        {"-90\xDF"
         "00#",
         true, -90, false},
        {"+12*34:56#", true, 12 + 34 / 60.0L + 56 / 3600.0L, true},
        {"+90\xDF"
         "00:01#",
         false, 0, false},
        {"38\xDF"
         "47:01#",
         false, 0, false}, // no sign
        {"+38:47:01#", false, 0, false},
        {"+38\xDF"
         "60#",
         false, 0, false},
        {"+22\xDF"
         "00'52#", // the manual's example
         true, 22 + 52 / 3600.0L, true},
        {"+38\xDF"
         "47:01",
         false, 0, false},
        {"", false, 0, false},
    };
    for (const auto& f : faelle) {
        const auto w = deklGradAusAntwort(f.antwort);
        ASSERT_EQ(w.has_value(), f.gut) << f.antwort;
        if (w) {
            EXPECT_NEAR(double(w->wert), double(f.grad), 1e-12) << f.antwort;
            // Compares the sign bit itself, so "-00" with 30 minutes has to come out as -0.5.
            EXPECT_EQ(std::signbit(w->wert), f.antwort[0] == '-') << f.antwort;
            EXPECT_EQ(w->hoch, f.hoch) << f.antwort;
            // In degrees the step is one arcsecond with seconds and one arcminute without.
            EXPECT_NEAR(double(w->schritt), f.hoch ? 1 / 3600.0 : 1 / 60.0, 1e-15) << f.antwort;
        }
    }
}

} // namespace
} // namespace vantiro
