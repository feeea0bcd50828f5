#include "cc2/installation/TeamClass.h"

#include "model/VehicleTeamClass.h"

void TeamClass::Init()
{
    ClassIndex = -1;
    LongDescription.clear();
    LongName.clear();
    ShortDescription.clear();
    ShortName.clear();
    Nationality = QStringLiteral("US");
    Value = 0;
    Style = 0;
    ReqType = 0;
    LargeIcon.reset();
    MemberCount = 0;
    Vehicle = std::make_shared<VehicleTeamClass>();
    Vehicle->Init();
    AlreadyInWindow = nullptr;
}
