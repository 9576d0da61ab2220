#pragma once

#include <QDockWidget>
#include <QList>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>

class QFrame;
class QPropertyAnimation;
class QTimer;

// The pictures of the navigation strips, in their order.
namespace NavImages {
inline constexpr int Envelope = 0;
inline constexpr int Shortcut = 1;
inline constexpr int Folder = 2;
inline constexpr int Calendar = 3;
inline constexpr int Count = 4;
} // namespace NavImages

// Image index within a strip of 16 × 16 (or 24 × 24) pictures whose magenta
// pixels are transparent.
QPixmap StripImage(const QString& path, int size, int index);

// The navigation pane at the left of the main window, after Outlook 2003:
// a caption with float and auto-hide buttons, the page, and the page's
// button with its caption at the bottom. Auto-hidden, the pane shrinks to a
// strip at the left edge and slides out over the work area on hover or click.
class COutlookBar : public QDockWidget {
    Q_OBJECT
public:
    explicit COutlookBar(QWidget* parent);
    ~COutlookBar() override;

    // Listed in the frame's menu of panes, under this name.
    bool AllowShowOnPaneMenu() const { return true; }
    QString GetPaneName() const;

    // The only page, with its caption and the index of its image in the page strips.
    void AddTab(QWidget* page, const QString& caption, int image);
    QWidget* GetPage() const { return m_pPage; }
    QString GetPageCaption() const { return m_strPageCaption; }
    void SetPageCaption(const QString& caption);
    // Double-clicking the page button then edits its caption in place.
    void EnableInPlaceEdit(bool enable) { m_bInPlaceEdit = enable; }
    bool IsInPlaceEditEnabled() const { return m_bInPlaceEdit; }
    void EnableAnimation(bool enable) { m_bAnimation = enable; }
    bool IsAnimationEnabled() const { return m_bAnimation; }

    void SetAutoHide(bool autoHide);
    bool IsAutoHide() const { return m_bAutoHide; }
    void SlideOut();
    void SlideIn();
    bool IsSlidOut() const;

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void slideInUnlessPointed();
    QRect slidOutPlace() const;

    QWidget* m_pHolder = nullptr;
    QWidget* m_pBody = nullptr;
    QWidget* m_pPage = nullptr;
    QWidget* m_pPageButton = nullptr;
    QWidget* m_pCaption = nullptr;
    QWidget* m_pNoCaption = nullptr;
    QWidget* m_pStrip = nullptr;
    QPointer<QFrame> m_pFlyout;
    QWidget* m_pFlyoutCaption = nullptr;
    QPropertyAnimation* m_pSlide = nullptr;
    QTimer* m_pSlideInTimer = nullptr;
    QString m_strPageCaption;
    QPixmap m_pageImage;
    int m_nDockedWidth = 0;
    bool m_bInPlaceEdit = false;
    bool m_bAnimation = true;
    bool m_bAutoHide = false;
};

// The list of the three stages; a double click asks the main frame to open
// or bring up the window of the selected stage.
class CListBoxEx : public QListWidget {
    Q_OBJECT
public:
    explicit CListBoxEx(QWidget* parent);

    void OnProblemEnter();
    void OnDependTable();
    void OnGraf();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    // Opens the stage at the row (0, 1, 2); false for any other row.
    bool OpenStage(int index);
    // Whether the item's text is cut at the list's edge.
    bool isCut(const QListWidgetItem* item) const;
};

// The pane's only page: the list, with a folder beside each item.
class CMainList : public QWidget {
    Q_OBJECT
public:
    explicit CMainList(QWidget* parent = nullptr);

    QList<QPixmap> m_ImageList;
    CListBoxEx* m_pList = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
};
