#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QWidget>

#include <vector>

struct CStructureFacts;

// The influence–dependence chart of the structural analysis: dependence
// across, influence (driving power) up, both on one scale from 0; the two
// cut lines at the mean and the four classes' names in their quadrants;
// each problem a numbered point, root problems red, as on the graph.
// Problems with the same values, common among whole numbers, stand in a
// small block round their common place, in the order of their numbers.
class CStructureChartDrawing {
public:
    // Direct or indirect values of the facts, drawn over the whole size.
    CStructureChartDrawing(const CStructureFacts& facts, bool indirect, QSize size, const QFont& font,
                           const QColor& window);

    // A ring round the selected problem's point (0: none) in the given colour.
    void Draw(QPainter& painter, int selected = 0, const QColor& ring = QColor()) const;
    // The centre of problem k's point.
    QPoint Centre(int k) const;
    // The problem whose point lies under the position, the one drawn last
    // where points overlap; 0 for none.
    int PointAt(QPoint position) const;
    // The frame of the values; the axes run along its left and bottom sides.
    QRect Plot() const { return m_plot; }
    // Where the number of a value stands beside the axis across (Horizontal)
    // or up (Vertical).
    QRect TickLabel(double value, Qt::Orientation axis) const;
    // The value at the far end of both axes.
    double Top() const { return m_top; }

private:
    double Power(int k) const;
    double Dependence(int k) const;
    int X(double value) const;
    int Y(double value) const;
    void PlacePoints();
    QString TickText(double value) const;
    void DrawAxes(QPainter& painter) const;
    void DrawClasses(QPainter& painter) const;
    void DrawPoints(QPainter& painter, int selected, const QColor& ring) const;

    const CStructureFacts& m_facts;
    bool m_bIndirect;
    QSize m_size;
    QFont m_font;
    QFont m_fontNumber;
    QColor m_window;
    QRect m_plot;
    double m_top = 1;    // the value at the top of both axes
    double m_step = 1;   // between ticks
    std::vector<QPoint> m_centres;   // element k - 1 for problem k
};

// The chart as a control: a click or the arrow keys choose a problem, its
// tooltip tells what a vertex's does, and it saves as a PNG or SVG picture.
class CStructureChart : public QWidget {
    Q_OBJECT
public:
    explicit CStructureChart(QWidget* parent);

    // The facts stay the window's; null shows an empty chart.
    void SetFacts(const CStructureFacts* facts);
    void SetIndirect(bool indirect);
    bool Indirect() const { return m_bIndirect; }
    // Rings problem k's point (0: none) without telling anyone.
    void Select(int k);
    int Selected() const { return m_nSelected; }
    // The chart at the control's size, as it paints; the facts must be set.
    CStructureChartDrawing Drawing() const;
    // The chart of the facts in either mode at a given size, as the report and the saved picture show it.
    static QByteArray Png(const CStructureFacts& facts, bool indirect, QSize size, const QFont& font);
    // «Сохранить отчёт о структуре...»: the page of the facts with both charts
    // drawn in the font given, as the window and the command line write it.
    // agreement: a group field's section, empty for one person's field.
    static QByteArray ReportPage(const CStructureFacts& facts, const QFont& font, const std::string& agreement = {});
    void SavePictureAs();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The user chose problem k with a click or a key.
    void problemChosen(int k);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;

private:
    void Choose(int k);
    int ProblemCount() const;

    const CStructureFacts* m_pFacts = nullptr;
    bool m_bIndirect = false;
    int m_nSelected = 0;
};
