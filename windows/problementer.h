#pragma once

#include "field/fieldmodel.h"
#include "windows/fieldtext.h"
#include "windows/problemlisteditor.h"
#include "windows/workwindow.h"

#include <QFont>
#include <QPlainTextEdit>
#include <QRect>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

class CCommandAction;
class CMyButton;
class CTextBinding;
class QLineEdit;
class QMimeData;

// A multi-line text field whose length limit counts as the desktop's edit
// fields count, every line break as two characters (CR LF). Text beyond the
// limit is cut from the end of what was just typed or pasted.
class CTextField : public CLimitedText {
    Q_OBJECT
public:
    // Enter breaks the line, which counts two against the limit.
    explicit CTextField(QWidget* parent) : CLimitedText(Breaks::CountTwo, parent) {}
};

// The field of a problem row. A list of several lines pasted or dropped into
// it while it is empty is handed to its window, which makes one row of each
// line; anything else goes in as plain text.
class CProblemText : public CTextField {
    Q_OBJECT
public:
    using CTextField::CTextField;

signals:
    void ListPasted(const std::vector<std::string>& lines);

protected:
    void insertFromMimeData(const QMimeData* source) override;
};

// The window in which the user types the problems, one numbered row each:
// the rows as the model holds them, laid out, scrolled and made only while in
// sight; what the user does to the list goes to its editor.
class CProblemEnteR : public CWorkWindow {
    Q_OBJECT
public:
    CProblemEnteR(CSharedState& frame, CDocument& document);

    void OnAddProblem();
    void OnFinishInput();
    void OnBuildTable();

    // The list edited at any time: row k (from 0).
    void OnRewordProblem(int k);
    void OnInsertProblem(int k);
    void OnDeleteProblem(int k);
    void OnMoveProblem(int k, int step);
    // Brings row k into sight.
    void ScrollToRow(int k);

    int GetProblemCount() const { return static_cast<int>(m_rows.size()); }
    // Row k (from 0) holds problem k + 1. Its controls are made while it is
    // in sight, or when asked for here; they go once it is far out of sight.
    CTextField* ProblemField(int k) { return MadeRow(k).field; }
    QLineEdit* NumberLabel(int k) { return MadeRow(k).number; }
    CTextField* TitleField() const { return m_pTitle; }
    CTextField* HelpField() const { return m_pHelp; }
    // The document grows by forty a row, but never ends above its last row:
    // rows are fifty apart, and a long list would reach past its end.
    int DocHeight() const { return std::max(m_nDocHeight, 50 * GetProblemCount() + 180); }
    int PageHeight() const { return m_nPageHeight; }
    int ScrollPos() const { return m_nScrollPos; }

protected:
    bool OnCreate() override;
    void OnSize(int width, int height) override;
    void OnPaint(QPainter& painter) override;
    void OnScroll(Qt::Orientation orientation, QAbstractSlider::SliderAction action, int thumbPosition) override;

private:
    struct Row {
        // Both null while the row is out of sight.
        QLineEdit* number = nullptr;
        CProblemText* field = nullptr;
        CTextBinding* binding = nullptr;
        // Its coming made the document longer.
        bool grew = false;
    };

    // Unscrolled places of row k, laid out on half the client width.
    static QRect NumberPlace(int halfWidth, int k);
    static QRect FieldPlace(int halfWidth, int k);
    void SetUpScrollBar(int clientHeight, int position);
    // The rows made to show the model's list as it is now.
    void SyncRows();
    void AddRow();
    void RemoveLastRow();
    // A look change restyles every control of the window: thousands of rows
    // out of sight made it slow, so only the rows in sight have controls.
    Row& MadeRow(int k);
    void MakeRow(int k);
    void DropRow(Row& row);
    // The row's text open for typing, or locked with its number taking the keyboard.
    static void ShowRowOpen(const Row& row, bool open);
    // The rows near the window's edges and between them.
    std::pair<int, int> RowsInSight() const;
    void MakeRowsInSight();
    void DropRowsOutOfSight();
    // Locked rows stay disabled unless one is open for rewording.
    bool IsRowOpen(int k) const;
    int RowOf(const QWidget* widget) const;
    void ShowRowMenu(int k, QPoint globalPoint);
    bool OnRowKey(int k, int key, Qt::KeyboardModifiers modifiers);
    // A locked row is open for editing until Enter or the keyboard leaves it.
    void EndReword();
    bool eventFilter(QObject* watched, QEvent* event) override;

    CProblemListEditor m_editor;
    QRect m_rcClient;
    QFont m_fontTitle;
    QFont m_fontText;
    CMyButton* m_pBtnAdd = nullptr;
    CMyButton* m_pBtnFinish = nullptr;
    CMyButton* m_pBtnTable = nullptr;
    CMyButton* m_pBtnSwitch = nullptr;
    // Open once the input is finished.
    CCommandAction* m_pTableCommand = nullptr;
    CTextField* m_pHelp = nullptr;
    CTextField* m_pTitle = nullptr;
    std::vector<Row> m_rows;
    CTextBinding* m_pTitleBinding = nullptr;
    CTextBinding* m_pHelpBinding = nullptr;
    // The locked row open for rewording, or -1.
    int m_nRewording = -1;
    bool m_bDropQueued = false;
    int m_nDocHeight = 0;
    int m_nPageHeight = 0;
    int m_nScrollPos = 0;
};
