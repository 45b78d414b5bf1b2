#pragma once
// Runs the hub of the shared link (control/Drehkreuz) on the program's event loop: a waiting
// wish is carried out as soon as the line is ready, one exchange per turn of the loop, so that
// the panel's timers and the sockets run between them; the clients' clocks are looked at every
// kFolgeMs. Every door's server only queues wishes; this is what carries them out.

#include "control/Drehkreuz.h"

#include <QObject>
#include <QTimer>
#include <functional>

namespace vantiro::qt {

class Kreuzlauf : public QObject {
public:
    // How often the clients' clocks are looked at (and whatever the doors follow).
    static constexpr int kFolgeMs = 100;
    // While wishes wait for a busy line (or a due tick), how soon it is looked at again.
    static constexpr int kNochmalMs = 10;

    explicit Kreuzlauf(Drehkreuz& kreuz);
    ~Kreuzlauf() override;

    // Called every kFolgeMs after the hub's own look (the doors' servers follow the link there).
    void setFolgen(std::function<void()> folgen) { folgen_ = std::move(folgen); }
    // Carries out what waits as far as the line lets it now; callable at any time.
    void laufen();

private:
    Drehkreuz& kreuz_;
    QTimer folger_;
    QTimer nochmal_;
    bool geplant_ = false;
    std::function<void()> folgen_;
};

} // namespace vantiro::qt
