#include "app/MenuBar1.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QWidget>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {
MenuBar1* theMenuBar = nullptr;
const char* const shortcutsTag = "umbrakMenuShortcuts";

using Kind = MenuBar1::ItemKind;
} // namespace

// One row of a menu, top to bottom. parent is the submenu title the item
// belongs to, or nothing for the menu itself. shortcut: nullptr = not set,
// "" = none, "Cmd+K" = Ctrl and the key K.
struct MenuBar1::ItemRow {
    const char* name;
    const char* caption;
    const char* shortcut;
    ItemKind kind;
    const char* parent;
};

MenuBar1& MenuBar1::instance()
{
    if (!theMenuBar) {
        auto* bar = new MenuBar1();
        theMenuBar = bar; // stored only once complete
    }
    return *theMenuBar;
}

void MenuBar1::release()
{
    delete theMenuBar;
    theMenuBar = nullptr;
}

MenuBar1::MenuBar1()
{
    Untitled1();
    Untitled2();
    Untitled3();
    Untitled4();
    Untitled5();
    Untitled6();
    if (qApp)
        qApp->installEventFilter(this);
}

MenuBar1::~MenuBar1()
{
    if (qApp)
        qApp->removeEventFilter(this);
    // The menus are widgets without a parent; the command actions are our
    // children and go with us.
    for (QMenu* m : menus_)
        delete m;
}

void MenuBar1::Untitled1()
{
    static const ItemRow rows[] = {
        {"FileSelectCC2Installation", "Select the CC2 installation...", "", Kind::Command, nullptr},
        {"FileLoadEntireCC2Files", "Load all CC2 vehicle related files...", "", Kind::Command, nullptr},
        {"UntitledMenu10", "-", nullptr, Kind::Separator, nullptr},
        {"FileNew", "New editing window...", "Cmd+N", Kind::Command, nullptr},
        {"FileLoadSingleCC2File", "Load single CC2 Txtr/Shadow combination...", "", Kind::Command, nullptr},
        {"FileLoadSingleCC3File", "Load single CC3 NNH/NSD/ZSD combination...", "", Kind::Command, nullptr},
        {"FileLoadSingleCC4File", "Load single CC4/5/M/6 TEX/SPR combination...", "", Kind::Command, nullptr},
        {"FileSave", "Save", "Cmd+S", Kind::Command, nullptr},
        {"FileSaveAs", "Save as...", "", Kind::Command, nullptr},
        {"FileExport", "Export", nullptr, Kind::SubmenuTitle, nullptr},
        {"ExportShadowTARGA", "Export shadow as 16-bit TARGA...", "", Kind::Command, "FileExport"},
        {"ExportHullTARGA", "Export hull as 16-bit TARGA...", "", Kind::Command, "FileExport"},
        {"ExportTurretTARGA", "Export turret as 16-bit TARGA...", "", Kind::Command, "FileExport"},
        {"ExportScreenshotTARGA", "Export screenshot as 16-bit TARGA...", "", Kind::Command, "FileExport"},
        {"FileClose", "Close", "Cmd+W", Kind::Command, nullptr},
        {"UntitledMenu9", "-", nullptr, Kind::Separator, nullptr},
        {"FileLoadCC2hotpoints", "Load CC2 hotpoint table from EXE/appl...", "", Kind::Command, nullptr},
        {"FileSaveCC2hotpoints", "Save CC2 hotpoint table to EXE/appl", "", Kind::Command, nullptr},
        {"FileSaveCC2hotpointsAs", "Save CC2 hotpoint table as...", "", Kind::Command, nullptr},
        {"UntitledMenu1", "-", nullptr, Kind::Separator, nullptr},
        {"FilePreferences", "Preferences", "", Kind::Preferences, nullptr},
        {"FileQuit", "Quit", "Cmd+Q", Kind::Quit, nullptr},
    };
    buildMenu("FileMenu", "&File", rows, int(std::size(rows)));
}

void MenuBar1::Untitled2()
{
    static const ItemRow rows[] = {
        {"EditUndo", "&Undo", "Cmd+Z", Kind::Command, nullptr},
        {"UntitledMenu0", "-", nullptr, Kind::Separator, nullptr},
        {"EditCut", "Cu&t", "Cmd+X", Kind::Command, nullptr},
        {"EditCopy", "&Copy", "Cmd+C", Kind::Command, nullptr},
        {"EditPaste", "&Paste", "Cmd+V", Kind::Command, nullptr},
        {"EditFreistellen", "Trim", "Cmd+Y", Kind::Command, nullptr},
        {"EditClear", "Clear", "", Kind::Command, nullptr},
        {"UntitledMenu0", "-", nullptr, Kind::Separator, nullptr},
        {"EditSelectAll", "Select &all", "Cmd+A", Kind::Command, nullptr},
        {"EditUnselect", "Unselect", "", Kind::Command, nullptr},
        {"UntitledMenu8", "-", nullptr, Kind::Separator, nullptr},
        {"EditHullTexture", "Edit hull texture", nullptr, Kind::SubmenuTitle, nullptr},
        {"EditCopyHull", "Copy hull", "", Kind::Command, "EditHullTexture"},
        {"EditPasteHull", "Paste hull", "", Kind::Command, "EditHullTexture"},
        {"EditPasteAllHull", "Paste to all hull textures", "", Kind::Command, "EditHullTexture"},
        {"EditTurretTexture", "Edit turret texture", nullptr, Kind::SubmenuTitle, nullptr},
        {"EditCopyTurret", "Copy turret", "", Kind::Command, "EditTurretTexture"},
        {"EditPasteTurret", "Paste turret", "", Kind::Command, "EditTurretTexture"},
        {"EditPasteAllTurret", "Paste to all turret textures", "", Kind::Command, "EditTurretTexture"},
        {"EditCopyScreenshot", "Copy screenshot", "", Kind::Command, nullptr},
    };
    buildMenu("EditMenu", "&Edit", rows, int(std::size(rows)));
}

void MenuBar1::Untitled3()
{
    static const ItemRow rows[] = {
        {"ViewInformation", "Information", "Cmd+I", Kind::Command, nullptr},
        {"ViewAtHundredPercentage", "View at 100%", "Cmd+#", Kind::Command, nullptr},
        {"ViewZoomIn", "Zoom in", "Cmd++", Kind::Command, nullptr},
        {"ViewZoomOut", "Zoom out", "Cmd+-", Kind::Command, nullptr},
        {"UntitledMenu7", "-", nullptr, Kind::Separator, nullptr},
        {"ViewSetrotationandrollingto0", "Set rotation and rolling to #0", "Cmd+0", Kind::Command, nullptr},
        {"UntitledMenu6", "-", nullptr, Kind::Separator, nullptr},
        {"ViewTakeAsDefault", "Take this window's position as default", "", Kind::Command, nullptr},
    };
    buildMenu("ViewMenu", "View", rows, int(std::size(rows)));
}

void MenuBar1::Untitled4()
{
    static const ItemRow rows[] = {
        {"ActionsConvertCC2CC3", "Convert all NORMAL && ZOOMED shadows CC2 -> CC3", "", Kind::Command, nullptr},
        {"ActionsConvertCC2CC4", "Convert all NORMAL shadows CC2 -> CC4", "", Kind::Command, nullptr},
        {"ActionsConvertCC3CC2", "Convert all NORMAL && ZOOMED shadows CC3 -> CC2", "", Kind::Command, nullptr},
        {"ActionsConvertCC3CC4", "Convert all NORMAL shadows CC3 -> CC4", "", Kind::Command, nullptr},
        {"ActionsConvertCC4CC2", "Convert all NORMAL shadows CC4 -> CC2", "", Kind::Command, nullptr},
        {"ActionsConvertCC4CC3", "Convert all NORMAL shadows CC4 -> CC3", "", Kind::Command, nullptr},
        {"UntitledMenu5", "-", nullptr, Kind::Separator, nullptr},
        {"ActionsSolidToShadow", "Set all solid colors to shadow (NORMAL)", "", Kind::Command, nullptr},
        {"ActionsClearShadows", "Clear all shadows (NORMAL)", "", Kind::Command, nullptr},
        {"ActionsCopyZoomedToNormal", "Copy all ZOOMED shadows to NORMAL shadows", "", Kind::Command, nullptr},
        {"ActionsCopyNormalToZoomed", "Copy all NORMAL shadows to ZOOMED shadows", "", Kind::Command, nullptr},
        {"UntitledMenu4", "-", nullptr, Kind::Separator, nullptr},
        {"ActionsEqualizeShadows", "Enlarge all NORMAL shadows to same size", "", Kind::Command, nullptr},
        {"ActionsMinimizeShadows", "Minimize all NORMAL shadows", "", Kind::Command, nullptr},
        {"ActionsResizeShadow", "Resize shadow graphics...", "", Kind::Command, nullptr},
        {"ActionsShrinkShadow", "Shrink / blow-up shadow graphics...", "", Kind::Command, nullptr},
        {"ActionsRotateShadow", "Rotate / flip shadow graphics...", "", Kind::Command, nullptr},
    };
    buildMenu("ActionsMenu", "Actions", rows, int(std::size(rows)));
}

void MenuBar1::Untitled5()
{
    static const ItemRow rows[] = {
        {"ArchivesExtractAZP", "Extract AZP archive...", "", Kind::Command, nullptr},
        {"ArchivesRepackAZP", "Repack AZP archive...", "", Kind::Command, nullptr},
        {"UntitledMenu3", "-", nullptr, Kind::Separator, nullptr},
        {"ArchivesExtractZFX", "Extract ZFX archive...", "", Kind::Command, nullptr},
        {"ArchivesRepackZFX", "Repack ZFX archive...", "", Kind::Command, nullptr},
        {"UntitledMenu2", "-", nullptr, Kind::Separator, nullptr},
        {"ConvertCC3toCC4", "Convert CC3 shadow NSD into CC4/5/M shadow SPR...", "", Kind::Command, nullptr},
        {"ConvertCC4toCC3", "Convert CC4/5/M shadow SPR into CC3 shadow NSD...", "", Kind::Command, nullptr},
    };
    buildMenu("ArchivesMenu", "Archives", rows, int(std::size(rows)));
}

void MenuBar1::Untitled6()
{
    static const ItemRow rows[] = {
        {"MenuShowTools", "Show tools", "", Kind::Command, nullptr},
        {"MenuShowVehicleTeamlist", "Show CC2 vehicle team list", "", Kind::Command, nullptr},
        {"MenuShowVehicleHotpointtable", "Show CC2 vehicle hotpoint table", "", Kind::Command, nullptr},
        {"AppleAboutme", "About Umbrak...", "", Kind::About, nullptr},
    };
    buildMenu("WindowsMenu", "Windows", rows, int(std::size(rows)));
}

namespace {
// "Cmd+" and one key: the platform's command modifier is Ctrl here.
QKeySequence shortcutFrom(const char* text)
{
    const QString s = QString::fromLatin1(text);
    if (!s.startsWith(QLatin1String("Cmd+")) || s.size() != 5)
        return {};
    const QChar key = s.at(4).toUpper();
    return QKeySequence(QKeyCombination(Qt::ControlModifier, Qt::Key(key.unicode())));
}
} // namespace

void MenuBar1::buildMenu(const char* titleName, const char* titleCaption, const ItemRow* rows, int count)
{
    auto* menu = new QMenu(QString::fromLatin1(titleCaption));
    menu->menuAction()->setObjectName(QString::fromLatin1(titleName));
    kinds_.insert(menu->menuAction(), ItemKind::MenuTitle);
    allItems_.push_back(menu->menuAction());
    itemByName_.insert(menu->menuAction()->objectName(), menu->menuAction());
    menuByName_.insert(menu->menuAction()->objectName(), menu);
    menus_.push_back(menu);
    connect(menu, &QMenu::aboutToShow, this, &MenuBar1::EnableMenuItems);

    for (int i = 0; i < count; ++i) {
        const ItemRow& row = rows[i];
        const QString name = QString::fromLatin1(row.name);
        const QString caption = QString::fromLatin1(row.caption);
        QMenu* parent = row.parent ? menuByName_.value(QString::fromLatin1(row.parent)) : menu;
        QAction* action = nullptr;
        if (row.kind == ItemKind::SubmenuTitle) {
            QMenu* sub = new QMenu(caption, parent);
            action = sub->menuAction();
            action->setObjectName(name);
            menuByName_.insert(name, sub);
        } else {
            // A separator's caption "-" only marks it: a separator with text
            // would be drawn as a section title showing the "-".
            action = new QAction(row.kind == ItemKind::Separator ? QString() : caption, this);
            action->setObjectName(name);
            action->setMenuRole(QAction::NoRole);
            if (row.kind == ItemKind::Separator) {
                action->setSeparator(true);
            } else {
                if (row.shortcut)
                    action->setShortcut(shortcutFrom(row.shortcut));
                if (!action->shortcut().isEmpty())
                    shortcutItems_.push_back(action);
                action->setShortcutContext(Qt::ApplicationShortcut);
                if (row.kind == ItemKind::Preferences)
                    action->setMenuRole(QAction::PreferencesRole);
                else if (row.kind == ItemKind::Quit)
                    action->setMenuRole(QAction::QuitRole);
                else if (row.kind == ItemKind::About)
                    action->setMenuRole(QAction::AboutRole);
                connect(action, &QAction::triggered, this, [this, name] { dispatch(name); });
            }
        }
        kinds_.insert(action, row.kind);
        allItems_.push_back(action);
        if (!itemByName_.contains(name))
            itemByName_.insert(name, action);
        parent->addAction(action);
    }
}

QAction* MenuBar1::item(const QString& name) const
{
    return itemByName_.value(name, nullptr);
}

QMenu* MenuBar1::menu(const QString& name) const
{
    return menuByName_.value(name, nullptr);
}

MenuBar1::ItemKind MenuBar1::kindOf(const QAction* action) const
{
    return kinds_.value(action, ItemKind::Command);
}

QMenuBar* MenuBar1::installOn(QWidget* window)
{
    auto* bar = new QMenuBar(window);
    for (QMenu* m : menus_)
        bar->addMenu(m);
    if (auto* main = qobject_cast<QMainWindow*>(window))
        main->setMenuBar(bar);
    else if (window->layout())
        window->layout()->setMenuBar(bar);
    return bar;
}

void MenuBar1::AddMenuHandler(const QString& itemName, MenuHandler handler)
{
    appHandlers_.insert(itemName, std::move(handler));
}

void MenuBar1::RemoveMenuHandler(const QString& itemName)
{
    appHandlers_.remove(itemName);
}

MenuBar1::WindowBindings& MenuBar1::bindingsOf(QWidget* window)
{
    if (!windowBindings_.contains(window))
        connect(window, &QObject::destroyed, this, &MenuBar1::forgetWindow);
    return windowBindings_[window];
}

void MenuBar1::forgetWindow(QObject* window)
{
    windowBindings_.remove(window);
}

void MenuBar1::AddMenuHandler(QWidget* window, const QString& itemName, MenuHandler handler)
{
    bindingsOf(window).handlers.insert(itemName, std::move(handler));
}

void MenuBar1::SetEnableMenuItems(QWidget* window, EnablingHook hook)
{
    bindingsOf(window).enabling = std::move(hook);
}

void MenuBar1::SetFinishInput(QWidget* window, FinishingHook hook)
{
    bindingsOf(window).finishing = std::move(hook);
}

void MenuBar1::finishFrontInput()
{
    QWidget* front = frontWindow();
    auto it = front ? windowBindings_.constFind(front) : windowBindings_.constEnd();
    if (it != windowBindings_.constEnd() && it->finishing) {
        const FinishingHook hook = it->finishing;
        hook();
    }
}

bool MenuBar1::hasApplicationHandler(const QString& itemName) const
{
    return appHandlers_.contains(itemName);
}

MenuBar1::MenuHandler MenuBar1::applicationHandler(const QString& itemName) const
{
    return appHandlers_.value(itemName);
}

bool MenuBar1::hasWindowHandler(QWidget* window, const QString& itemName) const
{
    auto it = windowBindings_.constFind(window);
    return it != windowBindings_.constEnd() && it->handlers.contains(itemName);
}

QWidget* MenuBar1::frontWindow() const
{
    for (auto it = activation_.rbegin(); it != activation_.rend(); ++it) {
        QWidget* w = it->data();
        if (!w || !w->isVisible())
            continue;
        const Qt::WindowType type = w->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen || type == Qt::Desktop)
            continue;
        // A floating window that handles no command of its own (the tool
        // palette, the team list) never becomes the front window.
        if (type == Qt::Tool && !windowBindings_.contains(w))
            continue;
        return w;
    }
    return nullptr;
}

void MenuBar1::setFrontWindow(QWidget* window)
{
    if (!window)
        return;
    window = window->window();
    activation_.erase(std::remove_if(activation_.begin(), activation_.end(),
                                     [window](const QPointer<QWidget>& p) { return !p || p == window; }),
                      activation_.end());
    activation_.emplace_back(window);
    EnableMenuItems();
}

bool MenuBar1::eventFilter(QObject* watched, QEvent* event)
{
    // The enabled states follow the state of the front window, whatever
    // changed it (a value typed into a list, an arrow button, a press on
    // the canvas, the clipboard): rather than every change announcing
    // itself, the enabling pass runs wherever an item's state is used. A
    // menu runs it before it opens (aboutToShow), a choice before it is
    // dispatched, and a shortcut's key before the shortcut map looks for an
    // enabled item of that key: Qt offers every key press to the focus
    // widget as a ShortcutOverride first. So each shortcut works exactly
    // when its item is enabled in an opened menu. Input still in progress
    // is left as it is: the window's enabling rule counts what it would
    // change, and only a command that runs enters it (dispatch).
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // The override travels from the focus widget up to its window, and
        // this filter sees it at each widget: the first one decides.
        if (!probingShortcut_ && watched->isWidgetType() && event != keyInHand_) {
            keyInHand_ = event;
            keyPassRan_ = false;
            if (isShortcutKey(*static_cast<QKeyEvent*>(event), static_cast<QWidget*>(watched))) {
                EnableMenuItems();
                keyPassRan_ = true;
            }
        }
        break;
    case QEvent::Shortcut:
        // The key found its item: the dispatch that follows relies on the
        // pass the key ran.
        keyInHand_ = nullptr;
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // The key went on as a key: whatever it enabled is used no more.
        keyInHand_ = nullptr;
        keyPassRan_ = false;
        break;
    default:
        break;
    }
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        // The shortcuts work from every window, with or without a menu bar:
        // a shortcut only fires while a widget that holds it is visible.
        auto* w = static_cast<QWidget*>(watched);
        const Qt::WindowType type = w->windowType();
        if (w->isWindow() && type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop
            && !w->property(shortcutsTag).toBool()) {
            w->setProperty(shortcutsTag, true);
            w->addActions(shortcutItems_);
        }
    }
    if (event->type() == QEvent::WindowActivate && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        if (w->isWindow() && w->windowType() != Qt::Popup)
            setFrontWindow(w);
    } else if (event->type() == QEvent::Hide && watched->isWidgetType()
               && static_cast<QWidget*>(watched)->isWindow()
               && static_cast<QWidget*>(watched)->windowType() != Qt::Popup) {
        EnableMenuItems();
    }
    return QObject::eventFilter(watched, event);
}

bool MenuBar1::isShortcutKey(QKeyEvent& key, QWidget* receiver)
{
    const QKeySequence pressed(key.keyCombination());
    const bool ofTheBar = std::any_of(shortcutItems_.begin(), shortcutItems_.end(), [&](const QAction* action) {
        return action->shortcuts().contains(pressed);
    });
    if (!ofTheBar)
        return false;
    // A text field keeps its own keys (undo, cut, copy, paste, select all):
    // asked first, it (or a widget it sits in) takes them, and no command
    // runs.
    QKeyEvent probe(QEvent::ShortcutOverride, key.key(), key.modifiers(), key.text(), key.isAutoRepeat(),
                    ushort(key.count()));
    probe.ignore();
    const QScopedValueRollback<bool> probing(probingShortcut_, true);
    QCoreApplication::sendEvent(receiver, &probe);
    return !probe.isAccepted();
}

void MenuBar1::EnableMenuItems()
{
    QWidget* front = frontWindow();
    const WindowBindings* frontBindings = nullptr;
    if (front) {
        auto it = windowBindings_.constFind(front);
        if (it != windowBindings_.constEnd())
            frontBindings = &*it;
    }
    for (QAction* action : allItems_) {
        switch (kinds_.value(action)) {
        case ItemKind::Separator:
            break;
        case ItemKind::MenuTitle:
        case ItemKind::SubmenuTitle:
            action->setEnabled(true);
            break;
        case ItemKind::Quit:
            action->setEnabled(true);
            break;
        default: {
            const QString name = action->objectName();
            action->setEnabled(appHandlers_.contains(name) || (frontBindings && frontBindings->handlers.contains(name)));
        }
        }
    }
    if (frontBindings && frontBindings->enabling) {
        const EnablingHook hook = frontBindings->enabling; // the hook may change the bindings
        hook();
    }
}

bool MenuBar1::dispatch(const QString& itemName)
{
    // A shortcut's key has just run the enabling pass: one pass a key.
    const bool enabledByKey = std::exchange(keyPassRan_, false);
    // The shortcuts also reach a modal dialog, but no command may run
    // beneath one: a Quit or a New in the middle of a save question, or a
    // second save from inside the save dialog. The menus of the windows the
    // dialog blocks cannot be opened either.
    if (QApplication::activeModalWidget())
        return false;
    if (!enabledByKey)
        EnableMenuItems();
    QAction* action = item(itemName);
    if (!action || !action->isEnabled())
        return false;
    // The command runs: input still in progress is entered first, so that
    // the command sees it. The enabling rule has counted it already.
    finishFrontInput();
    if (QWidget* front = frontWindow()) {
        auto it = windowBindings_.constFind(front);
        if (it != windowBindings_.constEnd()) {
            auto h = it->handlers.constFind(itemName);
            if (h != it->handlers.constEnd()) {
                const MenuHandler handler = *h;
                handler();
                return true;
            }
        }
    }
    auto h = appHandlers_.constFind(itemName);
    if (h != appHandlers_.constEnd()) {
        const MenuHandler handler = *h;
        handler();
        return true;
    }
    if (kinds_.value(action) == ItemKind::Quit && quit_) {
        const auto quit = quit_;
        quit();
        return true;
    }
    return false;
}
