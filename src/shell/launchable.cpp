/*
 * Decides whether a file or a MIME type name counts as a program by looking it up in a fixed set
 * of types. Both public checks end in isProgramType(), which also follows a type's aliases and
 * ancestors. For a file it is applied first to the types its name suggests and then to the type of
 * its content, and one match is enough.
 */
#include "shell/launchable.h"

#include <QMimeDatabase>
#include <QMimeType>
#include <QSet>

namespace hv::shell {
namespace {

// Roots of the types a desktop runs. Scripts (shell, Python, Perl, Ruby...) inherit
// from application/x-executable in shared-mime-info; the others name launchers,
// packages and installers that opening would install or start.
const QSet<QString>& programTypes() {
    // Built on the first call and shared by later ones.
    static const QSet<QString> types = {
        QStringLiteral("application/x-executable"),
        QStringLiteral("application/x-pie-executable"),
        QStringLiteral("application/x-sharedlib"),
        QStringLiteral("application/x-shellscript"),
        QStringLiteral("application/x-desktop"),
        QStringLiteral("application/x-ms-dos-executable"),
        QStringLiteral("application/x-msdownload"),
        QStringLiteral("application/x-msi"),
        QStringLiteral("application/x-ms-shortcut"),
        QStringLiteral("application/x-bat"),
        QStringLiteral("application/x-java-jnlp-file"),
        QStringLiteral("application/x-java-archive"),
        QStringLiteral("application/vnd.debian.binary-package"),
        QStringLiteral("application/x-rpm"),
        QStringLiteral("application/x-appimage"),
        QStringLiteral("application/vnd.appimage"),
        QStringLiteral("application/vnd.flatpak"),
        QStringLiteral("application/vnd.flatpak.ref"),
        QStringLiteral("application/vnd.flatpak.repo"),
        QStringLiteral("application/x-apple-diskimage"),
        QStringLiteral("application/vnd.ms-htmlhelp"),
        QStringLiteral("application/x-ms-application"),
        QStringLiteral("application/x-msdos-program"),
        QStringLiteral("application/javascript"),
        QStringLiteral("text/javascript"),
        QStringLiteral("application/x-perl"),
        QStringLiteral("text/x-python"),
        QStringLiteral("text/x-python3"),
        QStringLiteral("application/x-ruby"),
        QStringLiteral("application/x-php"),
        QStringLiteral("text/x-tcl"),
        QStringLiteral("application/x-powershell"),
        QStringLiteral("text/x-msdos-batch"),
        QStringLiteral("application/x-csh"),
        QStringLiteral("application/x-awk"),
        QStringLiteral("application/x-wine-extension-msp"),
        QStringLiteral("application/hta"),
        QStringLiteral("text/vbscript"),
        QStringLiteral("application/x-ms-wim"),
    };
    return types;
}

// An invalid type is not a program. Aliases matter because the MIME database may hold a listed
// type under another main name; ancestors let a script type that is not listed match through
// application/x-executable.
bool isProgramType(const QMimeType& t) {
    if (!t.isValid()) return false;
    if (programTypes().contains(t.name())) return true;
    for (const QString& a : t.aliases())
        if (programTypes().contains(a)) return true;
    for (const QString& p : t.allAncestors())
        if (programTypes().contains(p)) return true;
    return false;
}

}  // namespace

// A name the database does not know gives an invalid type, hence false.
bool isProgramMimeType(const QString& name) { return isProgramType(QMimeDatabase().mimeTypeForName(name)); }

// For "setup.sh" the name alone gives application/x-shellscript, so the answer is true before the
// content is looked at.
bool isProgramFile(const QString& path) {
    QMimeDatabase db;
    // Every type the name's patterns give (a name can be ambiguous), then the
    // content's own type: a script named "notes.txt" still starts with "#!".
    for (const QMimeType& t : db.mimeTypesForFileName(path))
        if (isProgramType(t)) return true;
    // Unlike the loop above, this step reads the file itself and ignores its name.
    return isProgramType(db.mimeTypeForFile(path, QMimeDatabase::MatchContent));
}

}  // namespace hv::shell
