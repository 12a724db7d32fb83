#include "Pictures.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

QString Pictures::path(const QString &name)
{
    if (name.isEmpty())
        return QString();
    for (const char *ext : {".svg", ".png", ".jpg"}) {
        const QString p = QStringLiteral(":/") + name + QLatin1String(ext);
        if (QFile::exists(p))
            return p;
    }
    return QString();
}

bool Pictures::exists(const QString &name)
{
    return !path(name).isEmpty();
}

QPixmap Pictures::pixmap(const QString &name, const QSize &size)
{
    const QString p = path(name);
    if (p.isEmpty() || size.isEmpty())
        return QPixmap();
    if (p.endsWith(QLatin1String(".svg"))) {
        QSvgRenderer renderer(p);
        if (!renderer.isValid())
            return QPixmap();
        QPixmap out(size);
        out.fill(Qt::transparent);
        QPainter painter(&out);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        return out;
    }
    QPixmap raw(p);
    if (raw.isNull())
        return raw;
    return raw.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QPixmap Pictures::pixmap(const QString &name)
{
    const QString p = path(name);
    if (p.isEmpty())
        return QPixmap();
    if (p.endsWith(QLatin1String(".svg"))) {
        QSvgRenderer renderer(p);
        return pixmap(name, renderer.defaultSize());
    }
    return QPixmap(p);
}

QIcon Pictures::icon(const QString &name)
{
    const QString p = path(name);
    return p.isEmpty() ? QIcon() : QIcon(p);
}
