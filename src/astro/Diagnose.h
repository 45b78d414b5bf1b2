#pragma once
// Diagnostic output of the astronomy routines (convergence warnings of the Kepler iterations).
// The lines are for the developer only: they never reach the user as an error and never stop a
// computation. By default each line goes to standard error; tests put their own sink in.

#include <functional>
#include <string_view>

namespace vantiro::astro {

// Receives one line without its line end.
using DiagnoseSenke = std::function<void(std::string_view zeile)>;

// Installs `senke` and returns the one it replaces. An empty function discards the lines.
DiagnoseSenke setzeDiagnoseSenke(DiagnoseSenke senke);

// Hands one line to the installed sink.
void diagnose(std::string_view zeile);

} // namespace vantiro::astro
