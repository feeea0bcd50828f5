#pragma once

#include "app/App.h"
#include "app/MenuBar1.h"
#include "app/WindowPlacementUi.h"
#include "platform/ScriptedUiServices.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

// Every test of the widget programs finds the application as the one before
// found it: what a test leaves behind is taken away before the next starts.
//
// - A window the test built and left is deleted, not closed (no save
//   question, no quit): a one-instance window (the palette, the team list,
//   the hotpoint table, the progress window, the default editor window)
//   is held by its accessor through a QPointer, which builds it anew.
// - A window the test found and showed is hidden again.
// - The shared menu items get back their captions, enabled states and
//   application-level commands.
//
// The windows of a test are looked at only once its fixture is gone, so a
// window the fixture owns is never deleted twice. A window a test leaves on
// screen would lend its frame margins to the windows the next test places
// (frameMarginsOf), keep the program running when the next test closes its
// last window, or take the next test's commands as the front window; a
// caption or an enabled state left would be read by the next test's menus.
class LeftoverCleanup : public ::testing::EmptyTestEventListener {
public:
    // What the program has for its whole run from its start on: the shared
    // menu bar and the watch that keeps every window on its screen as it
    // comes there. Built before the first test, so that no test finds them
    // or not depending on what ran before it.
    void OnTestProgramStart(const ::testing::UnitTest&) override
    {
        MenuBar1::instance();
        watchWindowsComingOnScreen();
    }

    void OnTestStart(const ::testing::TestInfo&) override
    {
        windows_.clear();
        for (QWidget* w : QApplication::topLevelWidgets())
            windows_.insert(w, {w, w->isVisible()});
        items_.clear();
        handlers_.clear();
        MenuBar1& bar = MenuBar1::instance();
        for (QAction* a : menuItems()) {
            items_.push_back({a, a->text(), a->isEnabled(), a->isVisible(), a->isChecked()});
            if (bar.hasApplicationHandler(a->objectName()))
                handlers_.insert(a->objectName(), bar.applicationHandler(a->objectName()));
        }
        quitOnLastWindowClosed_ = QApplication::quitOnLastWindowClosed();
    }

    void OnTestEnd(const ::testing::TestInfo&) override
    {
        // Whatever a window still asks or reports as it goes (a cell edit
        // it finishes) goes to the test's UiServices, else is answered as
        // cancelled: never a dialog, never an App without its UiServices.
        UiServices* testUi = nullptr;
        try {
            testUi = &App::instance().ui();
        } catch (const std::logic_error&) {
        }
        ScriptedUiServices quiet;
        App::instance().setUi(testUi ? testUi : &quiet);
        // The windows the test closed that are still to go, first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (int open = 0; open < 16 && QApplication::activePopupWidget(); ++open)
            QApplication::activePopupWidget()->close();

        std::vector<QPointer<QWidget>> left;
        for (QWidget* w : QApplication::topLevelWidgets())
            left.emplace_back(w);
        for (const QPointer<QWidget>& w : left) {
            if (!w)
                continue; // went with a window deleted before it
            const auto found = windows_.constFind(w.data());
            const bool foundByTheTest = found != windows_.constEnd() && found->window == w;
            if (!foundByTheTest && isUserWindow(w))
                delete w.data();
            else if (w->isVisible() && !(foundByTheTest && found->visible))
                w->hide();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        App::instance().setUi(testUi);
        windows_.clear();

        MenuBar1& bar = MenuBar1::instance();
        for (const ItemState& item : items_) {
            if (!item.action)
                continue;
            item.action->setText(item.text);
            item.action->setEnabled(item.enabled);
            item.action->setVisible(item.visible);
            item.action->setChecked(item.checked);
        }
        for (QAction* a : menuItems()) {
            const QString name = a->objectName();
            const auto handler = handlers_.constFind(name);
            if (handler != handlers_.constEnd())
                bar.AddMenuHandler(name, handler.value());
            else if (bar.hasApplicationHandler(name))
                bar.RemoveMenuHandler(name);
        }
        items_.clear();
        handlers_.clear();
        QApplication::setQuitOnLastWindowClosed(quitOnLastWindowClosed_);
    }

private:
    struct WindowState {
        QPointer<QWidget> window;  // gone when the window was, whatever comes at its address
        bool visible;
    };
    struct ItemState {
        QPointer<QAction> action;
        QString text;
        bool enabled;
        bool visible;
        bool checked;
    };

    // Every item of the menu bar, menu and submenu titles included.
    static QList<QAction*> menuItems()
    {
        QList<QAction*> items;
        for (QMenu* menu : MenuBar1::instance().menus()) {
            items << menu->menuAction();
            for (QMenu* sub : menu->findChildren<QMenu*>())
                items << sub->menuAction();
        }
        items << MenuBar1::instance().findChildren<QAction*>(Qt::FindDirectChildrenOnly);
        return items;
    }

    QHash<const QWidget*, WindowState> windows_;  // the top-level windows at the start
    std::vector<ItemState> items_;
    QHash<QString, MenuBar1::MenuHandler> handlers_;
    bool quitOnLastWindowClosed_ = true;
};
