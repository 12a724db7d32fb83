#pragma once

// Reads the back-end client's operations from its header the way the
// compiler sees them, not by the look of a line: the header is cut into
// tokens (comments and preprocessor lines gone), the class body into member
// declarations, each read whole (balanced parentheses, braces, brackets and
// template brackets), and a parameter's type is compared after the header's
// own aliases are resolved. So `bool showHUD = {}`, a callback spelled
// `std::function<...>`, a new alias for it or a declaration laid over other
// lines is read like any other. A type is compared as the compiler sees it,
// not as it is written: a const or volatile after the type it qualifies counts
// as one before it (`QVariant const &` is `const QVariant &`), and a function
// type's parameters are compared without a name or the const of a parameter
// taken by value, at every depth of template arguments.
//
// An operation is a public static member function of the class that takes a
// success callback and a failure callback: parameters whose types are, once
// resolved, those of the class's own `Success` and `Failure`, by value or by
// reference.

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace OperationDeclarations {

struct Token
{
    enum Kind
    {
        Word,
        Number,
        Literal,
        Punct
    };
    Kind kind = Punct;
    QString text;
    bool is(const char *t) const { return text == QLatin1String(t); }
    bool isWord() const { return kind == Word; }
};
using Tokens = QList<Token>;

// The tokens of C++ source text. Comments, preprocessor lines (with their
// continuations) and blanks go; a text or character literal is one token;
// "::", "->", "&&", "||" and "..." are one token each, ">>" two.
inline Tokens tokenize(const QString &source)
{
    Tokens out;
    const qsizetype n = source.size();
    bool lineStart = true;
    auto isWordChar = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    qsizetype i = 0;
    while (i < n) {
        const QChar c = source.at(i);
        if (c == QLatin1Char('\n')) {
            lineStart = true;
            ++i;
            continue;
        }
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('#') && lineStart) {
            while (i < n && source.at(i) != QLatin1Char('\n'))
                i += source.at(i) == QLatin1Char('\\') && i + 1 < n ? 2 : 1;
            continue;
        }
        lineStart = false;
        if (source.mid(i, 2) == QLatin1String("//")) {
            while (i < n && source.at(i) != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (source.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype end = source.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            qsizetype j = i + 1;
            while (j < n && source.at(j) != c)
                j += source.at(j) == QLatin1Char('\\') ? 2 : 1;
            out.append({Token::Literal, source.mid(i, qMin(j + 1, n) - i)});
            i = j + 1;
            continue;
        }
        if (c.isDigit()) {
            qsizetype j = i;
            while (j < n && (isWordChar(source.at(j)) || source.at(j) == QLatin1Char('.') ||
                             source.at(j) == QLatin1Char('\'')))
                ++j;
            out.append({Token::Number, source.mid(i, j - i)});
            i = j;
            continue;
        }
        if (isWordChar(c)) {
            qsizetype j = i;
            while (j < n && isWordChar(source.at(j)))
                ++j;
            const QString word = source.mid(i, j - i);
            // A raw text literal: R"delimiter( ... )delimiter".
            if (j < n && source.at(j) == QLatin1Char('"') && word.endsWith(QLatin1Char('R'))) {
                const qsizetype open = source.indexOf(QLatin1Char('('), j);
                const QString close = QLatin1Char(')') + source.mid(j + 1, open - j - 1) + QLatin1Char('"');
                const qsizetype end = open < 0 ? -1 : source.indexOf(close, open);
                const qsizetype stop = end < 0 ? n : end + close.size();
                out.append({Token::Literal, source.mid(i, stop - i)});
                i = stop;
                continue;
            }
            out.append({Token::Word, word});
            i = j;
            continue;
        }
        QString punct(c);
        for (const char *p : {"...", "::", "->", "&&", "||"})
            if (source.mid(i, qstrlen(p)) == QLatin1String(p)) {
                punct = QString::fromLatin1(p);
                break;
            }
        out.append({Token::Punct, punct});
        i += punct.size();
    }
    return out;
}

// Nesting of ( [ { and of template brackets: a "<" after a name opens one, a
// ">" closes one while any is open. Declarations compare nothing, so a "<"
// there is a template's.
struct Depth
{
    int brackets = 0;
    int angles = 0;
    bool top() const { return brackets == 0 && angles == 0; }
    void step(const Tokens &t, qsizetype i)
    {
        const Token &k = t.at(i);
        if (k.is("(") || k.is("[") || k.is("{"))
            ++brackets;
        else if (k.is(")") || k.is("]") || k.is("}"))
            brackets = qMax(0, brackets - 1);
        else if (k.is("<") && i > 0 && (t.at(i - 1).isWord() || t.at(i - 1).is(">")))
            ++angles;
        else if (k.is(">") && angles > 0)
            --angles;
    }
};

// The index of the token closing the group that opens at `open`, or -1.
inline qsizetype closing(const Tokens &t, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < t.size(); ++i) {
        if (t.at(i).is("(") || t.at(i).is("[") || t.at(i).is("{"))
            ++depth;
        else if ((t.at(i).is(")") || t.at(i).is("]") || t.at(i).is("}")) && --depth == 0)
            return i;
    }
    return -1;
}

// Splits tokens at the commas outside any nesting.
inline QList<Tokens> splitAtCommas(const Tokens &t)
{
    QList<Tokens> parts;
    if (t.isEmpty())
        return parts;
    Tokens current;
    Depth d;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t.at(i).is(",") && d.top()) {
            parts.append(current);
            current.clear();
            continue;
        }
        d.step(t, i);
        current.append(t.at(i));
    }
    parts.append(current);
    return parts;
}

struct Declaration
{
    QString access; // "public", "protected", "private" or "signals"
    Tokens tokens;  // whole: to its ";" or to the end of its body
};

// The body of the first definition of class (or struct) `name`: the tokens
// between its braces; empty when there is none.
inline Tokens classBody(const Tokens &t, const QString &name, bool *isStruct = nullptr)
{
    for (qsizetype i = 0; i + 1 < t.size(); ++i) {
        if (!(t.at(i).is("class") || t.at(i).is("struct")) || t.at(i + 1).text != name)
            continue;
        if (i > 0 && t.at(i - 1).is("friend"))
            continue;
        qsizetype j = i + 2;
        while (j < t.size() && !t.at(j).is("{") && !t.at(j).is(";"))
            ++j;
        if (j >= t.size() || t.at(j).is(";"))
            continue; // a forward declaration
        const qsizetype end = closing(t, j);
        if (end < 0)
            return {};
        if (isStruct)
            *isStruct = t.at(i).is("struct");
        return t.mid(j + 1, end - j - 1);
    }
    return {};
}

// Whether a declaration that meets "{" at its top level is a function whose
// body begins there (rather than a nested type or a braced initializer).
inline bool opensFunctionBody(const Tokens &decl)
{
    if (decl.isEmpty())
        return false;
    for (const char *kind : {"class", "struct", "union", "enum", "using", "typedef", "namespace"})
        if (decl.first().is(kind))
            return false;
    Depth d;
    bool params = false;
    for (qsizetype i = 0; i < decl.size(); ++i) {
        if (d.top() && decl.at(i).is("="))
            return false;
        if (d.top() && decl.at(i).is("("))
            params = true;
        d.step(decl, i);
    }
    return params;
}

// The member declarations of the class's top level, each with its access.
inline QList<Declaration> memberDeclarations(const Tokens &source, const QString &className)
{
    bool isStruct = false;
    const Tokens body = classBody(source, className, &isStruct);
    QList<Declaration> out;
    QString access = isStruct ? QStringLiteral("public") : QStringLiteral("private");
    Tokens current;
    auto flush = [&] {
        if (!current.isEmpty() && !(current.size() == 1 && current.first().is(";")))
            out.append({access, current});
        current.clear();
    };
    Depth d;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const Token &k = body.at(i);
        if (d.brackets == 0) {
            // "public:", "public Q_SLOTS:", "signals:" end whatever came before
            // (a macro without its ";") and set the access of what follows.
            const bool accessWord = k.is("public") || k.is("protected") || k.is("private");
            const bool signalsWord = k.is("signals") || k.is("Q_SIGNALS");
            if (accessWord || signalsWord) {
                qsizetype colon = i + 1;
                if (colon < body.size() && body.at(colon).isWord() && !signalsWord)
                    ++colon;
                if (colon < body.size() && body.at(colon).is(":")) {
                    flush();
                    access = signalsWord ? QStringLiteral("signals") : k.text;
                    i = colon;
                    continue;
                }
            }
            if (k.is("{") && opensFunctionBody(current)) {
                const qsizetype end = closing(body, i);
                current.append(body.mid(i, (end < 0 ? body.size() : end + 1) - i));
                flush();
                i = end < 0 ? body.size() : end;
                d = Depth();
                continue;
            }
        }
        d.step(body, i);
        current.append(k);
        if (k.is(";") && d.brackets == 0) {
            d = Depth();
            flush();
        }
    }
    flush();
    return out;
}

// Aliases ("using N = T;", "typedef T N;") by the class they stand in ("" for
// those outside any class), each with its tokens.
struct Aliases
{
    QHash<QString, QHash<QString, Tokens>> byScope;

    void collect(const Tokens &t, const QString &scope = QString())
    {
        Depth d;
        for (qsizetype i = 0; i < t.size(); ++i) {
            const Token &k = t.at(i);
            // A class body is a scope of its own.
            if ((k.is("class") || k.is("struct")) && i + 1 < t.size() && t.at(i + 1).isWord() && d.top()) {
                qsizetype j = i + 2;
                while (j < t.size() && !t.at(j).is("{") && !t.at(j).is(";"))
                    ++j;
                if (j < t.size() && t.at(j).is("{")) {
                    const qsizetype end = closing(t, j);
                    collect(t.mid(j + 1, (end < 0 ? t.size() : end) - j - 1), t.at(i + 1).text);
                    i = end < 0 ? t.size() : end;
                    continue;
                }
            }
            if (k.is("using") && i + 2 < t.size() && t.at(i + 1).isWord() && t.at(i + 2).is("=")) {
                const qsizetype end = statementEnd(t, i);
                byScope[scope].insert(t.at(i + 1).text, t.mid(i + 3, end - i - 3));
                i = end;
                continue;
            }
            if (k.is("typedef")) {
                const qsizetype end = statementEnd(t, i);
                if (end - 1 > i + 1 && t.at(end - 1).isWord())
                    byScope[scope].insert(t.at(end - 1).text, t.mid(i + 1, end - i - 2));
                i = end;
                continue;
            }
            d.step(t, i);
        }
    }
    static qsizetype statementEnd(const Tokens &t, qsizetype from)
    {
        Depth d;
        for (qsizetype i = from; i < t.size(); ++i) {
            if (t.at(i).is(";") && d.top())
                return i;
            d.step(t, i);
        }
        return t.size();
    }
    // The alias a (possibly qualified) name stands for, seen from `scope`.
    const Tokens *find(const QStringList &name, const QString &scope, QString *foundIn) const
    {
        const QString last = name.last();
        QStringList scopes;
        if (name.size() > 1)
            scopes << name.at(name.size() - 2);
        else
            scopes << scope << QString();
        for (const QString &s : std::as_const(scopes)) {
            const auto it = byScope.constFind(s);
            if (it != byScope.constEnd() && it->contains(last)) {
                *foundIn = s;
                return &*it->constFind(last);
            }
        }
        return nullptr;
    }
};

// A type's spelling with every alias replaced by what it stands for and the
// parameter names inside function types dropped, its tokens joined by blanks:
// `Success`, `BVNetworkItem::SuccessBlock` and
// `std::function<void(const QVariant &answer)>` all read
// "std :: function < void ( const QVariant & ) >".
inline QString resolved(const Tokens &type, const Aliases &aliases, const QString &scope, int depth = 0);

// Words that qualify or introduce a type without naming one.
inline bool isQualifierWord(const Token &k)
{
    static const QSet<QString> words{"const", "volatile", "struct", "class", "typename", "enum", "union"};
    return k.isWord() && words.contains(k.text);
}

// Keywords that are part of a type and never a parameter's name.
inline bool isTypeKeyword(const Token &k)
{
    static const QSet<QString> words{"unsigned", "signed",  "long",     "short",    "int",
                                     "char",     "bool",    "float",    "double",   "void",
                                     "wchar_t",  "char8_t", "char16_t", "char32_t", "auto"};
    return k.isWord() && (words.contains(k.text) || isQualifierWord(k));
}

// A parameter's type: its default argument and its name left out. The last
// word is a name when a type comes before it (`QVariant const answer`,
// `unsigned n`), not when only qualifiers do (`const QVariant`).
inline Tokens parameterType(Tokens p)
{
    Depth d;
    for (qsizetype i = 0; i < p.size(); ++i) {
        if (d.top() && p.at(i).is("=")) {
            p = p.mid(0, i);
            break;
        }
        d.step(p, i);
    }
    if (p.size() >= 2 && p.last().isWord() && !isTypeKeyword(p.last())) {
        bool typeBefore = false;
        for (qsizetype i = 0; i + 1 < p.size() && !typeBefore; ++i) {
            const Token &k = p.at(i);
            typeBefore =
                (k.isWord() && !isQualifierWord(k)) || k.is(">") || k.is("*") || k.is("&") || k.is("&&");
        }
        if (typeBefore)
            p.removeLast();
    }
    return p;
}

// The index of the first token at the top level that ends a type's
// specifiers (a pointer, a reference, a function's or an array's brackets),
// or the size when there is none.
inline qsizetype specifiersEnd(const Tokens &type)
{
    Depth d;
    for (qsizetype i = 0; i < type.size(); ++i) {
        const Token &k = type.at(i);
        if (d.top() && (k.is("*") || k.is("&") || k.is("&&") || k.is("(") || k.is("[")))
            return i;
        d.step(type, i);
    }
    return type.size();
}

// The type with the const and volatile of its specifiers in front, in that
// order, wherever they were written among them: `QVariant const &` reads
// `const QVariant &`. A const after a pointer stays where it is.
inline Tokens qualifiersInFront(const Tokens &type)
{
    const qsizetype end = specifiersEnd(type);
    bool isConst = false;
    bool isVolatile = false;
    Tokens rest;
    Depth d;
    for (qsizetype i = 0; i < end; ++i) {
        const Token &k = type.at(i);
        if (d.top() && k.is("const"))
            isConst = true;
        else if (d.top() && k.is("volatile"))
            isVolatile = true;
        else
            rest.append(k);
        d.step(type, i);
    }
    Tokens out;
    if (isConst)
        out.append({Token::Word, QStringLiteral("const")});
    if (isVolatile)
        out.append({Token::Word, QStringLiteral("volatile")});
    return out + rest + type.mid(end);
}

// A function type's parameter as the function's type holds it: the const or
// volatile that qualifies the parameter itself (not what it refers or points
// to) goes, as the compiler drops it.
inline Tokens withoutOwnQualifiers(Tokens type)
{
    type = qualifiersInFront(type);
    const qsizetype end = specifiersEnd(type);
    if (end == type.size()) {
        while (!type.isEmpty() && (type.first().is("const") || type.first().is("volatile")))
            type.removeFirst();
    } else {
        qsizetype last = type.size();
        while (last > end + 1 && (type.at(last - 1).is("const") || type.at(last - 1).is("volatile")))
            --last;
        if (type.at(last - 1).is("*"))
            type = type.mid(0, last);
    }
    return type;
}

// The index of the ">" closing the template brackets that open at `open`, or -1.
inline qsizetype closingAngle(const Tokens &t, qsizetype open)
{
    Depth d;
    for (qsizetype i = open; i < t.size(); ++i) {
        d.step(t, i);
        if (d.top())
            return i;
    }
    return -1;
}

inline QString resolved(const Tokens &written, const Aliases &aliases, const QString &scope, int depth)
{
    const Tokens type = qualifiersInFront(written);
    QStringList out;
    for (qsizetype i = 0; i < type.size(); ++i) {
        const Token &k = type.at(i);
        if (k.is("typename"))
            continue;
        // A keyword is no part of a name: `const ::std::function` is two.
        if (isTypeKeyword(k)) {
            out << k.text;
            continue;
        }
        if (k.isWord() || (k.is("::") && i + 1 < type.size() && type.at(i + 1).isWord())) {
            // A whole name: words joined by "::".
            QStringList name;
            qsizetype j = k.is("::") ? i + 1 : i;
            while (j < type.size() && type.at(j).isWord()) {
                name << type.at(j).text;
                if (j + 2 < type.size() && type.at(j + 1).is("::") && type.at(j + 2).isWord())
                    j += 2;
                else
                    break;
            }
            i = j;
            QString foundIn;
            const Tokens *alias = depth < 16 ? aliases.find(name, scope, &foundIn) : nullptr;
            if (alias)
                out << resolved(*alias, aliases, foundIn, depth + 1);
            else
                out << name.join(QStringLiteral(" :: "));
            // Template arguments: each a type (or a value) of its own.
            if (i + 1 < type.size() && type.at(i + 1).is("<")) {
                const qsizetype end = closingAngle(type, i + 1);
                const Tokens inside = type.mid(i + 2, (end < 0 ? type.size() : end) - i - 2);
                QStringList arguments;
                for (const Tokens &a : splitAtCommas(inside))
                    arguments << resolved(a, aliases, scope, depth + 1);
                out << QStringLiteral("< %1 >").arg(arguments.join(QStringLiteral(" , ")));
                i = end < 0 ? type.size() : end;
            }
            continue;
        }
        if (k.is("(")) {
            // A function type's parameters: each by its type alone, and none
            // for a lone void.
            const qsizetype end = closing(type, i);
            const Tokens inside = type.mid(i + 1, (end < 0 ? type.size() : end) - i - 1);
            QStringList params;
            const QList<Tokens> parts = splitAtCommas(inside);
            const bool none =
                parts.size() == 1 && parts.first().size() == 1 && parts.first().first().is("void");
            for (const Tokens &p : parts)
                if (!none)
                    params << resolved(withoutOwnQualifiers(parameterType(p)), aliases, scope, depth + 1);
            out << QStringLiteral("( %1 )").arg(params.join(QStringLiteral(" , ")));
            i = end < 0 ? type.size() : end;
            continue;
        }
        out << k.text;
    }
    return out.join(QLatin1Char(' ')).simplified();
}

// What a parameter takes, whether by value or by reference: its resolved
// type without the const and the reference around it, wherever they were
// written (on the parameter or in an alias of its type).
inline QString takenType(const Tokens &parameter, const Aliases &aliases, const QString &scope)
{
    QString t = resolved(parameterType(parameter), aliases, scope);
    for (bool changed = true; changed;) {
        changed = false;
        for (const char *front : {"const ", "volatile "})
            if (t.startsWith(QLatin1String(front))) {
                t = t.mid(qstrlen(front));
                changed = true;
            }
        for (const char *back : {" &&", " &", " const", " volatile"})
            if (t.endsWith(QLatin1String(back))) {
                t.chop(qstrlen(back));
                changed = true;
            }
    }
    return t;
}

struct Function
{
    QString name;
    bool isStatic = false;
    QList<Tokens> parameters;
};

// The function a member declaration declares, if it declares one: its name
// is the word before the first parenthesis at the top level after the
// specifiers (a macro left without its ";" in front is passed over).
inline bool readFunction(const Tokens &decl, Function *f)
{
    qsizetype from = 0;
    Depth top;
    for (qsizetype i = 0; i < decl.size(); ++i) {
        if (top.top() && decl.at(i).is("static")) {
            from = i;
            break;
        }
        top.step(decl, i);
    }
    Depth d;
    for (qsizetype i = from; i < decl.size(); ++i) {
        const Token &k = decl.at(i);
        if (d.top() && (k.is("=") || k.is("{") || k.is(";")))
            return false;
        if (d.top() && k.is("(") && i > 0 && decl.at(i - 1).isWord() && !decl.at(i - 1).is("operator")) {
            const qsizetype end = closing(decl, i);
            if (end < 0)
                return false;
            f->name = decl.at(i - 1).text;
            f->isStatic = decl.at(from).is("static");
            f->parameters = splitAtCommas(decl.mid(i + 1, end - i - 1));
            if (f->parameters.size() == 1 &&
                (f->parameters.first().isEmpty() ||
                 (f->parameters.first().size() == 1 && f->parameters.first().first().is("void"))))
                f->parameters.clear();
            return true;
        }
        d.step(decl, i);
    }
    return false;
}

// The operations of class `className`: every public static member function
// that takes a success and a failure callback, by name, once per declaration
// (an overload is an operation of its own), sorted. `sources` are the header
// and the headers it includes, for the aliases.
inline QStringList operations(const QStringList &sources, const QString &className)
{
    Aliases aliases;
    QList<Declaration> members;
    for (const QString &source : sources) {
        const Tokens t = tokenize(source);
        aliases.collect(t);
        if (members.isEmpty())
            members = memberDeclarations(t, className);
    }
    const auto canonical = [&](const char *alias) {
        QString foundIn;
        const Tokens *t = aliases.find({QString::fromLatin1(alias)}, className, &foundIn);
        return t ? resolved(*t, aliases, foundIn) : QString();
    };
    const QString success = canonical("Success");
    const QString failure = canonical("Failure");
    QStringList names;
    if (success.isEmpty() || failure.isEmpty())
        return names;
    for (const Declaration &m : std::as_const(members)) {
        Function f;
        if (m.access != QLatin1String("public") || !readFunction(m.tokens, &f) || !f.isStatic)
            continue;
        bool takesSuccess = false;
        bool takesFailure = false;
        for (const Tokens &p : std::as_const(f.parameters)) {
            const QString type = takenType(p, aliases, className);
            takesSuccess = takesSuccess || type == success;
            takesFailure = takesFailure || type == failure;
        }
        if (takesSuccess && takesFailure)
            names << f.name;
    }
    names.sort();
    return names;
}

} // namespace OperationDeclarations
