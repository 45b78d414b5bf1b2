#include "qt/Kreuzlauf.h"

namespace vantiro::qt {

Kreuzlauf::Kreuzlauf(Drehkreuz& kreuz) : kreuz_(kreuz) {
    folger_.setInterval(kFolgeMs);
    connect(&folger_, &QTimer::timeout, this, [this] {
        kreuz_.pruefen();
        if (folgen_) {
            folgen_();
        }
        laufen(); // halts for a silent client
    });
    folger_.start();
    nochmal_.setSingleShot(true);
    nochmal_.setInterval(kNochmalMs);
    connect(&nochmal_, &QTimer::timeout, this, [this] { laufen(); });
    // A wish is queued: carried out on the next turn of the loop, not inside the door's handler.
    kreuz_.setWecker([this] {
        if (!geplant_) {
            geplant_ = true;
            QTimer::singleShot(0, this, [this] {
                geplant_ = false;
                laufen();
            });
        }
    });
}

Kreuzlauf::~Kreuzlauf() {
    kreuz_.setWecker({});
    folger_.stop();
    nochmal_.stop();
}

void Kreuzlauf::laufen() {
    if (!kreuz_.wartet()) {
        kreuz_.ausfuehren(); // halts that waited for an exchange
        return;
    }
    if (!kreuz_.bereit()) {
        // A handler of the panel runs (or waits under a box), or its tick is due.
        if (!nochmal_.isActive()) {
            nochmal_.start();
        }
        return;
    }
    const auto bedient = kreuz_.ausfuehren();
    if (kreuz_.wartet()) {
        // One exchange at a time; a tick that has come due goes first (the hub waits for it).
        if (bedient && kreuz_.bereit()) {
            if (!geplant_) {
                geplant_ = true;
                QTimer::singleShot(0, this, [this] {
                    geplant_ = false;
                    laufen();
                });
            }
        } else if (!nochmal_.isActive()) {
            nochmal_.start();
        }
    }
}

} // namespace vantiro::qt
