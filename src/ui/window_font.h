#pragma once

#include <QFont>

namespace torvane {

// Tahoma 8.25 pt, falling back to a font that has the Chinese glyphs.
QFont WindowFont(double pointSize = 8.25, bool bold = false);

}  // namespace torvane
