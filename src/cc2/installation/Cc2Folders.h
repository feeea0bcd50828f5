#pragma once

#include <QString>

class App;

// The folders of the CC2 installation in force, for code that names many
// files in one folder: each folder is found once (one trailing "/" cut off
// the stored installation folder, as by every folder method of App), and the
// names are then joined as App's folder methods join them.
namespace Cc2Folders {

// The folder of the layout in force; empty when it is missing.
QString graphicsFolder(App& app);
QString texturesFolder(App& app);

// As App::gmGetCC2GraphicsTexturesFolder(name) with the textures folder found.
QString entryOrHome(const QString& folder, const QString& name);
// As App::gmGetCC2GraphicsFolder(name) with the graphics folder found.
QString readableFileOrHome(const QString& folder, const QString& name);

} // namespace Cc2Folders
