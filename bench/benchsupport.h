#pragma once

#include "common/sharedstate.h"
#include "platform/qtdesktop.h"

class QString;

// What every benchmark of windows shares with the tests: offscreen, fixed
// fonts, and settings, autosave and files in the given folder of its own.
void UseTestEnvironment(const QString& folder);

// The real disk, with the browser and the boxes left out; a question about
// unsaved changes is answered No.
class CQuietDesktop : public QtDesktop {
public:
    void messageBox(QWidget*, const QString&, const QString&, Icon) override {}
    Answer question(QWidget*, const QString&, const QString&, bool) override { return Answer::No; }
    void openInBrowser(const QString&) override {}
};

// The shared state without a main window around it.
class CBenchFrame final : public CSharedState {
public:
    void OpenDependTable() override {}
    bool CreateNewChild(CWorkWindow* window, const QString& title) override;
    QWidget* FrameWidget() override { return nullptr; }
};
