#pragma once

// What a tap or a key could have changed, to compare before and after: the
// screens on the window (the very objects, not only their classes), what lies
// over them, the back end's requests and anything else a test names.

#include "platform/ViewController.h"

#include <QList>
#include <QString>
#include <QStringList>

struct Scene
{
    QList<const QObject *> screens;
    QStringList names;
    QStringList overlays;
    QStringList operations;
    // A value the test also watches, e.g. a field's text, as "name value".
    QString extra;

    bool operator==(const Scene &o) const
    {
        return screens == o.screens && overlays == o.overlays && operations == o.operations &&
               extra == o.extra;
    }
    bool operator!=(const Scene &o) const { return !(*this == o); }
    void note(const QList<ViewController *> &on)
    {
        for (ViewController *vc : on) {
            screens.append(vc);
            names.append(QString::fromLatin1(vc->metaObject()->className()));
        }
    }
    QString describe() const
    {
        QString out = QStringLiteral("screens %1; over them %2; requests %3")
                          .arg(names.join(QStringLiteral(" > ")), overlays.join(QStringLiteral(", ")),
                               operations.join(QStringLiteral(", ")));
        if (!extra.isEmpty())
            out += QStringLiteral("; ") + extra;
        return out;
    }
};
