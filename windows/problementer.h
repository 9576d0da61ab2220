#pragma once

#include "windows/workwindow.h"

// The window in which the user types the problems, one numbered row each.
class CProblemEnteR : public CWorkWindow {
    Q_OBJECT
public:
    explicit CProblemEnteR(CSharedState& frame);

    void OnFinishInput();

protected:
    bool OnCreate() override;
    void OnClose() override;
};
