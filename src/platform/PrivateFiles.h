#pragma once

#include "DiskProblem.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The app's files hold the member's record, messages, pictures and keys: they
// are the user's alone. Folders are 0700 and files 0600, also where an earlier
// run (or another program) left them with wider modes.
class PrivateFiles
{
public:
    // Creates the folder and any missing parents; the folder itself and every
    // parent created here end up 0700.
    static bool makeFolder(const QString &path);
    // 0600 on an existing file.
    static bool restrictFile(const QString &path);
    // Puts `bytes` in place of the file in one rename, 0600, making its folder
    // as makeFolder does. The old file stays whole unless every byte was
    // written: a write that does not fit fails then and there, where a buffered
    // one would fail unseen inside the commit and an empty file would replace
    // the old one on a full disk. Returns 0, or the errno of the step that
    // failed (EISDIR for a folder standing where the file goes, -1 when the
    // step set none: no error the system named).
    static int replaceFile(const QString &path, const QByteArray &bytes);
    // The folder and everything below it: folders 0700, files 0600. Links are
    // neither followed nor changed.
    static void restrictTree(const QString &root);

    // A new file in a folder that is not the app's own (the member's pictures),
    // which another account may be able to write: the file is created, never
    // opened over one that is there and never through a link planted at its
    // name; a name that is taken goes to "<stem>-1<suffix>", "<stem>-2<suffix>"
    // and so on. It gets the mode the umask gives a document. Returns the path
    // written, or an empty text with *problem saying why; a file cut short is
    // removed.
    static QString writeNewFile(const QString &folder, const QString &stem, const QString &suffix,
                                const QByteArray &bytes, DiskProblem *problem);

    // The app's own folders (settings, data, cache), as the standard paths name them.
    static QStringList appFolders();
    // Creates them as private folders and narrows whatever they already hold.
    static void restrictAppFolders();
};
