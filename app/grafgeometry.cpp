#include "app/grafgeometry.h"

#include "shell/ribbonbar.h"

#include <algorithm>

namespace {
constexpr QSize LargestDefault(1200, 800);
// The splitter beside the navigation pane, as the looks draw it.
constexpr int PaneSeparator = 4;
// The status bar and the row of window tabs in the default look, with the
// program's 8-point font; the graph window's test pins them.
constexpr int StatusBarHeight = 22;
constexpr int TabRowHeight = 32;
} // namespace

QSize DefaultFrameSize(QSize screen)
{
    return {std::min(LargestDefault.width(), screen.width() * 9 / 10),
            std::min(LargestDefault.height(), screen.height() * 9 / 10)};
}

QSize DefaultFrameSize()
{
    return LargestDefault;
}

QSize NewGrafClientSize(QSize frame)
{
    return {frame.width() - NavigationPaneWidth - PaneSeparator,
            frame.height() - CRibbonBar::Height() - TabRowHeight - StatusBarHeight};
}
