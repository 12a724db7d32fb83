/*
 * Keeps a request's fields as an ordered list searched by name: set() replaces an existing field's
 * value where it stands, so order follows first setting, and urlEncoded() and describeNames() walk
 * that same order.
 */
#include "Form.h"

#include <QStringList>
#include <QUrl>

Form::Form(std::initializer_list<Field> fields)
{
    for (const Field &f : fields)
        set(f.first, f.second);
}

void Form::set(const QString &name, const QString &value)
{
    // A null value leaves the form unchanged, so even an earlier field of that name keeps its
    // value.
    if (value.isNull())
        return;
    for (Field &f : m_fields) {
        if (f.first == name) {
            f.second = value;
            return;
        }
    }
    m_fields.append({name, value});
}

bool Form::contains(const QString &name) const
{
    for (const Field &f : m_fields)
        if (f.first == name)
            return true;
    return false;
}

QString Form::value(const QString &name) const
{
    for (const Field &f : m_fields)
        if (f.first == name)
            return f.second;
    return QString();
}

QByteArray Form::urlEncoded() const
{
    QByteArray out;
    for (const Field &f : m_fields) {
        // A separator goes before every field but the first: {a=1, b=2} gives "a=1&b=2".
        if (!out.isEmpty())
            out += '&';
        out += QUrl::toPercentEncoding(f.first);
        out += '=';
        out += QUrl::toPercentEncoding(f.second);
    }
    return out;
}

QString Form::describeNames() const
{
    QStringList names;
    for (const Field &f : m_fields)
        names << f.first;
    return QStringLiteral("{") + names.join(QStringLiteral(", ")) + QStringLiteral("}");
}
