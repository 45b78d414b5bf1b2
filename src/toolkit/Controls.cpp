/*
 * Keeps the state of the model's controls and decides when a change is announced and when a
 * handler runs. Setters store the value and call changed(), many of them only if it differs, while
 * the user's actions (click, press, select, type, pick, step) do nothing on a disabled control.
 * Held buttons stand in one list shared by all forms, so hiding or disabling a control can end
 * holds inside it. A spinner and its edit follow each other, and comparing before announcing keeps
 * that from going round in circles.
 */
#include "toolkit/Controls.h"

#include "astro/TIMLIB.h"
#include "text/Ganzzahl.h"
#include "toolkit/Form.h"
#include "toolkit/Platform.h"

#include <algorithm>

namespace vantiro::tk {
namespace {

void run(const Handler& h) {
    if (h) {
        dispatch(h);
    }
}

// The buttons held now, in the order their holds began.
std::vector<Button*>& heldButtons() {
    static std::vector<Button*> held;
    return held;
}

// Releases the held buttons that `which` picks. Each release may run a handler that changes the
// list (a box, another press), so the list is read afresh for every one.
template <typename Pick> void releaseHeld(Pick which) {
    // Comes to an end because release() takes the button off the list before its handler runs.
    for (;;) {
        auto& held = heldButtons();
        const auto it = std::find_if(held.begin(), held.end(), which);
        if (it == held.end()) {
            return;
        }
        (*it)->release();
    }
}

} // namespace

int daysInMonth(int year, int month) {
    // A month outside 1..12 is answered here and does not reach the calendar function.
    if (month < 1 || month > 12) {
        return 31;
    }
    return astro::TAGEIMMONAT(year, month);
}

Control::Control(Container& parent, std::string name, Kind kind, Rect bounds)
    : parent_(parent), name_(std::move(name)), kind_(kind), bounds_(bounds) {
    // The parent lists its controls by plain pointer; a radio button finds its siblings through
    // this list.
    parent_.children_.push_back(this);
}

void Control::setBounds(Rect r) {
    if (r != bounds_) {
        bounds_ = r;
        changed();
    }
}

void Control::setVisible(bool v) {
    if (v != visible_) {
        visible_ = v;
        changed();
        if (!v) {
            // Comes after visible_ has changed, so an onMouseUp handler run from here already sees
            // the control hidden. Buttons held deeper inside are released too, as is this control
            // if it is one.
            Button::releaseWithin(*this);
        }
    }
}

void Control::setEnabled(bool e) {
    if (e != enabled_) {
        enabled_ = e;
        changed();
        if (!e) {
            Button::releaseWithin(*this);
        }
    }
}

// Walks outward from the control itself, so a control counts as within itself. The cast gives null
// at a container that is no Control, which ends the walk.
bool Control::isWithin(const Control& outer) const {
    for (const Control* c = this; c != nullptr;) {
        if (c == &outer) {
            return true;
        }
        c = dynamic_cast<const Control*>(&c->parent());
    }
    return false;
}

void Control::setFont(Font f) {
    if (f != font_) {
        font_ = std::move(f);
        changed();
    }
}

void Control::setColor(Color c) {
    if (c != color_) {
        color_ = c;
        changed();
    }
}

void Control::setText(std::string t) {
    if (t != text_) {
        text_ = std::move(t);
        changed();
    }
}

Label::Label(Container& parent, std::string name, Rect bounds, std::string caption)
    : Control(parent, std::move(name), Kind::Label, bounds) {
    Control::setText(std::move(caption));
}

// Two roles in one: a Control in its parent, and a Container on the same form for controls of its
// own.
GroupBox::GroupBox(Container& parent, std::string name, Rect bounds, std::string caption)
    : Control(parent, std::move(name), Kind::GroupBox, bounds), Container(parent.form()) {
    Control::setText(std::move(caption));
}

Edit::Edit(Container& parent, std::string name, Rect bounds, std::string text)
    : Control(parent, std::move(name), Kind::Edit, bounds) {
    Control::setText(std::move(text));
}

void Edit::setMaxLength(int n) {
    if (n != maxLength_) {
        maxLength_ = n;
        changed();
    }
}

// onChange runs whether the program or the user changed the text, but not for equal text, so a
// handler that writes the same text back does not call itself for ever.
void Edit::setText(std::string t) {
    if (t == text()) {
        return;
    }
    Control::setText(std::move(t));
    run(onChange);
}

Button::Button(Container& parent, std::string name, Rect bounds, std::string caption)
    : Control(parent, std::move(name), Kind::Button, bounds) {
    Control::setText(std::move(caption));
}

// A button destroyed while held leaves the list without its onMouseUp; otherwise releaseHeld()
// would follow a dangling pointer.
Button::~Button() {
    auto& held = heldButtons();
    held.erase(std::remove(held.begin(), held.end(), this), held.end());
}

void Button::click() {
    if (enabled()) {
        run(onClick);
    }
}

void Button::press() {
    if (!enabled() || held_) {
        return; // a second mouse button on a held button starts nothing
    }
    // The hold is on record before the handler runs, so a handler that disables the button or
    // opens a box can already end it.
    held_ = true;
    heldButtons().push_back(this);
    run(onMouseDown);
}

void Button::release() {
    if (!held_) {
        return;
    }
    // The hold ends before the handler runs, so a box the handler opens cannot release it again.
    held_ = false;
    auto& held = heldButtons();
    held.erase(std::remove(held.begin(), held.end(), this), held.end());
    changed(); // a mirror that still holds the button lets go of it
    run(onMouseUp);
}

void Button::releaseAll() {
    releaseHeld([](const Button*) { return true; });
}

void Button::releaseWithin(const Control& c) {
    releaseHeld([&c](const Button* b) { return b->isWithin(c); });
}

void Button::releaseOn(const Form& f) {
    releaseHeld([&f](const Button* b) { return &b->form() == &f; });
}

CheckBox::CheckBox(Container& parent, std::string name, Rect bounds, std::string caption)
    : Control(parent, std::move(name), Kind::CheckBox, bounds) {
    Control::setText(std::move(caption));
}

// A change made by the program runs onClick as well, even on a disabled box; only click() asks for
// enabled().
void CheckBox::setChecked(bool c) {
    if (c == checked_) {
        return;
    }
    checked_ = c;
    changed();
    run(onClick);
}

void CheckBox::click() {
    if (enabled()) {
        setChecked(!checked_);
    }
}

RadioButton::RadioButton(Container& parent, std::string name, Rect bounds, std::string caption,
                         bool checked)
    : Control(parent, std::move(name), Kind::RadioButton, bounds), checked_(checked) {
    Control::setText(std::move(caption));
}

void RadioButton::setChecked(bool c) {
    if (c == checked_) {
        return;
    }
    checked_ = c;
    if (c) {
        // checked_ is already set, and the siblings are called with false, so they skip this
        // branch and the recursion stops there. With A checked, B.setChecked(true) clears A, and
        // only B's onClick runs.
        for (Control* sibling : parent().children()) {
            if (sibling != this && sibling->kind() == Kind::RadioButton) {
                static_cast<RadioButton*>(sibling)->setChecked(false);
            }
        }
    }
    changed();
    if (c) {
        run(onClick);
    }
}

void RadioButton::click() {
    if (enabled()) {
        setChecked(true);
    }
}

ComboBox::ComboBox(Container& parent, std::string name, Rect bounds, Style style)
    : Control(parent, std::move(name), Kind::ComboBox, bounds), style_(style) {}

// Hints and index belong to the old entries, so both go with them. No handler runs.
void ComboBox::setItems(std::vector<std::string> items) {
    items_ = std::move(items);
    itemHints_.clear();
    itemIndex_ = -1;
    Control::setText({});
    changed();
}

void ComboBox::setItemHints(std::vector<std::string> hints) {
    if (hints != itemHints_) {
        itemHints_ = std::move(hints);
        changed();
    }
}

void ComboBox::setEmptyText(std::string t) {
    if (t != emptyText_) {
        emptyText_ = std::move(t);
        changed();
    }
}

void ComboBox::addItem(std::string item) {
    items_.push_back(std::move(item));
    changed();
}

void ComboBox::clear() {
    setItems({});
}

void ComboBox::setItemIndex(int index) {
    // An index out of range means no choice: with three items, 3 and -7 both end as -1 with empty
    // text.
    if (index < 0 || index >= static_cast<int>(items_.size())) {
        index = -1;
    }
    itemIndex_ = index;
    // The base version, because ComboBox::setText would search again and take the first equal
    // entry: with items a, b, a, index 2 would turn into 0.
    Control::setText(index < 0 ? std::string{} : items_[static_cast<std::size_t>(index)]);
    changed();
}

// Selects the first entry that reads the same, or none, and unlike select() and type() does not
// run onChange.
void ComboBox::setText(std::string t) {
    const auto it = std::find(items_.begin(), items_.end(), t);
    itemIndex_ = it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
    Control::setText(std::move(t));
    changed();
}

void ComboBox::select(int index) {
    if (!enabled()) {
        return;
    }
    setItemIndex(index);
    run(onChange);
}

void ComboBox::type(std::string t) {
    if (!enabled()) {
        return;
    }
    // Typed text is not looked up, so it stays no choice even where an entry reads the same.
    itemIndex_ = -1;
    Control::setText(std::move(t));
    changed();
    run(onChange);
}

Shape::Shape(Container& parent, std::string name, Rect bounds, Color fill)
    : Control(parent, std::move(name), Kind::Shape, bounds) {
    setColor(fill);
}

MonthCalendar::MonthCalendar(Container& parent, std::string name, Rect bounds)
    : Control(parent, std::move(name), Kind::Calendar, bounds) {}

MonthCalendar::Date MonthCalendar::date() const {
    // Limits apply on reading only and raw_ stays as set, so year, month and day can be set one by
    // one in any order: day 31 under month 2 reads as that month's last day, and the 31 is still
    // there for a longer month. The month is clamped first because the day's limit depends on it.
    Date d = raw_;
    d.month = std::clamp(d.month, 1, 12);
    d.day = std::clamp(d.day, 1, daysInMonth(d.year, d.month));
    return d;
}

void MonthCalendar::setYear(int y) {
    raw_.year = y;
    changed();
}

void MonthCalendar::setMonth(int m) {
    raw_.month = m;
    changed();
}

void MonthCalendar::setDay(int d) {
    raw_.day = d;
    changed();
}

void MonthCalendar::setDate(Date d) {
    raw_ = d;
    changed();
}

void MonthCalendar::pick(Date d) {
    if (!enabled()) {
        return;
    }
    setDate(d);
    run(onClick);
}

UpDown::UpDown(Container& parent, std::string name, Rect bounds, Edit& associate, int min, int max,
               int position)
    : Control(parent, std::move(name), Kind::UpDown, bounds), associate_(associate), min_(min),
      max_(max), position_(std::clamp(position, min, max)),
      subscription_(associate.subscribe([this] { follow(); })) {
    // Writes the bounded number, not the one passed in: position 150 with limits 0 and 100 shows
    // "100".
    associate_.setText(std::to_string(position_));
}

UpDown::~UpDown() {
    // The subscribed callback holds this pointer, so it has to go first; the edit must therefore
    // outlive its spinner.
    associate_.unsubscribe(subscription_);
}

void UpDown::follow() {
    // Text that is no number leaves the position alone. A number out of range moves only the
    // position: with limits 0 and 59, "75" gives 59 while the edit still shows 75.
    if (const auto n = text::ganzzahl(associate_.text())) {
        const int p = std::clamp<int>(*n, min_, max_);
        if (p != position_) {
            position_ = p;
            changed();
        }
    }
}

void UpDown::setPosition(int p) {
    // Set before the text, so follow(), reading the new text, finds the position equal and
    // announces nothing.
    position_ = std::clamp(p, min_, max_);
    associate_.setText(std::to_string(position_));
    changed();
}

// The sum is formed in long long, so a position near the int limit cannot overflow before it is
// clamped. At the upper limit +1 leaves the position there, and onClick still runs.
void UpDown::step(int delta) {
    if (!enabled()) {
        return;
    }
    // From what the edit shows (follow() keeps it), bounded, as the arrows of a spinner count.
    setPosition(static_cast<int>(
        std::clamp<long long>(static_cast<long long>(position_) + delta, min_, max_)));
    run(onClick);
}

} // namespace vantiro::tk
