#pragma once
// The controls of a form as plain data: the program reads and writes these members; a mirror
// (the Qt renderer, or none in tests) shows them. Texts are CP1252 byte strings.
// Event handlers run through the dispatcher (Platform.h), so an escaping exception becomes an
// error box and ends only that handler.

#include "toolkit/Observable.h"
#include "toolkit/Types.h"

#include <functional>
#include <string>
#include <vector>

namespace vantiro::tk {

class Form;
class Control;

enum class Kind {
    Label,
    Edit,
    Button,
    CheckBox,
    RadioButton,
    ComboBox,
    GroupBox,
    Shape,
    Calendar,
    UpDown
};

using Handler = std::function<void()>;

// Something that holds controls: a form or a group box.
class Container {
public:
    explicit Container(Form& form) : form_(form) {}
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;
    virtual ~Container() = default;

    const std::vector<Control*>& children() const { return children_; }
    Form& form() const { return form_; }

private:
    friend class Control;
    std::vector<Control*> children_;
    Form& form_;
};

class Control : public Observable {
public:
    Control(Container& parent, std::string name, Kind kind, Rect bounds);
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control() = default;

    const std::string& name() const { return name_; }
    Kind kind() const { return kind_; }
    Container& parent() const { return parent_; }
    Form& form() const { return parent_.form(); }

    const Rect& bounds() const { return bounds_; }
    void setBounds(Rect r);
    bool visible() const { return visible_; }
    void setVisible(bool v);
    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    // True for this control and for every control inside it (a group's children).
    bool isWithin(const Control& outer) const;
    const Font& font() const { return font_; }
    void setFont(Font f);
    // Font colour of text controls, fill colour of shapes.
    Color color() const { return color_; }
    void setColor(Color c);
    // Caption of labels, buttons, check boxes and groups; content of edits and combo boxes.
    const std::string& text() const { return text_; }
    virtual void setText(std::string t);

protected:
    void changed() { notify(); }

private:
    Container& parent_;
    std::string name_;
    Kind kind_;
    Rect bounds_;
    bool visible_ = true;
    bool enabled_ = true;
    Font font_;
    Color color_ = kBlack;
    std::string text_;
};

class Label : public Control {
public:
    Label(Container& parent, std::string name, Rect bounds, std::string caption);
};

class GroupBox : public Control, public Container {
public:
    GroupBox(Container& parent, std::string name, Rect bounds, std::string caption);
};

// A one-line edit. A change of its text, by the user or the program, runs onChange.
class Edit : public Control {
public:
    Edit(Container& parent, std::string name, Rect bounds, std::string text = {});
    int maxLength() const { return maxLength_; } // 0: no limit; limits the user's typing only
    void setMaxLength(int n);
    void setText(std::string t) override;
    Handler onChange;

private:
    int maxLength_ = 0;
};

// A push button. A click (the left mouse button let go over it, or the keyboard) runs onClick.
// Press and release are the mouse's alone: any mouse button pressed on the button starts a hold
// (onMouseDown), and the hold ends with onMouseUp exactly once, when that mouse button is let go
// wherever the pointer is, or when the press ends otherwise: a box opens, the window loses the
// focus, the button (or what holds it) is disabled or hidden, the form is hidden.
class Button : public Control {
public:
    Button(Container& parent, std::string name, Rect bounds, std::string caption);
    ~Button() override;
    // What a user does; nothing starts while the button is disabled.
    void click();
    void press();
    void release(); // ends the hold; nothing without one
    bool held() const { return held_; }
    Handler onClick;
    Handler onMouseDown;
    Handler onMouseUp;

    // Ends every hold as its release does: called by the platform when a box opens or a window
    // loses the focus.
    static void releaseAll();
    // Ends the holds of buttons within `c` (itself, or a group's children), or of form `f`.
    static void releaseWithin(const Control& c);
    static void releaseOn(const Form& f);

private:
    bool held_ = false;
};

// A change of the state, by the user or the program, runs onClick once.
class CheckBox : public Control {
public:
    CheckBox(Container& parent, std::string name, Rect bounds, std::string caption);
    bool checked() const { return checked_; }
    void setChecked(bool c);
    void click(); // the user's click: toggles
    Handler onClick;

private:
    bool checked_ = false;
};

// Exclusive within its parent. Becoming checked, by the user or the program, unchecks its
// siblings and runs onClick once; being unchecked runs nothing.
class RadioButton : public Control {
public:
    RadioButton(Container& parent, std::string name, Rect bounds, std::string caption,
                bool checked = false);
    bool checked() const { return checked_; }
    void setChecked(bool c);
    void click(); // the user's click: selects
    Handler onClick;

private:
    bool checked_ = false;
};

class ComboBox : public Control {
public:
    enum class Style { DropDownList, DropDown };
    ComboBox(Container& parent, std::string name, Rect bounds, Style style);
    Style style() const { return style_; }
    const std::vector<std::string>& items() const { return items_; }
    void setItems(std::vector<std::string> items); // leaves no entry selected
    void addItem(std::string item);
    void clear();
    int itemIndex() const { return itemIndex_; } // -1: none selected
    void setItemIndex(int index);                // out of range selects none
    void setText(std::string t) override;        // edit text; selects the matching entry
    // What a user may learn of each entry beyond its text (shown as its tool tip), by index.
    // Set after the items: new items drop them.
    const std::vector<std::string>& itemHints() const { return itemHints_; }
    void setItemHints(std::vector<std::string> hints);
    // What the box says while its list is empty.
    const std::string& emptyText() const { return emptyText_; }
    void setEmptyText(std::string t);
    // The user's choice in the list; runs onChange.
    void select(int index);
    // The user's typing into the edit of a DropDown box: typed text selects nothing, even when
    // it reads like an entry; runs onChange.
    void type(std::string t);
    Handler onChange;

private:
    Style style_;
    std::vector<std::string> items_;
    std::vector<std::string> itemHints_;
    std::string emptyText_;
    int itemIndex_ = -1;
};

class Shape : public Control {
public:
    Shape(Container& parent, std::string name, Rect bounds, Color fill);
};

// A month calendar (weeks begin on Sunday). Year, month and day may be set one after another
// through invalid combinations (31 with February on the way from 31.01 to 15.02); date() then
// gives the nearest valid date.
class MonthCalendar : public Control {
public:
    MonthCalendar(Container& parent, std::string name, Rect bounds);
    struct Date {
        int year = 2000, month = 1, day = 1;
        friend bool operator==(const Date&, const Date&) = default;
    };
    Date date() const;
    void setYear(int y);
    void setMonth(int m);
    void setDay(int d);
    void setDate(Date d);
    void pick(Date d); // the user's click on a day; runs onClick
    Handler onClick;

private:
    Date raw_;
};

// An up-down spinner bound to an edit: its position is shown as the edit's text, and follows
// what is typed there: a whole number (as the whole-number conversion reads it, leading blanks
// and a "+" allowed) is the position, bounded to min..max; other text leaves the last position.
class UpDown : public Control {
public:
    UpDown(Container& parent, std::string name, Rect bounds, Edit& associate, int min, int max,
           int position);
    ~UpDown() override;
    int min() const { return min_; }
    int max() const { return max_; }
    int position() const { return position_; }
    void setPosition(int p); // clamped to min..max; writes the edit's text
    Edit& associate() const { return associate_; }
    void step(int delta); // the user's arrow click; runs onClick
    Handler onClick;

private:
    void follow();

    Edit& associate_;
    int min_, max_, position_;
    int subscription_;
};

// Days of the month in the calendar of the date conversion (astro::TAGEIMMONAT: Julian through
// 1582); 31 for a month outside 1..12.
int daysInMonth(int year, int month);

} // namespace vantiro::tk
