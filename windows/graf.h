#pragma once

#include "windows/workwindow.h"

// The graph of influences with the root problems in red.
class CGraf : public CWorkWindow {
    Q_OBJECT
public:
    explicit CGraf(CSharedState& frame);

protected:
    bool OnCreate() override;
    void OnClose() override;
};
