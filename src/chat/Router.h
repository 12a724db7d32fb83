#pragma once

#include <QString>
#include <QVariantMap>

class QObject;

// Taps inside the chat's rows leave their view as named events that climb from
// view to parent view, and from a screen's view to the screen, until one takes
// them. A widget names the object after it in the climb with the property
// "nextResponder" (a QObject*), as the chat screen does for its list.
class RouterEventHandler
{
public:
    virtual ~RouterEventHandler() = default;
    virtual void routerEventWithName(const QString &eventName, const QVariantMap &userInfo) = 0;
};

// Raises the event on the object: the first handler up the climb gets it.
void routerEventWithName(QObject *from, const QString &eventName, const QVariantMap &userInfo);

extern const char *const kRouterEventTextURLTapEventName;
extern const char *const kRouterEventAudioBubbleTapEventName;
extern const char *const kRouterEventImageBubbleTapEventName;
extern const char *const kRouterEventLocationBubbleTapEventName;
extern const char *const kRouterEventChatCellVideoTapEventName;
extern const char *const kResendButtonTapEventName;
extern const char *const kRouterEventChatHeadImageTapEventName;
extern const char *const kRouterEventChatCellBubbleTapEventName;
extern const char *const kShouldResendCell;
