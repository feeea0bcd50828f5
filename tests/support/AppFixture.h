#pragma once

#include "app/App.h"
#include "platform/ScriptedUiServices.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// A test with the one App object at its start values, wired to a fresh
// scripted UiServices, and a temporary folder for files.
class AppFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui = std::make_unique<ScriptedUiServices>();
        App::instance().SetStartValues();
        App::instance().setUi(ui.get());
        ASSERT_TRUE(tempDir.isValid());
    }
    void TearDown() override { App::instance().setUi(nullptr); }

    App& app() { return App::instance(); }
    QString tempPath(const QString& name) const { return tempDir.filePath(name); }

    std::unique_ptr<ScriptedUiServices> ui;
    QTemporaryDir tempDir;
};
