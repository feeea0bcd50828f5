#pragma once

#include <QMainWindow>
#include <QString>
#include <vector>

class QTreeWidget;
class VehicleTeamClass;

// The read-only list of what a vehicle set holds: one row per shadow or
// texture set with pictures. There is at most one information window; its
// rows are a snapshot taken when View "Information" was chosen.
class WindowInformation : public QMainWindow {
    Q_OBJECT
public:
    // The one information window, created hidden when none is open.
    static WindowInformation* instance();
    // The open window, or null; never creates one.
    static WindowInformation* existing();

    // The arguments of one AddEntry call.
    struct Entry {
        int ccVersion = 0;
        int isTexture = 0;
        int view = 0;
        QString headerId;
        int animations = 0;
        int animationLength = 0;
        int pictures = 0;
        QString fullPath;
    };
    // The rows describing a vehicle set, in list order; none for no set.
    static std::vector<Entry> entriesFor(const VehicleTeamClass* vehicle);

    // Appends one row at the end of the list.
    void AddEntry(int ccVersion, int isTexture, int view, const QString& headerId, int animations,
                  int animationLength, int pictures, const QString& fullPath);
    void AddEntry(const Entry& e)
    {
        AddEntry(e.ccVersion, e.isTexture, e.view, e.headerId, e.animations, e.animationLength, e.pictures,
                 e.fullPath);
    }
    // Shows the window in front and lists the given set anew.
    void showEntriesFor(const VehicleTeamClass* vehicle);

    QTreeWidget* ListBoxInfo = nullptr;

    static constexpr int ColumnCount = 8;
    static constexpr int ListWidth = 400;
    static constexpr int ListHeight = 150;

    bool _FileClose_Action();

private:
    WindowInformation();
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void ListBoxInfo_Open();
    void AddMenuHandlers();

    Qt::Alignment columnAlignment_[ColumnCount] = {};
};
