#pragma once

#include <QString>
#include <string_view>

// Texts of the string table are UTF-8; widgets take QString.
inline QString Q(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
