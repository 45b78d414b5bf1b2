/*
 * Keeps one top-level window in step with one model form. Construction builds the menu and the
 * controls, brings the window up to date once, and then subscribes to the form. From then on model
 * changes arrive through the subscriptions and rerun syncForm or syncMenu, while clicks, menu
 * choices and closes go the other way, to the model through fromUser. The window decides nothing
 * about its own visibility: syncForm shows or hides it as the form says. renderForms builds the
 * windows for a list of forms and ties the platform to the main one.
 */
#include "qt/FormWindow.h"

#include "qt/Colors.h"
#include "qt/ControlViews.h"
#include "qt/Fonts.h"
#include "qt/QtPlatform.h"
#include "qt/QtText.h"
#include "qt/Widgets.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

namespace vantiro::qt {

FormWindow::FormWindow(tk::Form& form) : form_(form), client_(new ClientArea(this)) {
    setObjectName(QString::fromStdString(form.name()));
    setAttribute(Qt::WA_QuitOnClose, false); // the program ends when the model says so
    client_->onClick = [this] { fromUser([this] { form_.click(); }); };
    // The menu comes first because syncForm places the client area below it, and the controls come
    // before syncForm because that call may already show the window.
    buildMenu();
    buildControls(form_, client_, subscriptions_);
    syncForm();
    subscriptions_.push_back(std::make_unique<Subscription>(form_, [this] { syncForm(); }));
}

FormWindow::~FormWindow() = default;

void FormWindow::refresh() {
    for (const auto& s : subscriptions_) {
        s->refresh();
    }
}

QWidget* FormWindow::clientArea() const {
    return client_;
}

// Items are matched by address, not by name. An item of another form gives nullptr.
QAction* FormWindow::action(const tk::MenuItem& item) const {
    for (const auto& [model, action] : actions_) {
        if (model == &item) {
            return action;
        }
    }
    return nullptr;
}

void FormWindow::buildMenu() {
    if (form_.menu().empty()) {
        return;
    }
    menuBar_ = new QMenuBar(this);
    menuBar_->setNativeMenuBar(false); // the client area is measured below it
    addMenuItems(form_.menu(), menuBar_);
    // Subscribes only once actions_ is complete, since syncMenu walks the whole list. Separators
    // and sub-menus are subscribed to like plain items.
    for (const auto& [item, action] : actions_) {
        subscriptions_.push_back(std::make_unique<Subscription>(*item, [this] { syncMenu(); }));
    }
    syncMenu();
}

// `into` must be a QMenuBar or a QMenu: exactly one of the two casts then succeeds, and the menu
// pointer is used whenever `bar` is null. Sub-menus are filled by recursion before their own entry
// is added, so in actions_ the children stand ahead of their parent.
void FormWindow::addMenuItems(const std::vector<tk::MenuItem*>& items, QWidget* into) {
    auto* bar = qobject_cast<QMenuBar*>(into);
    auto* menu = qobject_cast<QMenu*>(into);
    for (tk::MenuItem* item : items) {
        const QString caption = toQString(item->caption());
        QAction* action = nullptr;
        if (item->isSeparator()) {
            action = bar ? bar->addSeparator() : menu->addSeparator();
        } else if (!item->items().empty()) {
            QMenu* sub = bar ? bar->addMenu(caption) : menu->addMenu(caption);
            sub->setObjectName(QString::fromStdString(item->name()));
            action = sub->menuAction();
            addMenuItems(item->items(), sub);
        } else {
            action = bar ? bar->addAction(caption) : menu->addAction(caption);
            // Only items without children run a click handler; a sub-menu's action just opens it.
            // The lambda holds the bare item pointer, so the item must live as long as the action.
            connect(action, &QAction::triggered, this,
                    [item] { fromUser([item] { item->click(); }); });
        }
        action->setObjectName(QString::fromStdString(item->name()));
        actions_.emplace_back(item, action);
    }
}

void FormWindow::syncMenu() {
    // A parent's change reaches every item below it, so the whole (small) menu is brought up to
    // date at once.
    for (const auto& [item, action] : actions_) {
        if (action->isEnabled() != item->effectiveEnabled()) {
            action->setEnabled(item->effectiveEnabled());
        }
    }
}

Qt::WindowFlags FormWindow::wantedFlags() const {
    // CustomizeWindowHint switches off the default title bar hints, so the window gets just what
    // is added below. A Single border with a close box but no minimize box ends up with title,
    // system menu and close button. With border None both boxes are ignored.
    Qt::WindowFlags flags = Qt::CustomizeWindowHint;
    switch (form_.border()) {
    case tk::Form::Border::None:
        flags |= Qt::Window | Qt::FramelessWindowHint;
        break;
    case tk::Form::Border::Dialog:
        flags |= Qt::Dialog | Qt::WindowTitleHint;
        break;
    case tk::Form::Border::Single:
        flags |= Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
        break;
    }
    if (form_.hasMinimizeBox() && form_.border() != tk::Form::Border::None) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    if (form_.hasCloseBox() && form_.border() != tk::Form::Border::None) {
        flags |= Qt::WindowCloseButtonHint;
    }
    if (form_.stayOnTop()) {
        flags |= Qt::WindowStaysOnTopHint;
    }
    return flags;
}

void FormWindow::syncForm() {
    const Qt::WindowFlags flags = wantedFlags();
    // Compared with the flags last applied, because setting them on every model change would hide
    // and show the window again each time.
    if (!flagsApplied_ || flags != appliedFlags_) {
        setWindowFlags(flags); // hides the window; the visibility step below shows it again
        appliedFlags_ = flags;
        flagsApplied_ = true;
    }
    if (windowTitle() != toQString(form_.caption())) {
        setWindowTitle(toQString(form_.caption()));
    }
    const QFont font = toQFont(form_.font());
    if (client_->font() != font) {
        client_->setFont(font);
    }
    const QColor background = toQColor(form_.background(), ColorUse::Background);
    if (client_->palette().color(QPalette::Window) != background) {
        QPalette p = client_->palette();
        p.setColor(QPalette::Window, background);
        client_->setPalette(p);
    }
    // A menu bar can wrap onto more rows in a narrow window, so its height is asked for at the
    // client width, with the size hint used when that gives nothing positive. The bar's height is
    // added on top of the client size: a 400 x 300 client under a 22 pixel bar starts at y = 22 in
    // a window fixed at 400 x 322.
    const int menuHeight = menuBar_ ? menuBar_->heightForWidth(form_.clientWidth()) : 0;
    if (menuBar_) {
        menuBar_->setGeometry(0, 0, form_.clientWidth(),
                              menuHeight > 0 ? menuHeight : menuBar_->sizeHint().height());
    }
    const int top = menuBar_ ? menuBar_->height() : 0;
    client_->setGeometry(0, top, form_.clientWidth(), form_.clientHeight());
    setFixedSize(form_.clientWidth(), top + form_.clientHeight());

    // Visibility is settled last, so that the window has its final flags and size when it appears.
    // isVisible() is also false after a change of flags, which makes this branch show the window
    // again.
    if (form_.visible() && !isVisible()) {
        // Only the first showing centres the window. Later ones, including those after a change of
        // flags, leave placed_ set and do not centre it again.
        const bool first = !placed_;
        if (first) {
            centreOnScreen();
            placed_ = true;
        }
        show();
        if (first) {
            centreOnScreen(); // again, now that the frame's size is known
        }
        if (QGuiApplication::platformName() != "offscreen") { // it cannot stack windows
            raise();
            activateWindow();
        }
    } else if (!form_.visible() && isVisible()) {
        hide();
    }
}

void FormWindow::centreOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    // The available area leaves out panels and task bars and need not start at 0, hence the added
    // x and y. In an area of 1920 x 1040 at the origin, a window of 400 x 340 with its frame goes
    // to (760, 350).
    const QRect area = screen->availableGeometry();
    const QSize outer = frameGeometry().size();
    move(area.x() + (area.width() - outer.width()) / 2,
         area.y() + (area.height() - outer.height()) / 2);
}

void FormWindow::closeEvent(QCloseEvent* event) {
    // Once the program ends, a close is no user's: the window goes, the model is not asked.
    const auto* platform = dynamic_cast<const QtPlatform*>(&tk::platform());
    // Under a platform of another type the cast gives null, and the close is treated as the
    // user's.
    if (platform != nullptr && platform->quitRequested()) {
        event->accept();
        return;
    }
    // A user's close: the window never closes itself; the model runs its close handler and hides
    // the form when that succeeds. Without a close box the form is left only by its own buttons,
    // and Alt+F4 does nothing.
    event->ignore();
    if (form_.hasCloseBox()) {
        fromUser([this] { form_.close(); });
    }
}

// The first form marked as main wins, and without a mark the first form does. An empty list leaves
// the platform untouched. The pointers in `forms` must not be null. The returned vector owns the
// windows, including the one whose pointer the platform receives.
std::vector<std::unique_ptr<FormWindow>> renderForms(const std::vector<tk::Form*>& forms,
                                                     QtPlatform* platform) {
    std::vector<std::unique_ptr<FormWindow>> windows;
    windows.reserve(forms.size());
    FormWindow* main = nullptr;
    for (tk::Form* form : forms) {
        windows.push_back(std::make_unique<FormWindow>(*form));
        addNightKey(windows.back().get());
        if (form->isMainForm() && main == nullptr) {
            main = windows.back().get();
        }
    }
    if (main == nullptr && !windows.empty()) {
        main = windows.front().get();
    }
    if (platform != nullptr && main != nullptr) {
        platform->setMainForm(&main->model(), main);
    }
    return windows;
}

} // namespace vantiro::qt
