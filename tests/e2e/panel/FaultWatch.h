#pragma once
// What the fault scenarios watch in a panel that runs inside the test's process: the boxes it
// shows (each held open for a while like a user who reads it, so that ticks run underneath, and
// how many are open at once), the longest time its event loop stood still, and whether the
// telescope's fields have the layout a sound reply gives them.

#include "apps/panel/PanelApp.h"
#include "panel/MainUnit.h"
#include "qt/QtPlatform.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

namespace vantiro::e2e {

// Replaces the program's modal boxes by a nested event loop that runs for `heldOpen` (timers keep
// firing, as under a real box) and records each box.
class BoxWatch {
public:
    struct Shown {
        qt::QtPlatform::BoxKind kind;
        std::string text; // UTF-8
    };

    BoxWatch(qt::PanelApp& app, std::chrono::milliseconds heldOpen) : heldOpen_(heldOpen) {
        app.platform().boxPresenter = [this](const qt::QtPlatform::Box& box) { present(box); };
    }

    const std::vector<Shown>& shown() const { return shown_; }
    // Error boxes open at the same time, at most; an information box (the count of orbital
    // elements at start-up) may sit over or under one and is not counted.
    int mostErrorsAtOnce() const { return mostErrors_; }
    long errors() const {
        return std::count_if(shown_.begin(), shown_.end(), [](const Shown& s) {
            return s.kind == qt::QtPlatform::BoxKind::Error;
        });
    }
    long count(const std::string& text) const {
        return std::count_if(shown_.begin(), shown_.end(),
                             [&](const Shown& s) { return s.text == text; });
    }
    std::string list() const {
        std::string out;
        for (const Shown& s : shown_) {
            out += "[" + s.text + "] ";
        }
        return out;
    }

private:
    void present(const qt::QtPlatform::Box& box) {
        shown_.push_back({box.kind, box.text.toStdString()});
        const int error = box.kind == qt::QtPlatform::BoxKind::Error ? 1 : 0;
        openErrors_ += error;
        mostErrors_ = std::max(mostErrors_, openErrors_);
        QEventLoop loop;
        QTimer::singleShot(heldOpen_, &loop, &QEventLoop::quit);
        loop.exec();
        openErrors_ -= error;
    }

    std::chrono::milliseconds heldOpen_;
    std::vector<Shown> shown_;
    int openErrors_ = 0;
    int mostErrors_ = 0;
};

// The longest span in which this thread's event loop ran nothing: a timer of 20 ms notes every
// gap between its runs, nested loops (boxes) included.
class StallWatch {
public:
    StallWatch() {
        since_.start();
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout,
                         [this] { longest_ = std::max(longest_, since_.restart()); });
        timer_.start(20);
    }
    // Up to now: a handler that has just returned counts before the timer's next run.
    std::chrono::milliseconds longest() const {
        return std::chrono::milliseconds(std::max(longest_, since_.elapsed()));
    }
    void reset() {
        longest_ = 0;
        since_.restart();
    }

private:
    QTimer timer_;
    QElapsedTimer since_;
    qint64 longest_ = 0;
};

// The telescope's fields as a sound reply fills them: each in its exact layout.
inline std::string telescopeFieldsWrong(const TLX200Form& p) {
    struct Field {
        const tk::Label& label;
        const char* pattern; // over the CP1252 text; \xB0 is the degree sign
    };
    const Field fields[] = {
        {p.TrackingLabel, R"(\d\d\.\d Hz)"},
        {p.RektLabel, R"(\d\dh \d\d' \d\d")"},
        {p.DeklLabel, "[+-]\\d\\d\xB0 \\d\\d' \\d\\d\""},
        {p.AzimutLabel, "\\d\\d\\d\xB0 \\d\\d' \\d\\d\""},
        {p.HoeheLabel, "[+-]\\d\\d\xB0 \\d\\d' \\d\\d\""},
        {p.DatumLabel, R"(\d\d\.\d\d\.\d{4})"},
        {p.ZeitLabel, R"(\d\d:\d\d:\d\d)"},
        {p.SternzeitLabel, R"(\d\d:\d\d:\d\d)"},
    };
    std::string wrong;
    for (const Field& f : fields) {
        if (!std::regex_match(f.label.text(), std::regex(f.pattern))) {
            wrong += f.label.name() + "=[" + f.label.text() + "] ";
        }
    }
    return wrong;
}

// Seconds of the day of an hh:mm:ss text; -1 when it is none.
inline int secondsOfDay(const std::string& hhmmss) {
    int h = 0, m = 0, s = 0;
    if (std::sscanf(hhmmss.c_str(), "%2d:%2d:%2d", &h, &m, &s) != 3) {
        return -1;
    }
    return h * 3600 + m * 60 + s;
}

} // namespace vantiro::e2e
