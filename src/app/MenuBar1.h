#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>
#include <functional>
#include <vector>

class QAction;
class QKeyEvent;
class QMenu;
class QMenuBar;
class QWidget;

// The one menu bar of the program: six menus (File, Edit, View, Actions,
// Archives, Windows) with 85 named items. There is no global menu bar on this
// platform, so MenuBar1 owns ONE set of named QActions and QMenus, and every
// window that carries the menu builds its own QMenuBar from those same
// objects: a caption or an enabled state set once is seen in every window.
//
// How a window uses it
// --------------------
//   // while the window is built:
//   MenuBar1& bar = MenuBar1::instance();
//   bar.installOn(this);                             // this window shows the menu bar
//   bar.AddMenuHandler(this, "FileSave", [this] { return _FileSave_Action(); });
//   bar.SetEnableMenuItems(this, [this] { Event_EnableMenuItems(); });
//
//   // in Event_EnableMenuItems, set single items by name:
//   MenuBar1::instance().item("FileSave")->setEnabled(wVehicle && changed);
//
//   // the rule runs by itself wherever an item's state is used (a menu
//   // opening, a shortcut's key, a dispatch), so a change of the window's
//   // state needs no announcing; to set the states at once:
//   MenuBar1::instance().EnableMenuItems();
//
//   // captions are shared too:
//   MenuBar1::instance().item("FileSaveAs")->setText("Save as (CC2)...");
//
// A window's bindings and its enabling hook are dropped when the window is
// destroyed. Application-level handlers (the 14 commands of App) are bound
// with AddMenuHandler(name, handler) once at start-up.
//
// Dispatch: a triggered item goes to the handler the front window bound
// under its name, else to the application-level handler; an item with
// neither does nothing (it is disabled anyway). The front window is the most
// recently activated visible window that is not a floating tool window (the
// tool palette and other Qt::Tool windows float above it and never become
// the front window).
//
// Enabling: before any menu opens, whenever the front window changes, right
// before an item is dispatched, and when a key that may be a shortcut is
// pressed (before its shortcut is looked up; its dispatch then runs no
// second pass: one pass a key press), every command item is enabled
// exactly when a handler is bound to its name in the front window or at
// application level (FileQuit counts as bound: it quits); menu and submenu
// titles are enabled. Then the front window's enabling hook sets the items
// it has rules for. Keyboard shortcuts are application-wide, so the menu's
// shortcuts work from every window, also from those without a menu bar of
// their own.
class MenuBar1 : public QObject {
    Q_OBJECT
public:
    using MenuHandler = std::function<bool()>;
    using EnablingHook = std::function<void()>;
    using FinishingHook = std::function<void()>;

    enum class ItemKind { MenuTitle, SubmenuTitle, Separator, Command, Preferences, Quit, About };

    // The accessor: builds the bar on first use and returns the same object
    // from then on.
    static MenuBar1& instance();
    // Releases the shared instance at the end of the run.
    static void release();

    // ---- lookup by name, anywhere in the bar. Menu and submenu titles are
    // found as their menu's action. The first of two items of one name is
    // returned. Nothing for an unknown name.
    QAction* item(const QString& name) const;
    QMenu* menu(const QString& name) const;
    ItemKind kindOf(const QAction* action) const;
    // The six menus, in order.
    const QVector<QMenu*>& menus() const { return menus_; }

    // ---- showing the bar in a window: a new QMenuBar holding the shared
    // menus, set as the window's menu bar (QMainWindow::setMenuBar, the
    // window's layout's menu bar, or a plain child at the top).
    QMenuBar* installOn(QWidget* window);

    // ---- binding of handlers by item name
    void AddMenuHandler(const QString& itemName, MenuHandler handler);
    void AddMenuHandler(QWidget* window, const QString& itemName, MenuHandler handler);
    void SetEnableMenuItems(QWidget* window, EnablingHook hook);
    // What a window does with input still in progress (a value typed into a
    // list cell and not yet entered) before a command runs: it enters it,
    // as Return would. Runs in every dispatch of an enabled item, right
    // before its handler, so the command sees the value; a disabled item,
    // a menu that opens and a key that is no command leave the input as it
    // is. The window's enabling hook counts what the input, once entered,
    // would change, so an item shows as its command will act.
    void SetFinishInput(QWidget* window, FinishingHook hook);
    // Takes an application-level binding away again (tests).
    void RemoveMenuHandler(const QString& itemName);
    bool hasApplicationHandler(const QString& itemName) const;
    MenuHandler applicationHandler(const QString& itemName) const;
    bool hasWindowHandler(QWidget* window, const QString& itemName) const;

    // ---- the front window and the enabling pass
    QWidget* frontWindow() const;
    // Makes a window the front window at once (also done for every window
    // the platform activates).
    void setFrontWindow(QWidget* window);
    void EnableMenuItems();

    // Runs the handler of an item as a choice of it would: enabling first
    // (unless the shortcut's key has just run it), then, for an enabled
    // item, the front window's finishing hook and its handler, else the
    // application's handler. Returns false when nothing ran (the item is
    // disabled or unbound, or a modal dialog waits for its answer).
    bool dispatch(const QString& itemName);

    // What choosing Quit does; set by start-up (the quit sequence).
    void setQuitAction(std::function<void()> quit) { quit_ = std::move(quit); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MenuBar1();
    ~MenuBar1() override;

    struct WindowBindings {
        QHash<QString, MenuHandler> handlers;
        EnablingHook enabling;
        FinishingHook finishing;
    };

    // The builders of the six menus, in bar order.
    void Untitled1();
    void Untitled2();
    void Untitled3();
    void Untitled4();
    void Untitled5();
    void Untitled6();
    struct ItemRow;
    void buildMenu(const char* titleName, const char* titleCaption, const ItemRow* rows, int count);
    // A key press that is one of the bar's shortcuts, and that the widget
    // receiving it does not take for itself (Ctrl+Z in a text field).
    bool isShortcutKey(QKeyEvent& key, QWidget* receiver);
    // The front window finishes the input it has in progress.
    void finishFrontInput();
    WindowBindings& bindingsOf(QWidget* window);
    void forgetWindow(QObject* window);

    QVector<QMenu*> menus_;
    QHash<QString, QMenu*> menuByName_;
    std::vector<QAction*> allItems_;                // every item, in build order
    QList<QAction*> shortcutItems_;                 // the items with a shortcut
    bool probingShortcut_ = false;                  // a key is offered to its receiver
    const QEvent* keyInHand_ = nullptr;             // the ShortcutOverride on its way up
    bool keyPassRan_ = false;                       // the key's enabling pass waits for its dispatch
    QHash<QString, QAction*> itemByName_;           // first item of each name
    QHash<const QAction*, ItemKind> kinds_;
    QHash<QString, MenuHandler> appHandlers_;
    QHash<QObject*, WindowBindings> windowBindings_;
    std::vector<QPointer<QWidget>> activation_;     // oldest first
    std::function<void()> quit_;
};
