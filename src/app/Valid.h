#pragma once

#include <QString>

// One or more CJK ideographs (U+4E00 to U+9FA5) and nothing else.
bool isChinese(const QString &text);
