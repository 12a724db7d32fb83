#pragma once

#include <QColor>

// The colours the home, task and game screens are drawn in.
namespace HomeViews {

inline const QColor kGreen{29, 194, 117};
inline const QColor kLineGrey{227, 227, 227};
inline const QColor kLightGrey = QColor::fromRgbF(0.667f, 0.667f, 0.667f);
inline const QColor kGrey = QColor::fromRgbF(0.5f, 0.5f, 0.5f);
inline const QColor kRed{236, 77, 62};
inline const QColor kBrown{140, 90, 50};
} // namespace HomeViews
