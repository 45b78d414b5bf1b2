#pragma once
// The top-level window of a form: caption, fixed client size below the menu bar, border kind,
// close box, stays-on-top, background colour, centred on the screen at its first showing, and
// shown or hidden as the model says. The close box asks the model (tk::Form::close), which
// decides whether the form goes. The model must outlive the window.

#include "qt/Binding.h"
#include "toolkit/Form.h"

#include <QWidget>
#include <memory>
#include <vector>

class QAction;
class QMenuBar;

namespace vantiro::qt {

class ClientArea;
class QtPlatform;

class FormWindow : public QWidget {
public:
    explicit FormWindow(tk::Form& form);
    ~FormWindow() override;

    tk::Form& model() const { return form_; }
    // The form's client area (its controls' parent); clientWidth x clientHeight.
    QWidget* clientArea() const;
    // The menu bar above the client area, or nullptr for a form without a menu.
    QMenuBar* menuBar() const { return menuBar_; }
    // The Qt action of a menu item (a sub-menu's own action for items with children).
    QAction* action(const tk::MenuItem& item) const;
    // Shows the model again in the current look (colours, lamps).
    void refresh();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenu();
    void addMenuItems(const std::vector<tk::MenuItem*>& items, QWidget* into);
    void syncForm();
    void syncMenu();
    Qt::WindowFlags wantedFlags() const;
    void centreOnScreen();

    tk::Form& form_;
    ClientArea* client_;
    QMenuBar* menuBar_ = nullptr;
    std::vector<std::pair<tk::MenuItem*, QAction*>> actions_;
    bool placed_ = false;
    Qt::WindowFlags appliedFlags_;
    bool flagsApplied_ = false;
    Subscriptions subscriptions_; // destroyed before the widgets they update
};

// The windows of all forms, built in order. F9 switches between the normal and the night look
// in every one of them. When `platform` is given, its boxes take the
// caption of the main form (the first, unless another is marked as main) and sit over its window.
std::vector<std::unique_ptr<FormWindow>> renderForms(const std::vector<tk::Form*>& forms,
                                                     QtPlatform* platform = nullptr);

} // namespace vantiro::qt
