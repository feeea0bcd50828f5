// The two built-in default sets of the preferences. Start-up and the restore
// buttons of the preferences dialog use them.
#include "app/App.h"

void App::InitSpriteColorsWithKorvelsSettings()
{
    gColorShadow = 0x4EE0;
    gColorTransparency = 0x7FFF;
    gColorFillarea = 0x7D91;
    gColor2ndShadow = 0x7FE1;
}

void App::InitCC5InfixesWithKorvelsSettings()
{
    gInfixCC5Hull = QStringLiteral("hull");
    gInfixCC5Turret = QStringLiteral("turr");
}
