#pragma once

#include "formats/textures/TextureTestBytes.h"
#include "model/VehicleTeamClass.h"
#include "support/AppFixture.h"

#include <QFile>
#include <memory>

// App with scripted dialogs, a temporary folder and a fresh vehicle set.
class TextureFixture : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        set = std::make_shared<VehicleTeamClass>();
        set->Init();
    }

    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = tempPath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            ADD_FAILURE() << "cannot write " << path.toStdString();
        return path;
    }

    static QByteArray readFile(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Nothing was shown at all.
    void expectNothingShown() const
    {
        EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join(" | ").toStdString();
        EXPECT_TRUE(ui->questions.isEmpty());
        EXPECT_TRUE(ui->openRequests.empty());
        EXPECT_TRUE(ui->saveRequests.empty());
    }

    std::shared_ptr<VehicleTeamClass> set;
};
