// Build step: copies the app's SVG pictures with every <text> element turned
// into the outline of its glyphs (a <path>), so showing a picture needs no
// font matching, shaping or glyph rasterising. The splash's pictures carry
// text, and that text cost more than the rest of the first frame.
//
//     korvel-svg-outlines OUT_DIR PICTURE.svg...
//
// Our pictures are drawn by hand and simple: a <text> has x, y, font-family,
// font-size, optional font-weight, text-anchor, letter-spacing, fill and
// opacity, and plain text content. Pictures without text are copied as they are.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTextStream>

namespace {

QString number(double v)
{
    return QString::number(v, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

QString unescapeXml(QString text)
{
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&apos;"), QLatin1String("'"));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

QString pathData(const QPainterPath &path)
{
    QString d;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            if (i > 0)
                d += QLatin1Char('Z');
            d += QLatin1Char('M') + number(e.x) + QLatin1Char(' ') + number(e.y);
            break;
        case QPainterPath::LineToElement:
            d += QLatin1Char('L') + number(e.x) + QLatin1Char(' ') + number(e.y);
            break;
        case QPainterPath::CurveToElement: {
            const QPainterPath::Element c2 = path.elementAt(i + 1), end = path.elementAt(i + 2);
            d += QLatin1Char('C') + number(e.x) + QLatin1Char(' ') + number(e.y) + QLatin1Char(' ') +
                 number(c2.x) + QLatin1Char(' ') + number(c2.y) + QLatin1Char(' ') + number(end.x) +
                 QLatin1Char(' ') + number(end.y);
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    if (!d.isEmpty())
        d += QLatin1Char('Z');
    return d;
}

// One <text> as a <path> with the same paint. The path keeps an id of its
// own, so a test can still find where the picture's text lies.
QString outline(const QString &attributes, const QString &content, int index)
{
    QMap<QString, QString> a;
    static const QRegularExpression attribute(QStringLiteral("([A-Za-z][A-Za-z-]*)\\s*=\\s*\"([^\"]*)\""));
    for (auto it = attribute.globalMatch(attributes); it.hasNext();) {
        const auto m = it.next();
        a.insert(m.captured(1), m.captured(2));
    }
    QFont font(a.value("font-family", "sans-serif").split(',').first().trimmed());
    font.setPixelSize(qMax(1, qRound(a.value("font-size", "16").toDouble())));
    const QString weight = a.value("font-weight");
    if (weight == "bold" || weight.toInt() >= 600)
        font.setWeight(QFont::Bold);
    if (a.contains("letter-spacing"))
        font.setLetterSpacing(QFont::AbsoluteSpacing, a.value("letter-spacing").toDouble());
    font.setHintingPreference(QFont::PreferNoHinting);
    const QString text = unescapeXml(content.trimmed());

    QPainterPath glyphs;
    glyphs.addText(0, 0, font, text);
    double x = a.value("x", "0").toDouble();
    const double y = a.value("y", "0").toDouble();
    const double width = QFontMetricsF(font).horizontalAdvance(text);
    const QString anchor = a.value("text-anchor", "start");
    if (anchor == "middle")
        x -= width / 2;
    else if (anchor == "end")
        x -= width;
    glyphs.translate(x, y);

    QString path = QStringLiteral("<path id=\"korvel-text-%1\" d=\"%2\"").arg(index).arg(pathData(glyphs));
    for (const char *paint : {"fill", "opacity", "fill-opacity", "stroke", "stroke-width", "transform"})
        if (a.contains(paint))
            path += QStringLiteral(" %1=\"%2\"").arg(QLatin1String(paint), a.value(paint));
    return path + QStringLiteral("/>");
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3) {
        QTextStream(stderr) << "korvel-svg-outlines OUT_DIR PICTURE.svg...\n";
        return 2;
    }
    const QDir out(args.at(1));
    QDir().mkpath(out.path());
    static const QRegularExpression textElement(QStringLiteral("<text\\b([^>]*)>(.*?)</text>"),
                                                QRegularExpression::DotMatchesEverythingOption);
    for (int i = 2; i < args.size(); ++i) {
        QFile in(args.at(i));
        if (!in.open(QIODevice::ReadOnly)) {
            QTextStream(stderr) << "korvel-svg-outlines: cannot read " << args.at(i) << "\n";
            return 1;
        }
        QString svg = QString::fromUtf8(in.readAll());
        QString result;
        qsizetype from = 0;
        int index = 0;
        for (auto it = textElement.globalMatch(svg); it.hasNext();) {
            const auto m = it.next();
            result += svg.mid(from, m.capturedStart() - from);
            result += outline(m.captured(1), m.captured(2), index++);
            from = m.capturedEnd();
        }
        result += svg.mid(from);
        QFile written(out.filePath(QFileInfo(args.at(i)).fileName()));
        if (!written.open(QIODevice::WriteOnly) || written.write(result.toUtf8()) < 0) {
            QTextStream(stderr) << "korvel-svg-outlines: cannot write " << written.fileName() << "\n";
            return 1;
        }
    }
    return 0;
}
