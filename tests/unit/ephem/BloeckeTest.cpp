// The blocks of vantiro-ephem's lines: computed on several threads, handed on in their order,
// with a bounded number waiting, and an error anywhere ends the work without a hang.

#include "tools/ephem/Bloecke.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace vantiro::ephem {
namespace {

struct Platz {
    std::string text;
};

// Early blocks take longest, so later ones are done first where threads run side by side.
void warten(std::size_t b, std::size_t bloecke) {
    std::this_thread::sleep_for(std::chrono::microseconds(20 * (bloecke - b)));
}

TEST(EphemBloecke, JederBlockGenauEinmalUndInSeinerReihenfolge) {
    const struct {
        std::size_t bloecke;
        unsigned faeden;
    } faelle[] = {{0, 4}, {1, 1}, {1, 8}, {5, 1}, {7, 3}, {64, 8}, {3, 16}};
    for (const auto& f : faelle) {
        std::atomic<std::size_t> wartend{0}; // computed, not yet handed on
        std::atomic<std::size_t> hoechstens{0};
        std::vector<std::size_t> folge;
        inBloecken<Platz>(
            f.bloecke, f.faeden,
            [&](std::size_t b, Platz& p) {
                warten(b, f.bloecke);
                EXPECT_TRUE(p.text.empty()) << "a place is handed out only once emptied";
                p.text = "Block " + std::to_string(b);
                const std::size_t jetzt = ++wartend;
                std::size_t alt = hoechstens.load();
                while (jetzt > alt && !hoechstens.compare_exchange_weak(alt, jetzt)) {
                }
            },
            [&](std::size_t b, Platz& p) {
                EXPECT_EQ(p.text, "Block " + std::to_string(b));
                p.text.clear();
                --wartend;
                folge.push_back(b);
            });
        ASSERT_EQ(folge.size(), f.bloecke) << f.faeden << " threads";
        for (std::size_t b = 0; b < folge.size(); ++b) {
            EXPECT_EQ(folge[b], b);
        }
        EXPECT_LE(hoechstens.load(), 2 * std::max(1u, f.faeden)) << "memory stays bounded";
    }
}

TEST(EphemBloecke, EinFehlerEndetDieArbeitUndKommtAnDenAufrufer) {
    for (const unsigned faeden : {1u, 4u}) {
        // In a block: no block from there on is handed on.
        std::vector<std::size_t> folge;
        EXPECT_THROW(inBloecken<Platz>(
                         40, faeden,
                         [](std::size_t b, Platz&) {
                             if (b == 9) {
                                 throw std::runtime_error("Rechnen");
                             }
                         },
                         [&](std::size_t b, Platz&) { folge.push_back(b); }),
                     std::runtime_error);
        ASSERT_LE(folge.size(), 9u);
        for (std::size_t b = 0; b < folge.size(); ++b) {
            EXPECT_EQ(folge[b], b);
        }
        // In handing on (a failed write): nothing is computed beyond the window.
        std::atomic<std::size_t> gerechnet{0};
        EXPECT_THROW(inBloecken<Platz>(
                         1000, faeden, [&](std::size_t, Platz&) { ++gerechnet; },
                         [](std::size_t b, Platz&) {
                             if (b == 2) {
                                 throw std::runtime_error("Schreiben");
                             }
                         }),
                     std::runtime_error);
        EXPECT_LE(gerechnet.load(), 3 + 2 * faeden) << faeden << " threads";
    }
}

TEST(EphemBloecke, BlockGroesseLaesstKeinenFadenOhneArbeit) {
    const struct {
        std::size_t anzahl;
        unsigned faeden;
        std::size_t hoechstens, erwartet;
    } faelle[] = {
        {24000, 8, 1024, 1024},                        // enough for every thread: full blocks
        {1000, 2, 1024, 500},                          // otherwise one block a thread
        {1001, 2, 1024, 501},                          // rounded up: never a third block
        {3, 8, 1024, 1},                               // at least one item
        {0, 4, 1024, 1},        {5000, 0, 1024, 1024}, // no thread counts as one
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(blockGroesse(f.anzahl, f.faeden, f.hoechstens), f.erwartet)
            << f.anzahl << " on " << f.faeden;
    }
    EXPECT_GE(verfuegbareKerne(), 1u);
}

} // namespace
} // namespace vantiro::ephem
