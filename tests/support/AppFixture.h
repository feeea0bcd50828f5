#pragma once

#include "app/App.h"
#include "platform/ScriptedUiServices.h"
#include "prefs/PreferencesFolders.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// A test with the one App object at its start values, wired to a fresh
// scripted UiServices, a temporary folder for files, and empty folders of
// its own for the settings file (settingsFolder is the user's folder). The
// windows and menu items a test leaves are taken away after every test of
// the widget programs, whatever its fixture (LeftoverCleanup).
class AppFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui = std::make_unique<ScriptedUiServices>();
        App::instance().SetStartValues();
        App::instance().setUi(ui.get());
        ASSERT_TRUE(tempDir.isValid());
        previousUserFolder_ = PreferencesFolders::userFolder();
        previousProgramFolder_ = PreferencesFolders::programFolder();
        PreferencesFolders::redirect(settingsFolder.path(), programFolder.path());
    }
    void TearDown() override
    {
        PreferencesFolders::redirect(previousUserFolder_, previousProgramFolder_);
        App::instance().setUi(nullptr);
    }

    App& app() { return App::instance(); }
    QString tempPath(const QString& name) const { return tempDir.filePath(name); }

    std::unique_ptr<ScriptedUiServices> ui;
    QTemporaryDir tempDir;
    QTemporaryDir settingsFolder;
    QTemporaryDir programFolder;

private:
    QString previousUserFolder_;
    QString previousProgramFolder_;
};
