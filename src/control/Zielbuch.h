#pragma once
// Whose target the telescope holds. The telescope has one target, and whoever sends the goto or
// the sync means their own: the panel and each client keep their own target commands as they
// last wrote them, and the book knows who wrote the telescope's target last, so that before a
// goto or sync the owner's target goes out again when another's came between.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vantiro {

// A command that sets the telescope's goto target: the coordinates (":Sr", ":Sd") and the
// library selections (":LM", ":LS", ":LC", ":Lo", ":Ls"); with or without a leading "#".
bool istZielbefehl(std::string_view befehl);

class Zielbuch {
public:
    // The panel's number in the book; clients have theirs from 1 on.
    static constexpr int kPanel = 0;

    // Every write of the panel: a run of target commands becomes the panel's own target,
    // replacing the last.
    void panelGeschrieben(std::string_view bytes);
    // A client's target command went out: it joins the client's target (a command of the same
    // kind replaces the earlier one), begun afresh after the client's last goto or sync.
    void kundeSetzt(int kunde, std::string_view befehl);
    // A client's goto or sync went out: its next target command begins a new target.
    void kundeGotoOderSync(int kunde);
    void kundeWeg(int kunde);

    // The target commands to send again before `wer`'s goto or sync: its own, when someone
    // else wrote a target command since its own began; empty otherwise.
    std::vector<std::string> erneuern(int wer) const;
    // `wer`'s target went out again: the telescope holds it.
    void erneuert(int wer);
    // Whether a client set a target since the panel set its own (and the panel has one).
    bool panelUeberschrieben() const { return !erneuern(kPanel).empty(); }

    void leeren() { *this = Zielbuch{}; }

private:
    struct Eigenes {
        std::vector<std::string> befehle;
        bool offen = false;    // the next target command extends it (else it begins anew)
        bool gestoert = false; // another's target command went out since it began
    };
    // A target command of `wer` went out: everyone else's target is no longer the telescope's.
    void geschrieben(int wer);

    std::map<int, Eigenes> eigene_;
};

} // namespace vantiro
