#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

// A runtime folder of the test's own, short and private, for the app's local
// socket while this lives; it goes with it. A socket's name holds at most 107
// bytes, and the runtime folder CTest gives each test lies in the build
// folder, as deep as wherever a person cloned the project: there the app would
// rightly refuse the name as too long.
class ShortRuntimeFolder
{
public:
    ShortRuntimeFolder()
        : m_had(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")), m_was(qgetenv("XDG_RUNTIME_DIR"))
    {
        if (m_folder.isValid())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_folder.path()));
    }
    ~ShortRuntimeFolder()
    {
        if (m_had)
            qputenv("XDG_RUNTIME_DIR", m_was);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }
    ShortRuntimeFolder(const ShortRuntimeFolder &) = delete;
    ShortRuntimeFolder &operator=(const ShortRuntimeFolder &) = delete;

    bool isValid() const { return m_folder.isValid(); }

private:
    // Not under TMPDIR: the tests' lies in the build folder too.
    QTemporaryDir m_folder{QStringLiteral("/tmp/korvel-run-XXXXXX")};
    bool m_had;
    QByteArray m_was;
};
