#include "platform/desktop.h"

#include "platform/qtdesktop.h"

#include <memory>

namespace {
std::unique_ptr<Desktop>& current()
{
    static std::unique_ptr<Desktop> desktop;
    return desktop;
}
} // namespace

Desktop& Desktop::instance()
{
    if (!current())
        current() = std::make_unique<QtDesktop>();
    return *current();
}

void Desktop::install(Desktop* desktop)
{
    current().reset(desktop);
}
