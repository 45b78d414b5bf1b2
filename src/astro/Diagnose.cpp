#include "astro/Diagnose.h"

#include <iostream>
#include <mutex>
#include <utility>

namespace vantiro::astro {

namespace {

std::mutex& senkeMutex() {
    static std::mutex m;
    return m;
}

DiagnoseSenke& senkeRef() {
    static DiagnoseSenke senke = [](std::string_view zeile) { std::cerr << zeile << '\n'; };
    return senke;
}

} // namespace

DiagnoseSenke setzeDiagnoseSenke(DiagnoseSenke senke) {
    std::lock_guard lock(senkeMutex());
    return std::exchange(senkeRef(), std::move(senke));
}

void diagnose(std::string_view zeile) {
    // Only reached when an iteration fails to converge, so the lock costs nothing in practice.
    std::lock_guard lock(senkeMutex());
    if (senkeRef()) {
        senkeRef()(zeile);
    }
}

} // namespace vantiro::astro
