/*
 * Fetches the current member's black list and groups the answer's row objects under each row's
 * name initial. Rows that are not objects are dropped, and an answer without a backList list gives
 * an empty grouping.
 */
#include "Engine.h"

#include "BackList.h"
#include "net/BBExtensions.h"
#include "net/BVNetwokAPI.h"
#include "net/Envelope.h"
#include "platform/CurrentMember.h"

void Engine::requestComplete(Completion completion)
{
    const QString memberId = CurrentMember::id();
    // The failure handler is empty, so a failed request never reaches the completion.
    BVNetwokAPI::blackListWithMember(
        memberId,
        [completion](const QVariant &answer) {
            if (completion)
                completion(groupAnswer(answer));
        },
        [](const NetworkError &) {}, false);
}

QVariantMap Engine::groupAnswer(const QVariant &answer)
{
    QVariantMap grouping;
    const QVariant rows = Envelope(answer).dataMap().value(QStringLiteral("backList"));
    if (rows.typeId() != QMetaType::QVariantList)
        return grouping;
    for (const QVariant &row : rows.toList()) {
        // A row that is not an object names no member to open.
        if (row.typeId() != QMetaType::QVariantMap)
            continue;
        const BackList record = BackList::modelObjectWithDictionary(row.toMap());
        // Each row is appended to its initial's list, so rows keep answer order within each
        // initial.
        QVariantList list = grouping.value(record.pinyinName).toList();
        list.append(row);
        grouping.insert(record.pinyinName, list);
    }
    return grouping;
}
