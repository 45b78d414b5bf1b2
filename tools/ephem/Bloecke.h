#pragma once
// Work in numbered blocks, computed on several threads and handed on in block order: a run on
// many cores gives the very same output as on one. Only a few blocks per thread wait to be
// handed on, so a long run holds no more memory than a short one.

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace vantiro::ephem {

// The processors this process may run on (its affinity), at least 1.
unsigned verfuegbareKerne();

// Items a block for `anzahl` items on `faeden` threads: at most `hoechstens`, fewer where
// otherwise a thread would have no block; at least 1.
std::size_t blockGroesse(std::size_t anzahl, unsigned faeden, std::size_t hoechstens);

// Calls rechnen(b, platz) for b = 0 .. bloecke-1 on up to `faeden` threads, and
// weitergeben(b, platz) on the calling thread for each b in order, with the same `platz`: a Platz
// that rechnen fills and weitergeben empties (they are reused). An exception from either stops
// the work; it is thrown here once every thread has ended. Where no thread can be started the
// blocks are computed on the calling thread.
template <class Platz, class Rechnen, class Weitergeben>
void inBloecken(std::size_t bloecke, unsigned faeden, Rechnen&& rechnen,
                Weitergeben&& weitergeben) {
    if (faeden > bloecke) {
        faeden = static_cast<unsigned>(bloecke);
    }
    if (faeden <= 1) {
        Platz platz;
        for (std::size_t b = 0; b < bloecke; ++b) {
            rechnen(b, platz);
            weitergeben(b, platz);
        }
        return;
    }
    const std::size_t fenster = 2 * static_cast<std::size_t>(faeden);
    std::vector<Platz> plaetze(fenster);
    std::vector<char> fertig(fenster, 0);
    std::mutex m;
    std::condition_variable cv;
    std::size_t naechster = 0;     // the next block to compute
    std::size_t weitergegeben = 0; // blocks handed on
    bool abbruch = false;
    std::exception_ptr fehler;
    const auto scheitern = [&](std::exception_ptr e) {
        std::lock_guard lock(m);
        if (!fehler) {
            fehler = e;
        }
        abbruch = true;
        cv.notify_all();
    };
    const auto arbeiten = [&] {
        for (;;) {
            std::unique_lock lock(m);
            // A block's place is free once the block `fenster` before it is handed on.
            cv.wait(lock, [&] {
                return abbruch || naechster >= bloecke || naechster < weitergegeben + fenster;
            });
            if (abbruch || naechster >= bloecke) {
                return;
            }
            const std::size_t b = naechster++;
            lock.unlock();
            try {
                rechnen(b, plaetze[b % fenster]);
            } catch (...) {
                scheitern(std::current_exception());
                return;
            }
            lock.lock();
            fertig[b % fenster] = 1;
            cv.notify_all();
        }
    };
    std::vector<std::thread> arbeiter;
    arbeiter.reserve(faeden);
    try {
        for (unsigned i = 0; i < faeden; ++i) {
            arbeiter.emplace_back(arbeiten);
        }
    } catch (const std::system_error&) {
        // No more threads to be had: those that run do the work.
    }
    if (arbeiter.empty()) {
        inBloecken<Platz>(bloecke, 1, rechnen, weitergeben);
        return;
    }
    for (std::size_t b = 0; b < bloecke; ++b) {
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return abbruch || fertig[b % fenster] != 0; });
        if (abbruch) {
            break;
        }
        lock.unlock();
        try {
            weitergeben(b, plaetze[b % fenster]);
        } catch (...) {
            scheitern(std::current_exception());
            break;
        }
        lock.lock();
        fertig[b % fenster] = 0;
        weitergegeben = b + 1;
        cv.notify_all();
    }
    for (std::thread& t : arbeiter) {
        t.join();
    }
    if (fehler) {
        std::rethrow_exception(fehler);
    }
}

} // namespace vantiro::ephem
