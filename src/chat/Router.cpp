/*
 * Defines the event names, each holding its own identifier as its value, and the climb that
 * delivers an event. From the given object it tests each step for a RouterEventHandler, and the
 * first one found gets the event and ends the climb. Otherwise it follows the "nextResponder"
 * property, or the QObject parent when that is unset. An event that no handler takes before the
 * chain ends is dropped without notice.
 */
#include "Router.h"

#include <QObject>
#include <QPointer>

const char *const kRouterEventTextURLTapEventName = "kRouterEventTextURLTapEventName";
const char *const kRouterEventAudioBubbleTapEventName = "kRouterEventAudioBubbleTapEventName";
const char *const kRouterEventImageBubbleTapEventName = "kRouterEventImageBubbleTapEventName";
const char *const kRouterEventLocationBubbleTapEventName = "kRouterEventLocationBubbleTapEventName";
const char *const kRouterEventChatCellVideoTapEventName = "kRouterEventChatCellVideoTapEventName";
const char *const kResendButtonTapEventName = "kResendButtonTapEventName";
const char *const kRouterEventChatHeadImageTapEventName = "kRouterEventChatHeadImageTapEventName";
const char *const kRouterEventChatCellBubbleTapEventName = "kRouterEventChatCellBubbleTapEventName";
const char *const kShouldResendCell = "kShouldResendCell";

void routerEventWithName(QObject *from, const QString &eventName, const QVariantMap &userInfo)
{
    QObject *o = from;
    // A climb never loops: it stops after as many steps as any real view tree has.
    for (int step = 0; o && step < 256; ++step) {
        // dynamic_cast needs the object's own class to derive from RouterEventHandler, and the
        // first handler found hides any further up.
        if (auto *handler = dynamic_cast<RouterEventHandler *>(o)) {
            handler->routerEventWithName(eventName, userInfo);
            return;
        }
        // A missing property, or one not holding a QObject*, gives null here, so the climb falls
        // back to the parent.
        QObject *next = o->property("nextResponder").value<QObject *>();
        o = next ? next : o->parent();
    }
}
