#pragma once

#include "model/VehicleTeamClass.h"
#include "support/AppFixture.h"

#include <QFile>
#include <QFileInfo>
#include <memory>

// App with scripted dialogs, a temporary folder and a fresh vehicle set, for
// the tests of the files a vehicle set is read from and written to.
class VehicleSetFixture : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        set = std::make_shared<VehicleTeamClass>();
        set->Init();
    }

    // Writes bytes to a file of that name in the temporary folder; returns
    // its absolute path.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = tempPath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            ADD_FAILURE() << "cannot write " << path.toStdString();
        return QFileInfo(path).absoluteFilePath();
    }

    static QByteArray readFile(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    VehicleTeamPtr set;
};
