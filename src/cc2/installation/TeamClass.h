#pragma once

#include "platform/Picture.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class VehicleTeamClass;

// One team slot of a CC2 installation: the team's names and numbers from the
// game's "Teams" list, the team's own vehicle graphics set, and the editor
// window open on the team, if any. App keeps 151 of them in gTeams, made once
// at start-up and refilled in place by every installation load.
class TeamClass {
public:
    QString LongDescription;   // kept at its default
    int ClassIndex = 0;        // kept at its default
    QString ShortName;
    QString LongName;
    QString ShortDescription;
    QString Nationality;
    int Style = 0;
    int ReqType = 0;
    int Value = 0;
    PicturePtr LargeIcon;      // kept at its default
    int MemberCount = 0;
    // The team's own vehicle set, made by Init and refilled in place by the
    // loaders; nothing replaces it afterwards.
    std::shared_ptr<VehicleTeamClass> Vehicle;
    // The editor window open on this team (a WindowEditing). A closed window
    // clears itself from the link, so a link is never a dangling window.
    QPointer<QObject> AlreadyInWindow;

    TeamClass() = default;
    TeamClass(const TeamClass&) = delete;
    TeamClass& operator=(const TeamClass&) = delete;

    // Resets every field; Vehicle becomes a new, initialised vehicle set.
    void Init();
};
