#pragma once

#include <QWidget>

class CGraf;
class CWorkWindow;

// What the work windows and the commands ask of the main frame: that it open
// or bring up a window. The field itself is the document's, handed to each.
class CSharedState {
public:
    // TABLE: the list as it is now taken over and the table brought up to
    // date with it (or a word that the list is empty).
    virtual void OpenDependTable() = 0;
    // ANALYSE: a new analysis of the table, shown in the graph window.
    virtual void Analyse() = 0;
    // Opens the window of a part of the field the model holds, or brings it
    // up; a word to the user is owned by the asking widget.
    virtual void ShowProblemEnter(QWidget* asking) = 0;
    virtual void ShowDependTable(QWidget* asking) = 0;
    virtual void ShowGraf(QWidget* asking) = 0;
    // The structure of the last analysis, or a word that there is none yet.
    virtual void ShowStructure(QWidget* asking) = 0;
    // TAB_SWITCH: the window after this one on the road comes forward, if it
    // is open (entry, table, graph, and round to the entry again).
    virtual void SwitchFrom(const CWorkWindow& window) = 0;
    // Puts a new work window into the tabbed area, runs its creation and shows it.
    // False (and the window deleted) when its creation fails.
    virtual bool CreateNewChild(CWorkWindow* window, const QString& title) = 0;
    // Owner of the frame's own message boxes.
    virtual QWidget* FrameWidget() = 0;
    // How high the client area of a graph window opened now is, as far as
    // the windows open tell: the band the first placement draws from follows it.
    virtual int GraphClientHeight() const = 0;
    // «Добавить участника...»: one more participant's file into the group
    // field. A frame without the workshop's commands does nothing.
    virtual void AddParticipant() {}
    // «Согласованность» of the group field's votes, made or brought up.
    virtual void ShowAgreement() {}
    // The graph window open now, or null: the picture of the graph is its.
    virtual CGraf* GrafWindow() const = 0;

protected:
    CSharedState() = default;
    ~CSharedState() = default;
};

// The main frame that holds the given widget, or null outside one.
inline CSharedState* GetMainFrame(const QWidget* widget)
{
    for (QWidget* w = const_cast<QWidget*>(widget); w; w = w->parentWidget()) {
        if (auto* frame = dynamic_cast<CSharedState*>(w))
            return frame;
    }
    return nullptr;
}
