#pragma once

#include <QColor>
#include <QString>

class GiftsView;
class GiftsViewDelegate;
class PresentAlert;
class PresentAlertDelete;

// Small pieces the profile panels build from: the page's colours, text sized
// within a width, and the gift picker with its confirmation.
namespace ProfilePanels {

inline const QColor kGreen{29, 194, 117};
inline const QColor kRed{236, 77, 62};

// The one-line width of the text in the system font of that size, at most maxWidth.
qreal fittedWidth(const QString &text, float fontSize, qreal maxWidth);

// The gift picker over the whole window, for giving the member a gift.
GiftsView *openGiftPicker(GiftsViewDelegate *delegate, const QString &userName, const QString &memberId);
// The confirmation the picker asks for: "提示", the message with the member's
// name in red, "取消" unless one button is asked for, and "确定".
PresentAlert *showGiftConfirm(PresentAlertDelete *delegate, const QString &message, const QString &userName,
                              int buttonCount, const QString &memberId, int alertTag);

} // namespace ProfilePanels
