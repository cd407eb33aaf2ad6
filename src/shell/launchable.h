// Whether a file would run rather than open when handed to the desktop's default
// program, judged by the desktop's own type database (shared-mime-info through
// QMimeDatabase: by the name's patterns and by the content), so whatever the
// desktop itself treats as a program, script, launcher or installer is known as
// one, whatever its extension.
#pragma once

#include <QString>

namespace hv::shell {

bool isProgramFile(const QString& path);

// The type names judged as programs (the type itself or any type it inherits from).
bool isProgramMimeType(const QString& name);

}  // namespace hv::shell
