#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <initializer_list>

// The fields of one request, in the order they were set. A null value leaves
// the field out (the argument was absent); an empty text is an empty field.
// A field named "file" holds the local path of a file to upload.
class Form
{
public:
    using Field = QPair<QString, QString>;

    Form() = default;
    // The fields in order, as set() would take them one by one.
    Form(std::initializer_list<Field> fields);

    void set(const QString &name, const QString &value);
    bool contains(const QString &name) const;
    QString value(const QString &name) const;
    const QList<Field> &fields() const { return m_fields; }
    bool isEmpty() const { return m_fields.isEmpty(); }
    bool hasFile() const { return contains(QStringLiteral("file")); }

    // application/x-www-form-urlencoded in UTF-8; every byte outside the
    // unreserved set is percent-encoded ("+" and blanks included).
    QByteArray urlEncoded() const;
    // Field names only: what the console may show of a form.
    QString describeNames() const;

private:
    QList<Field> m_fields;
};
