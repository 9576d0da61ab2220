#pragma once

#include <QAbstractSlider>
#include <QMdiSubWindow>
#include <QPointer>

class CCommandAction;
class CDocument;
class CSharedState;
class QPainter;
class QScrollBar;

// A work window: a child of the main frame's tabbed area whose client area
// holds its controls at fixed pixel places, with scroll bars it drives itself.
class CWorkWindow : public QMdiSubWindow {
    Q_OBJECT
public:
    // frame: opens and brings up the other windows; document: the field this window is a view of.
    CWorkWindow(CSharedState& frame, CDocument& document);

    CSharedState& GetParentFrame() const { return m_frame; }
    CDocument& Document() const { return m_document; }
    // The widget that holds the controls; its rectangle is the client area.
    QWidget* Client() const { return m_client; }
    QRect GetClientRect() const;

    // Runs the window's own creation, then the resize that follows it.
    bool Create();
    // Shows the window and makes its tab the active one.
    void ActivateFrame();
    // Removes the window at once, without its close handling.
    void DestroyWindow();

    void OnSwitchWindow();
    // The command the window's button of that name runs; null when the window has none.
    QAction* Action(QStringView name) const;

    QScrollBar* ScrollBar(Qt::Orientation orientation) const;

    // The work window that holds a widget, or null.
    static CWorkWindow* Of(QWidget* widget);

    // What the first pane of the status bar shows while this window is the
    // active one; empty leaves the pane blank.
    virtual QString StatusText() const { return {}; }

signals:
    void StatusTextChanged();

protected:
    // A command of the window's own, named as its button; its keys, if it is
    // given any, run it wherever the keyboard is in the window.
    CCommandAction* AddCommand(const QString& name, const QString& text);
    // The command that brings the next work window forward.
    QAction* AddSwitchCommand();

    virtual bool OnCreate() = 0;
    virtual void OnSize(int width, int height);
    virtual void OnPaint(QPainter& painter);
    // The user closes the window.
    virtual void OnClose();
    // A request from a scroll bar; thumbPosition is where the user dragged the thumb.
    virtual void OnScroll(Qt::Orientation orientation, QAbstractSlider::SliderAction action, int thumbPosition);

    // Range 0 … maximum with the given page, as the desktop's scroll bars count;
    // a page of 0 hides the bar. The client area excludes a shown bar.
    void SetScrollInfo(Qt::Orientation orientation, int maximum, int page, int position);
    void SetScrollPos(Qt::Orientation orientation, int position);
    // The step a scroll request asks for, cut so that the position stays in
    // 0 … extent − page; 0 for a request that moves nothing or is ignored.
    static int ScrollStep(QAbstractSlider::SliderAction action, int thumbPosition, int position, int lineStep,
                          int page, int extent);
    // Moves the whole client content by the step and puts the thumb at the new position.
    void ScrollClient(Qt::Orientation orientation, int step, int position);
    // Moves every control of the client by the offset, shown or not.
    void MoveClientContent(int dx, int dy);

    // Where the keyboard goes when the window comes forward, until the
    // user moves it: for a control given it while the window was hidden.
    void KeepKeyboardAt(QWidget* control);

    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class CClientArea;
    void clientResized();
    void layoutClient();
    void scrollAction(Qt::Orientation orientation, int action);

    CSharedState& m_frame;
    CDocument& m_document;
    QWidget* m_container = nullptr;
    QWidget* m_client = nullptr;
    QScrollBar* m_bars[2] = {};
    int m_barPos[2] = {};
    bool m_bCreated = false;
    bool m_bResizing = false;
    // The control of this window that last had the keyboard in sight.
    QPointer<QWidget> m_pKeyboard;
};
