#pragma once
// Forms (windows), their menus and timers as plain data.

#include "toolkit/Controls.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vantiro::tk {

class MenuItem;
class Timer;

class Form : public Container, public Observable {
public:
    enum class Border { Single, Dialog, None }; // all fixed size

    Form(std::string name, std::string caption, int clientWidth, int clientHeight);
    ~Form() override = default;

    const std::string& name() const { return name_; }
    const std::string& caption() const { return caption_; }
    void setCaption(std::string c);
    int clientWidth() const { return clientWidth_; }
    int clientHeight() const { return clientHeight_; }
    Border border() const { return border_; }
    void setBorder(Border b);
    bool hasCloseBox() const { return closeBox_; }
    void setCloseBox(bool c);
    bool hasMinimizeBox() const { return minimizeBox_; }
    void setMinimizeBox(bool m);
    bool stayOnTop() const { return stayOnTop_; }
    void setStayOnTop(bool s);
    Color background() const { return background_; }
    void setBackground(Color c);
    const Font& font() const { return font_; }
    void setFont(Font f);

    bool visible() const { return visible_; }
    void show(); // without blocking the program
    // Shows the form and has it painted at once, for a notice that must be seen while the
    // program thread then waits (for a slow reply) without handling events.
    void showNow();
    void hide();
    // The close box, or the program closing the form: runs onClose through the dispatcher; when
    // that ends with an error the form stays open. A closed main form ends the program, whatever
    // other forms are open (Platform::quit).
    void close();
    bool isMainForm() const { return mainForm_; }
    void setMainForm(bool m) { mainForm_ = m; }
    // The user's click on the form's background.
    void click();

    const std::vector<MenuItem*>& menu() const { return menu_; }
    const std::vector<Timer*>& timers() const { return timers_; }

    Handler onClose;
    Handler onClick;

private:
    friend class MenuItem;
    friend class Timer;
    std::string name_;
    std::string caption_;
    int clientWidth_;
    int clientHeight_;
    Border border_ = Border::Single;
    bool closeBox_ = true;
    bool minimizeBox_ = true;
    bool stayOnTop_ = false;
    bool visible_ = false;
    bool mainForm_ = false;
    Color background_ = kButtonFace;
    Font font_;
    std::vector<MenuItem*> menu_;
    std::vector<Timer*> timers_;
};

class MenuItem : public Observable {
public:
    MenuItem(Form& form, std::string name, std::string caption); // top level
    MenuItem(MenuItem& parent, std::string name, std::string caption);
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    const std::string& name() const { return name_; }
    const std::string& caption() const { return caption_; } // "-" is a separator
    bool isSeparator() const { return caption_ == "-"; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    // Enabled itself and every item above it: a disabled parent disables its children.
    bool effectiveEnabled() const;
    MenuItem* parentItem() const { return parent_; }
    const std::vector<MenuItem*>& items() const { return items_; }
    void click(); // the user's choice; nothing while not effectively enabled
    Handler onClick;

private:
    std::string name_;
    std::string caption_;
    bool enabled_ = true;
    MenuItem* parent_ = nullptr;
    std::vector<MenuItem*> items_;
};

// A timer of a form. Enabling it, or changing its interval while enabled, starts its period anew;
// the platform delivers its ticks on the one program thread, also while a box that a tick (its
// own included) opened waits for its "OK". The interval is in milliseconds, 1 to 4 294 967 295
// (about 49.7 days); an interval of 0 runs nothing.
class Timer {
public:
    using Interval = std::uint32_t;

    Timer(Form& form, std::string name, Interval intervalMs, bool enabled);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    const std::string& name() const { return name_; }
    Interval interval() const { return intervalMs_; }
    void setInterval(Interval ms);
    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    void fire(); // one tick: runs onTimer through the dispatcher
    Handler onTimer;

private:
    std::string name_;
    Interval intervalMs_;
    bool enabled_;
};

} // namespace vantiro::tk
