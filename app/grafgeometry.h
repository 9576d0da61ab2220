#pragma once

#include <QSize>

// The main window's parts as they stand when no earlier size is kept, so
// that what needs the size of a graph window is known without one.

// The navigation pane's width as the main window starts.
inline constexpr int NavigationPaneWidth = 250;

// The main window's size when none is kept: nine tenths of the screen's free
// area, at most 1200 × 800.
QSize DefaultFrameSize(QSize screen);
// The same without a screen to measure (the command line has none): what
// any desktop of 1334 × 889 or more gives, 1200 × 800.
QSize DefaultFrameSize();

// The client area of the graph window an analysis opens in a main window of
// that size as it starts: below the ribbon and the tab row, above the status
// bar, right of the navigation pane, in the default look.
QSize NewGrafClientSize(QSize frame);
